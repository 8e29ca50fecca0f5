/*
 * Edits the body pair and zodiac mode of one figure through a modal dialog.
 * EditPrimitivePlanetaryTime builds the dialog, loads it with ShowFigure and, on OK alone, calls
 * StoreFigure, so Cancel leaves the figure as it was. The controls hold the choice in between, and
 * the page in front at OK decides which of them are read. List rows stand for body slots, directly
 * on the first page and shifted by one on the synodic page, and loading and storing must agree on
 * that shift.
 */
#include "chart/ui/figures/planetary_time_dialog.hpp"

#include "chart/figures/primitive.hpp"
#include "core/chart/chart_record.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace qv {

namespace {

// Both ends of From..To are included. With 0..9 and Angles set, the row equals the body slot, and
// "Asc" and "MC" follow as rows 10 and 11. A list that starts at 1, like the synodic one, has rows
// one below the slot.
QComboBox* BodyList(QWidget* Parent, const char* Name, int From, int To, bool Angles)
{
    auto* box = platform::MakeCombo(Parent, Name);
    for (int b = From; b <= To; ++b)
        box->addItem(QString::fromLatin1(ChartSlotNames[static_cast<std::size_t>(b)]));
    if (Angles) box->addItems({QStringLiteral("Asc"), QStringLiteral("MC")});
    box->setCurrentIndex(0);
    return box;
}

// The body menu: body slots 0..11 and three phase pairs, in menu order (-1: the separator).
constexpr const char* MenuEntries[] = {
    "Sun",     "Moon",   "Moon Phase", "Mercury Phase", "Venus Phase", "Mercury", "Venus", "Mars",
    "Jupiter", "Saturn", "Uranus",     "Neptune",       "Pluto",       nullptr,   "Asc",   "MC"};

} // namespace

TWW_Primitive_PT::TWW_Primitive_PT(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Planetary Time"));
    resize(330, 190);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheetGeo = new QWidget;
    ComboBoxObj1 = BodyList(TabSheetGeo, "ComboBoxObj1", 0, 9, true);
    ComboBoxObj2 = BodyList(TabSheetGeo, "ComboBoxObj2", 0, 9, true);
    ComboBoxZod = new QComboBox(TabSheetGeo);
    ComboBoxZod->setObjectName(QStringLiteral("ComboBoxZod"));
    ComboBoxZod->addItems({QStringLiteral("Geo"), QStringLiteral("Helio"), QStringLiteral("Phase")});
    ButtonBodies = new QPushButton(QStringLiteral("..."), TabSheetGeo);
    ButtonBodies->setObjectName(QStringLiteral("ButtonBodies"));
    PopupMenuBodies = new QMenu(this);
    for (int i = 0; i < static_cast<int>(std::size(MenuEntries)); ++i) {
        // The separator still uses up its index, so i stays the position in MenuEntries that
        // BodyMenuChosen expects: "Asc" is 14, not 13.
        if (!MenuEntries[i]) {
            PopupMenuBodies->addSeparator();
            continue;
        }
        QAction* a = PopupMenuBodies->addAction(QString::fromLatin1(MenuEntries[i]));
        connect(a, &QAction::triggered, this, [this, i] { BodyMenuChosen(i); });
    }
    connect(ButtonBodies, &QPushButton::clicked, this, [this] { PopupMenuBodies->popup(QCursor::pos()); });
    auto* geo = new QGridLayout(TabSheetGeo);
    geo->addWidget(ComboBoxObj1, 0, 0);
    geo->addWidget(ComboBoxObj2, 0, 1);
    geo->addWidget(ButtonBodies, 0, 2);
    geo->addWidget(ComboBoxZod, 1, 0);

    TabSheetSynodic = new QWidget;
    // Starts at slot 1 because slot 0, the Sun, is the fixed partner of the synodic cycle.
    ComboBoxSynodic = BodyList(TabSheetSynodic, "ComboBoxSynodic", 1, 9, false);
    auto* synodic = new QVBoxLayout(TabSheetSynodic);
    synodic->addWidget(ComboBoxSynodic);
    synodic->addStretch();

    TabSheetPictures = new QWidget;
    EditPicture = new QLineEdit(TabSheetPictures);
    EditPicture->setObjectName(QStringLiteral("EditPicture"));
    ComboBoxPictureBody = BodyList(TabSheetPictures, "ComboBoxPictureBody", 0, 9, false);
    ButtonPlus = new QPushButton(QStringLiteral("+"), TabSheetPictures);
    ButtonPlus->setObjectName(QStringLiteral("ButtonPlus"));
    ButtonMinus = new QPushButton(QStringLiteral("-"), TabSheetPictures);
    ButtonMinus->setObjectName(QStringLiteral("ButtonMinus"));
    connect(ButtonPlus, &QPushButton::clicked, this, [this] { AddPictureBody(true); });
    connect(ButtonMinus, &QPushButton::clicked, this, [this] { AddPictureBody(false); });
    auto* pictures = new QGridLayout(TabSheetPictures);
    pictures->addWidget(EditPicture, 0, 0, 1, 3);
    pictures->addWidget(ComboBoxPictureBody, 1, 0);
    pictures->addWidget(ButtonPlus, 1, 1);
    pictures->addWidget(ButtonMinus, 1, 2);

    PageControl1->addTab(TabSheetGeo, QStringLiteral("Geo/Helio"));
    PageControl1->addTab(TabSheetSynodic, QStringLiteral("Synodic Cycle (Pl. Phase)"));
    PageControl1->addTab(TabSheetPictures, QStringLiteral("Planetary Pictures"));

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    FormCreated();
}

