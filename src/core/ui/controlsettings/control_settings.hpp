#pragma once
// The storage of window controls in a settings file, one key per control named after it.
//
// Stores and restores window controls, the key of each being its objectName(); controls of other
// kinds, and controls without a name, are skipped. A control whose key is absent keeps its value
// (except a check-list box, which then has no item ticked). The kinds, in the order tried:
// THEditMask (its D.MMSS value as a double), QTabWidget (the current page; -1 or a page that does
// not exist leaves it), TLongEditMask, QCheckBox ("0"/"1"), QComboBox (the current index),
// QSpinBox, TNumInp (a double), a check list (a QListWidget with the property "checkList", as
// TCheckListBox: the texts of the ticked items, each followed by "~"), QListWidget (the current
// row), QScrollBar, QLineEdit (its text), TShape (its brush colour), QSlider.
#include "core/settings/settings_file.hpp"

#include <string_view>
#include <vector>

class QObject;

namespace qv {

void WriteControls(TSpecIniFile& ini, std::string_view Section, const std::vector<QObject*>& Controls);
void ReadControls(const TSpecIniFile& ini, std::string_view Section, const std::vector<QObject*>& Controls);

} // namespace qv
