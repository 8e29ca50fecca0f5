/*
 * Copies the state of a list of controls to and from one section of a settings file. Both
 * functions walk the list alike: the control's name gives the key, and the first dynamic_cast that
 * succeeds decides which single value stands for the control. The two chains must therefore agree
 * on the value and its type for each kind. When reading, the control's present value is the
 * default in most branches, which is how an absent key leaves it unchanged.
 */
#include "core/ui/controlsettings/control_settings.hpp"

#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controls/shape.hpp"
#include "platform/code_page.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace qv {

namespace {

std::string KeyOf(const QObject* Control)
{
    return platform::FromUnicode(Control->objectName());
}

// A check list is a list box marked with the property "checkList" (TCheckListBox sets it).
QListWidget* AsCheckList(QObject* Control)
{
    auto* list = dynamic_cast<QListWidget*>(Control);
    // A list without the property yields an invalid variant, which converts to false, so it counts
    // as a plain list box.
    return list && list->property("checkList").toBool() ? list : nullptr;
}

std::string ItemText(const QListWidget& List, int Index)
{
    return platform::FromUnicode(List.item(Index)->text());
}

} // namespace

void WriteControls(TSpecIniFile& ini, std::string_view Section, const std::vector<QObject*>& Controls)
{
    for (QObject* c : Controls) {
        if (!c) continue;
        const std::string key = KeyOf(c);
        if (key.empty()) continue;
        if (auto* h = dynamic_cast<THEditMask*>(c)) {
            // Takes the number that SetValue or IsValid stored last; the text in the edit is not
            // parsed here.
            ini.WriteDouble(Section, key, h->Value());
        } else if (auto* t = dynamic_cast<QTabWidget*>(c)) {
            // A tab widget without pages gives -1, which ReadControls ignores.
            ini.WriteInteger(Section, key, t->currentIndex());
        } else if (auto* l = dynamic_cast<TLongEditMask*>(c)) {
            ini.WriteInteger(Section, key, l->Value());
        } else if (auto* b = dynamic_cast<QCheckBox*>(c)) {
            ini.WriteBool(Section, key, b->isChecked());
        } else if (auto* cb = dynamic_cast<QComboBox*>(c)) {
            ini.WriteInteger(Section, key, cb->currentIndex());
        } else if (auto* s = dynamic_cast<QSpinBox*>(c)) {
            ini.WriteInteger(Section, key, s->value());
        } else if (auto* n = dynamic_cast<TCustomNumInp*>(c)) {
            ini.WriteDouble(Section, key, static_cast<double>(n->Value()));
        } else if (auto* cl = AsCheckList(c)) {
            // This branch has to come before the plain QListWidget one, which would match the same
            // object and store its current row instead of the ticks. Ticked items "Mars" and
            // "Venus" give "Mars~Venus~"; with nothing ticked the stored text is empty.
            std::string text;
            for (int i = 0; i < cl->count(); ++i)
                if (cl->item(i)->checkState() == Qt::Checked) text += ItemText(*cl, i) + "~";
            ini.WriteString(Section, key, text);
        } else if (auto* lb = dynamic_cast<QListWidget*>(c)) {
            ini.WriteInteger(Section, key, lb->currentRow());
        } else if (auto* sb = dynamic_cast<QScrollBar*>(c)) {
            ini.WriteInteger(Section, key, sb->value());
        } else if (auto* e = dynamic_cast<QLineEdit*>(c)) {
            ini.WriteString(Section, key, platform::FromUnicode(e->text()));
        } else if (auto* sh = dynamic_cast<TShape*>(c)) {
            // Stored as a signed number and cast back when read; red, 0x000000FF, is written as
            // 255.
            ini.WriteInteger(Section, key, static_cast<int>(sh->BrushColor()));
        } else if (auto* tb = dynamic_cast<QSlider*>(c)) {
            ini.WriteInteger(Section, key, tb->value());
        }
    }
}

// The controls must already have their pages, items and ranges, since stored indexes are checked
// against the present counts. Qt's setters emit their change signals when a value changes, so
// connected handlers run in the middle of the loop, while controls later in the list still hold
// their old values.
void ReadControls(const TSpecIniFile& ini, std::string_view Section, const std::vector<QObject*>& Controls)
{
    for (QObject* c : Controls) {
        if (!c) continue;
        const std::string key = KeyOf(c);
        if (key.empty()) continue;
        if (auto* h = dynamic_cast<THEditMask*>(c)) {
            h->SetValue(ini.ReadDouble(Section, key, h->Value()));
        } else if (auto* t = dynamic_cast<QTabWidget*>(c)) {
            const int page = ini.ReadInteger(Section, key, -1);
            // -1, or a page the window no longer has, leaves the active page.
            if (page >= 0 && page < t->count()) t->setCurrentIndex(page);
        } else if (auto* l = dynamic_cast<TLongEditMask*>(c)) {
            l->SetValue(ini.ReadInteger(Section, key, l->Value()));
        } else if (auto* b = dynamic_cast<QCheckBox*>(c)) {
            b->setChecked(ini.ReadBool(Section, key, b->isChecked()));
        } else if (auto* sh = dynamic_cast<TShape*>(c)) {
            sh->SetBrushColor(static_cast<std::uint32_t>(
                ini.ReadInteger(Section, key, static_cast<int>(sh->BrushColor()))));
        } else if (auto* cb = dynamic_cast<QComboBox*>(c)) {
            const int index = ini.ReadInteger(Section, key, cb->currentIndex());
            // With 3 entries, 2 is kept, while 3 or -2 becomes -1, which clears the selection.
            cb->setCurrentIndex(index >= -1 && index < cb->count() ? index : -1);
        } else if (auto* s = dynamic_cast<QSpinBox*>(c)) {
            // Qt limits the number to the spin box's minimum and maximum, so a stored value
            // outside them ends up at the nearer bound.
            s->setValue(ini.ReadInteger(Section, key, s->value()));
        } else if (auto* n = dynamic_cast<TCustomNumInp*>(c)) {
            n->SetValue(ini.ReadDouble(Section, key, static_cast<double>(n->Value())));
        } else if (auto* cl = AsCheckList(c)) {
            // Every item whose text and "~" occur anywhere in the stored text is ticked (a substring
            // test, as the files have always been read); an absent key unticks every item.
            const std::string stored = ini.ReadString(Section, key, "");
            // The "~" fixes the end of a name but not its start: with "Polaris~" stored, an item
            // "Polar" stays unticked and an item "aris" is ticked.
            for (int i = 0; i < cl->count(); ++i)
                cl->item(i)->setCheckState(
                    stored.find(ItemText(*cl, i) + "~") != std::string::npos ? Qt::Checked : Qt::Unchecked);
        } else if (auto* lb = dynamic_cast<QListWidget*>(c)) {
            const int row = ini.ReadInteger(Section, key, lb->currentRow());
            // The same rule as for the combo box: a row beyond the list selects none.
            lb->setCurrentRow(row >= -1 && row < lb->count() ? row : -1);
        } else if (auto* sb = dynamic_cast<QScrollBar*>(c)) {
            sb->setValue(ini.ReadInteger(Section, key, sb->value()));
        } else if (auto* e = dynamic_cast<QLineEdit*>(c)) {
            e->setText(platform::ToUnicode(ini.ReadString(Section, key, platform::FromUnicode(e->text()))));
        } else if (auto* tb = dynamic_cast<QSlider*>(c)) {
            tb->setValue(ini.ReadInteger(Section, key, tb->value()));
        }
    }
}

} // namespace qv