void TWW_Primitive_PT::ShowFigure(const TPrimitive& F)
{
    // Mode 2 always opens the synodic page, even if it was stored from the "Phase" row of the
    // first page. That page shows Obj1 alone.
    if (F.Pl_Time_Lines_Zod < 2) {
        PageControl1->setCurrentWidget(TabSheetGeo);
        ComboBoxObj1->setCurrentIndex(F.Pl_Time_Lines_Obj1);
        ComboBoxObj2->setCurrentIndex(F.Pl_Time_Lines_Obj2);
        ComboBoxZod->setCurrentIndex(F.Pl_Time_Lines_Zod);
    } else {
        PageControl1->setCurrentWidget(TabSheetSynodic);
        // The list starts at slot 1, so slot 3 is row 2; StoreFigure adds the 1 back.
        ComboBoxSynodic->setCurrentIndex(F.Pl_Time_Lines_Obj1 - 1);
    }
}

void TWW_Primitive_PT::StoreFigure(TPrimitive& F) const
{
    // Only the page in front counts; choices made on another page before switching are ignored.
    // The pictures page matches neither branch and leaves the figure's fields alone.
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheetGeo) {
        // An empty selection reads as -1 in Qt; the lower bound turns it into row 0, so no
        // negative slot is stored.
        F.Pl_Time_Lines_Obj1 = std::max(0, ComboBoxObj1->currentIndex());
        F.Pl_Time_Lines_Obj2 = std::max(0, ComboBoxObj2->currentIndex());
        F.Pl_Time_Lines_Zod = std::max(0, ComboBoxZod->currentIndex());
    } else if (page == TabSheetSynodic) {
        // Both fields get the same slot, as mode 2 needs only one body: row 2 stores 3 in each.
        F.Pl_Time_Lines_Obj1 = F.Pl_Time_Lines_Obj2 = std::max(0, ComboBoxSynodic->currentIndex()) + 1;
        F.Pl_Time_Lines_Zod = 2;
    }
}

void TWW_Primitive_PT::BodyMenuChosen(int Entry)
{
    // Sets the lists only; the figure changes later, in StoreFigure.
    auto pair = [this](int A, int B, int Zod) {
        ComboBoxObj1->setCurrentIndex(A);
        ComboBoxObj2->setCurrentIndex(B);
        ComboBoxZod->setCurrentIndex(Zod);
    };
    switch (Entry) {
    // The Moon (slot 1) with the Sun (slot 0) in row 0 of the zodiac list, "Geo". The two phases
    // below pair Mercury and Venus with the Sun in row 1, "Helio".
    case 2:
        pair(1, 0, 0);
        return;
    case 3:
        pair(2, 0, 1);
        return;
    case 4:
        pair(3, 0, 1);
        return;
    default:
        break;
    }
    // Sun, Moon, then Mercury .. Pluto after the phases, Asc and MC after the separator.
    const int body = Entry < 2 ? Entry : Entry <= 12 ? Entry - 3 : Entry - 4;
    // The separator, entry 13, would otherwise compute to 9, the slot of Pluto. Worked values:
    // entry 5 (Mercury) gives 2, entry 12 (Pluto) gives 9, entry 15 (MC) gives 11.
    if (Entry == 13 || body < 0 || body > 11) return;
    // A single body goes into both lists, and the zodiac list keeps its row, unlike with the phase
    // pairs.
    ComboBoxObj1->setCurrentIndex(body);
    ComboBoxObj2->setCurrentIndex(body);
}

void TWW_Primitive_PT::AddPictureBody(bool Plus)
{
    const QString name = ComboBoxPictureBody->currentText();
    const QString text = EditPicture->text();
    // The first body takes a sign only when it is subtracted: "-" with Sun gives "-Sun", then "+"
    // with Mars gives "-Sun+Mars". New bodies always go to the end, wherever the text cursor
    // stands.
    if (text.isEmpty())
        EditPicture->setText(Plus ? name : QStringLiteral("-") + name);
    else
        EditPicture->setText(text + (Plus ? QStringLiteral("+") : QStringLiteral("-")) + name);
}

bool EditPrimitivePlanetaryTime(TPrimitive& F)
{
    auto dialog = std::make_unique<TWW_Primitive_PT>();
    dialog->setFont(QApplication::font());
    dialog->ShowFigure(F);
    PlaceControlAtCursor(dialog.get(), true, true);
    // True is returned for OK on any page, so it also comes back from the pictures page, where
    // nothing was stored.
    if (platform::RunModal(*dialog) != platform::mrOk) return false;
    dialog->StoreFigure(F);
    return true;
}

} // namespace qv
