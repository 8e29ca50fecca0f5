/*
 * Shows the support/resistance library as a list with check boxes and returns the expressions of
 * the ticked lines. The constructor reads the file into LibraryLines and makes one row per entry;
 * CheckedLevels later goes from a row's index back to the entry and parses it again. The rows must
 * therefore stay in the order of LibraryLines. ChooseSupportResistanceLevels runs the dialog and
 * copies the result out.
 */
#include "chart/ui/tool/support_resistance_library_window.hpp"

#include "chart/tool/tool_files.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace qv {

namespace {

constexpr int ItemHeight = 17;

// Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue 255.
QColor ColorOf(std::int32_t C)
{
    const auto c = static_cast<std::uint32_t>(C);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

TWW_Primitive_Add_SR::TWW_Primitive_Add_SR(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QStringLiteral("WW_Primitive_Add_SR"));
    setWindowTitle(QStringLiteral("Add Support/Resistance Lines"));
    resize(642, 511);
    try {
        LibraryLines = ReadLineList(SupportResistanceLibraryPath());
    } catch (const std::exception&) {
        // A library that cannot be read leaves an empty list, and the dialog still opens.
        LibraryLines.clear();
    }

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const std::string& line : LibraryLines) {
        const TLibraryLine l = LibraryLine(line);
        auto* item = new QListWidgetItem(platform::ToUnicode(l.Text), CheckListBox1);
        item->setSizeHint(QSize(0, ItemHeight));
        QFont font = platform::WidgetFont("Arial");
        // The text is 16 pixels high in a row of 17.
        font.setPixelSize(ItemHeight - 1);
        font.setBold(l.Heading);
        item->setFont(font);
        if (l.Heading) {
            // Without flags a heading can be neither selected nor ticked, and CheckedLevels relies
            // on the missing check flag to pass over it.
            item->setFlags(Qt::NoItemFlags);
            item->setBackground(QColor(192, 192, 192));
            item->setForeground(QColor(255, 0, 0));
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setBackground(Qt::white);
            item->setForeground(ColorOf(l.Color));
        }
    }

    auto* panel = new QWidget(this);
    panel->setFixedHeight(44);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(panel);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreated();
}

std::vector<std::string> TWW_Primitive_Add_SR::CheckedLevels() const
{
    std::vector<std::string> levels;
    // LibraryLines is public and may change after the rows are made, so the loop is bounded by
    // both lengths.
    for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(LibraryLines.size()); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        if (!(item->flags() & Qt::ItemIsUserCheckable) || item->checkState() != Qt::Checked) continue;
        levels.push_back(LibraryLine(LibraryLines[static_cast<std::size_t>(i)]).Expression);
    }
    return levels;
}

void ChooseSupportResistanceLevels(std::vector<std::string>& Levels)
{
    auto dialog = std::make_unique<TWW_Primitive_Add_SR>();
    dialog->setFont(QApplication::font());
    PlaceControlAtCursor(dialog.get(), true, true);
    // OK replaces the caller's list rather than adding to it, so OK with nothing ticked empties
    // it.
    if (platform::RunModal(*dialog) == platform::mrOk) Levels = dialog->CheckedLevels();
}

} // namespace qv
