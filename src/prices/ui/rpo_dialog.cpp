/*
 * Edits seven settings of an oscillator and keeps two stores beside the caller's variables:
 * "Default" writes five of them to the defaults file, while "Save" and "Load" move all seven
 * controls to and from a file the user picks. ExecuteRpoDialog fills the window, runs it and
 * copies the controls back after OK. The file buttons act on the controls in between, so loaded
 * values reach the caller only through OK, whereas defaults and files already written stay when
 * the dialog is then cancelled.
 */
#include "prices/ui/rpo_dialog.hpp"

#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {

using platform::Named;

namespace {

constexpr const char* RpoFileFilter = "Oscillator settings (*.rpo)|*.rpo|All files (*.*)|*.*";

} // namespace

// A unit of its own, apart from the moving-average dialog's, so a close request or deferred action
// meant for one dialog is not taken by the other.
TIndicatorDialogUnit& RpoDialogUnit()
{
    static TIndicatorDialogUnit unit;
    return unit;
}

TII_I1_Relative::TII_I1_Relative(platform::Form* owner) : TIndicatorDialogForm(owner, RpoDialogUnit())
{
    setObjectName(QStringLiteral("II_I1_Relative"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(330, 330);

    Label1 = platform::MakeLabel(this, "Label1", "Relative Oscillator=(MA1-MA2 )/Abs(MA3)");
    Label2 = platform::MakeLabel(this, "Label2", "if Period for MA3=0 then  =MA1-MA2");
    Label3 = platform::MakeLabel(this, "Label3", "MA1=Moving Average Period");
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 1, 25000, 1);
    Label4 = platform::MakeLabel(this, "Label4", "MA2=Moving Average  Period");
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 2, 25000, 2);
    Label5 = platform::MakeLabel(this, "Label5", "MA3=Moving Average  Period");
    // The lower limit is 0 here, unlike the other two windows, because 0 selects the plain
    // difference MA1-MA2 named in Label2.
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 0, 25000, 0);
    Label6 = platform::MakeLabel(this, "Label6", "Method");
    ComboBox1 = platform::MakeCombo(this, "ComboBox1", {"Simple", "Exponent", "Symmetric1", "Symmetric2"});
    Label7 = platform::MakeLabel(this, "Label7", "Price Field");
    // Rows 0 to 5 are the plain fields, 6 and 7 the averaged prices. The row number is what is
    // stored and returned, so inserting an entry before the end would change the meaning of saved
    // values.
    ComboBox2 = platform::MakeCombo(
        this, "ComboBox2",
        {"Open", "High", "Low", "Close", "Volume", "Open Interest", "(High+Low+Close)/3", "(High+Low)/2"});
    Label8 = platform::MakeLabel(this, "Label8", "Color");
    ColorGrid1 = Named(new TColorGrid(this), "ColorGrid1");
    Label9 = platform::MakeLabel(this, "Label9", "Width");
    SpinEdit4 = platform::MakeSpin(this, "SpinEdit4", 1, 10, 1);
    BitBtn3 = Named(new QPushButton(QStringLiteral("Default"), this), "BitBtn3");
    BitBtn4 = Named(new QPushButton(QStringLiteral("Save"), this), "BitBtn4");
    BitBtn5 = Named(new QPushButton(QStringLiteral("Load"), this), "BitBtn5");

    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(Label2);
    auto* grid = new QGridLayout;
    int row = 0;
    // Only the first pair names its type; the list's element type is deduced from it and the bare
    // braces after it are converted to it. The row counter keeps a label and its control side by
    // side.
    for (auto [label, control] : {std::pair<QWidget*, QWidget*>{Label3, SpinEdit1},
                                  {Label4, SpinEdit2},
                                  {Label5, SpinEdit3},
                                  {Label6, ComboBox1},
                                  {Label7, ComboBox2},
                                  {Label8, ColorGrid1},
                                  {Label9, SpinEdit4}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    top->addLayout(grid);
    auto* files = new QHBoxLayout;
    files->addWidget(BitBtn3);
    files->addWidget(BitBtn4);
    files->addWidget(BitBtn5);
    top->addLayout(files);
    AddModalOkCancelRow(this, top, BitBtn1, BitBtn2);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    FormCreated();
}

// Saving and loading both use this list, so a control added here takes part in both. Rows hidden
// by a -1 are included as well: loading can change such a control, but ExecuteRpoDialog does not
// pass it on to the caller. The colour takes part through the grid's current row.
std::vector<QObject*> TII_I1_Relative::StoredControls() const
{
    return {SpinEdit1, SpinEdit2, SpinEdit3, ComboBox1, ComboBox2, ColorGrid1, SpinEdit4};
}

// Colour and line width are left out, as they belong to the slot being edited and not to the
// defaults. With windows 5, 20 and 0 the three Win keys receive 5, 20 and 0, and the method and
// field keys receive row numbers. A FileError from opening, writing or updating ends in the
// message and false; the button's handler ignores the result, so the dialog stays open either way.
bool TII_I1_Relative::BitBtn3Click()
{
    try {
        TSpecIniFile ini(RpoDefaultsFileName);
        ini.WriteInteger(RpoDefaultsSection, "N_I_0_Smooth_Method", ComboBox1->currentIndex());
        ini.WriteInteger(RpoDefaultsSection, "N_I_0_Smooth_Field", ComboBox2->currentIndex());
        ini.WriteInteger(RpoDefaultsSection, "N_I_0_Smooth_Win1_Relative", SpinEdit1->value());
        ini.WriteInteger(RpoDefaultsSection, "N_I_0_Smooth_Win2_Relative", SpinEdit2->value());
        ini.WriteInteger(RpoDefaultsSection, "N_I_0_Smooth_Win3_Relative", SpinEdit3->value());
        ini.UpdateFile();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The defaults could not be saved: ") + e.what());
        return false;
    }
    return true;
}

void TII_I1_Relative::BitBtn4Click()
{
    platform::FileDialogOptions options;
    options.filter = RpoFileFilter;
    options.initialDir = platform::ProgramFolder().string();
    options.defaultName = "Default.rpo";
    const std::optional<std::string> name = platform::SaveFileName(options);
    // No name means the user left the file dialog without choosing, and nothing is written.
    if (!name) return;
    try {
        // The braces matter: with round brackets this line would declare a function taking a path
        // pointer instead of opening the file.
        TSpecIniFile ini{std::filesystem::path(*name)};
        WriteControls(ini, "OPTIONS", StoredControls());
        ini.UpdateFile();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The file could not be saved: ") + e.what());
    }
}

void TII_I1_Relative::BitBtn5Click()
{
    platform::FileDialogOptions options;
    options.filter = RpoFileFilter;
    options.initialDir = platform::ProgramFolder().string();
    const std::optional<std::string> name = platform::OpenFileName(options);
    if (!name) return;
    try {
        const TSpecIniFile ini{std::filesystem::path(*name)};
        // A failed load can show up as a stored error text as well as an exception. The text is
        // tested before ReadControls, so the controls keep their values when the file could not be
        // read.
        if (!ini.LoadError().empty()) {
            platform::ShowMessage("The file could not be read: " + ini.LoadError());
            return;
        }
        ReadControls(ini, "OPTIONS", StoredControls());
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The file could not be read: ") + e.what());
    }
}

// Win1, Method and Field are optional through -1, while Win2, Win3, Color and Width are shown and
// written back in any case. With Win1 -1, Win2 10 and Win3 0, OK leaves Win1 at -1 and returns the
// other two from their spin boxes.
bool ExecuteRpoDialog(QWidget* Owner, std::string_view Caption, int& Win1, int& Win2, int& Win3, int& Method,
                      int& Field, std::int32_t& Color, int& Width)
{
    TII_I1_Relative window;
    window.setFont(Owner ? Owner->font() : QApplication::font());
    window.setWindowTitle(platform::ToUnicode(Caption));
    window.Label3->setVisible(Win1 != -1);
    window.SpinEdit1->setVisible(Win1 != -1);
    window.Label6->setVisible(Method != -1);
    window.ComboBox1->setVisible(Method != -1);
    window.Label7->setVisible(Field != -1);
    window.ComboBox2->setVisible(Field != -1);
    if (Win1 != -1) window.SpinEdit1->setValue(Win1);
    // No -1 case exists for these two: the spin box limits raise a Win2 of 1 to 2 and a Win3 of -1
    // to 0, and OK returns the raised numbers.
    window.SpinEdit2->setValue(Win2);
    window.SpinEdit3->setValue(Win3);
    if (Method != -1) ChooseItem(window.ComboBox1, Method);
    if (Field != -1) ChooseItem(window.ComboBox2, Field);
    // The cast keeps the bits, so the signed value can be compared with the unsigned table.
    window.ColorGrid1->SetColor(static_cast<std::uint32_t>(Color));
    window.SpinEdit4->setValue(Width);
    window.adjustSize();
    PlaceBesideCursor(window);
    if (platform::RunModal(window) != platform::mrOk) return false;
    if (Win1 != -1) Win1 = window.SpinEdit1->value();
    Win2 = window.SpinEdit2->value();
    Win3 = window.SpinEdit3->value();
    if (Method != -1) Method = window.ComboBox1->currentIndex();
    if (Field != -1) Field = window.ComboBox2->currentIndex();
    // The old colour is passed as the fallback. A colour outside the table, such as 1234567,
    // selects no row and comes back unchanged unless the user picks a swatch; with 255, row 9 is
    // current and 255 is returned.
    Color = static_cast<std::int32_t>(window.ColorGrid1->Color(static_cast<std::uint32_t>(Color)));
    Width = window.SpinEdit4->value();
    return true;
}

} // namespace qv
