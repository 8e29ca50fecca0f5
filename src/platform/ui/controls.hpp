// The controls the windows build, made in one place.
//
// Each factory makes a control owned by Parent and gives it the program's control name as its object
// name, because the settings files use those names as keys; a null name leaves the control unnamed.
// Captions, hints and items are the program's single-byte texts (read as Latin-1). A null or empty hint
// leaves the control without a tooltip. Anything more a window wants (a size, a font, a handler) it sets
// on the control the factory returns.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace platform {

// A push button with Caption.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr);

// A tool button showing Caption; the text form takes a caption already in Unicode (a glyph).
QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* caption,
                            const char* hint = nullptr);
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& caption,
                            const char* hint = nullptr);

// A check box with Caption, ticked when Checked.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption, bool checked = false);

// A spin box of the range Lo..Hi. Without a value it shows the number of the range nearest to 0.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int lo, int hi);
QSpinBox* MakeSpin(QWidget* parent, const char* name, int lo, int hi, int value, int step = 1);

// A number box of the range Lo..Hi with Decimals places showing Value, stepping by Step.
QDoubleSpinBox* MakeNumber(QWidget* parent, const char* name, double lo, double hi, double value,
                           int decimals = 2, double step = 1.0);

// A list of Items with item Index chosen; an index outside the items chooses none.
QComboBox* MakeCombo(QWidget* parent, const char* name);
QComboBox* MakeCombo(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                     int index = 0);
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, int index = 0);

// Chooses item Index of the list; an index outside it chooses none.
void ChooseItem(QComboBox* box, int index);

// A label showing Caption.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption = "");

// Makes a button one that stays down when pressed, and returns it.
template <class Button> Button* Checkable(Button* button, bool checkable = true)
{
    button->setCheckable(checkable);
    return button;
}

} // namespace platform
