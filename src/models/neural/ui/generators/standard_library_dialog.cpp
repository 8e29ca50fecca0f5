/*
 * Lists the model files of a folder, shows the description of the chosen one and, on OK, loads it
 * into the form's own list. The list rows and Files run in parallel, so a row number is enough to
 * find the file. The caller's list is untouched while the form is open:
 * ExecuteStandardModelsLibrary empties it or not and appends the loaded items only after OK.
 */
#include "models/neural/ui/generators/standard_library_dialog.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

constexpr int IconRole = Qt::UserRole + 1; // 1 protected, 0 plain

// Takes the lowest byte as red and the third as blue. The library highlight 0xFFA028 becomes red
// 40, green 160, blue 255.
QColor FromBgr(unsigned Color)
{
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                  static_cast<int>((Color >> 16) & 0xFF));
}

// A line of the models list: the highlight when chosen or focused, the model's icon, its text.
class ModelLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool marked = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        painter->save();
        painter->fillRect(option.rect,
                          marked ? FromBgr(LibraryHighlightColor) : option.palette.base().color());
        // The icon is a square one pixel inside the row, and the text starts six pixels after its
        // width. A row 18 high gives an icon of 16 and text 22 from the left edge.
        const int side = option.rect.height() - 2;
        // The option may come without a widget; the application's style then supplies the icon.
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const QIcon icon = style->standardIcon(index.data(IconRole).toInt() == 1 ? QStyle::SP_DriveHDIcon
                                                                                 : QStyle::SP_FileIcon);
        icon.paint(painter, QRect(option.rect.left() + 1, option.rect.top() + 1, side, side));
        painter->setPen(option.palette.text().color());
        painter->drawText(option.rect.adjusted(side + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// Gives the folder to list and, through Shown, the text for its label. When the program's path
// cannot be had, the result is an empty path, which the constructor takes as nothing to list, and
// the label gets a fixed text.
std::filesystem::path LibraryFolder(QString& Shown)
{
    try {
        Shown = platform::ToUnicode(ProgramFolder("Lib")) + QStringLiteral("...");
        return ProgramPath(ProgramFolder("Lib"));
    } catch (const platform::FileError&) {
        Shown = QStringLiteral("Lib\\...");
        return {};
    }
}

} // namespace

TTQV_NN_StandLib::TTQV_NN_StandLib(const std::filesystem::path& Folder, platform::Form* owner)
    : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Standard Models Library"));
    auto* top = new QVBoxLayout(this);
    QString shown;
    std::filesystem::path folder = LibraryFolder(shown);
    // A folder given by the caller replaces both the default path and its label text.
    if (!Folder.empty()) {
        folder = Folder;
        shown = QString::fromStdString(Folder.string()) + QStringLiteral("...");
    }
    LabelFolder = Named(new QLabel(shown, this), "LabelFolder");
    ListModels = Named(new QListWidget(this), "ListModels");
    ListModels->setItemDelegate(new ModelLineDelegate(ListModels));
    MemoDescription = Named(new QPlainTextEdit(this), "MemoDescription");
    MemoDescription->setReadOnly(true);
    ComboAction = Named(new QComboBox(this), "ComboAction");
    ComboAction->addItems(
        {QStringLiteral("Add these Events to current list"), QStringLiteral("Replace Events")});
    top->addWidget(LabelFolder);
    top->addWidget(new QLabel(QStringLiteral("Models"), this));
    top->addWidget(ListModels, 1);
    top->addWidget(new QLabel(QStringLiteral("Description"), this));
    top->addWidget(MemoDescription);
    top->addWidget(new QLabel(QStringLiteral("Action"), this));
    top->addWidget(ComboAction);
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);
    // Removes what the button row connected from OK to this form. OK must load the chosen model
    // before the modal result is set, because the caller reads Models as soon as the run ends.
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        LoadChosen();
        SetModalResult(platform::mrOk);
    });

    if (!folder.empty()) Files = ListLibraryModels(folder);
    // The items are added in the order of Files and must stay so: ShowDescription and LoadChosen
    // use the row as the index into Files. Sorting the list widget would show and load the wrong
    // model.
    for (const TLibraryModel& m : Files) {
        auto* item = new QListWidgetItem(platform::ToUnicode(m.Name), ListModels);
        item->setData(IconRole, m.Protected ? 1 : 0);
    }
    // Connected after the filling, so the description is first written when the current row
    // changes later.
    connect(ListModels, &QListWidget::currentRowChanged, this, [this] { ShowDescription(); });
}

void TTQV_NN_StandLib::ShowDescription()
{
    // Cleared before the row is tested, so that no text of an earlier model stays when no row is
    // current, which Qt reports as -1.
    MemoDescription->clear();
    const int row = ListModels->currentRow();
    if (row < 0 || row >= static_cast<int>(Files.size())) return;
    QStringList lines;
    for (const std::string& line : LibraryDescriptionLines(Files[static_cast<std::size_t>(row)].Description))
        lines << platform::ToUnicode(line);
    MemoDescription->setPlainText(lines.join(QLatin1Char('\n')));
}

void TTQV_NN_StandLib::LoadChosen()
{
    // Emptied first, so Models holds the chosen model alone, or nothing when no row is current.
    Models.Clear();
    const int row = ListModels->currentRow();
    if (row < 0 || row >= static_cast<int>(Files.size())) return;
    Models.LoadFromFile(Files[static_cast<std::size_t>(row)].File.string(), "", 0);
}

bool TTQV_NN_StandLib::ReplaceEvents() const
{
    return ComboAction->currentIndex() == 1;
}

// Gives 0 on Cancel with List unchanged. OK without a chosen model also gives 0, but with "Replace
// Events" List has then been emptied, so a caller cannot tell from 0 alone that List is as before.
int ExecuteStandardModelsLibrary(TEvList& List)
{
    auto window = std::make_unique<TTQV_NN_StandLib>();
    window->setFont(MainWindowQFont());
    PlaceControlAtCursor(window.get(), true, true);
    if (platform::RunModal(*window) != platform::mrOk) return 0;
    if (window->ReplaceEvents()) List.Clear();
    List.AppendList(window->Models);
    return window->Models.Count();
}

} // namespace qv
