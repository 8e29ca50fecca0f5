/*
 * Gives list items a tick box and converts their text between the program's code page and Unicode.
 */
#include "core/ui/controls/check_list_box.hpp"

#include "platform/code_page.hpp"

namespace qv {

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent)
{
    // The base windows know a check list by this property.
    setProperty("checkList", true);
}

void TCheckListBox::AddItem(std::string_view Text)
{
    // Passing the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(platform::ToUnicode(Text), this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws the box only once a check state is set; the flag alone shows none.
    item->setCheckState(Qt::Unchecked);
}

std::string TCheckListBox::ItemText(int Index) const
{
    // item() gives null for an index outside the list, hence the empty text here.
    const QListWidgetItem* it = item(Index);
    return it ? platform::FromUnicode(it->text()) : std::string();
}

bool TCheckListBox::Checked(int Index) const
{
    const QListWidgetItem* it = item(Index);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int Index, bool Value)
{
    if (QListWidgetItem* it = item(Index)) it->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

} // namespace qv
