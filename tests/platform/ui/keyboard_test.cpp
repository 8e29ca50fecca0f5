// The keyboard in the program's windows: Enter presses a modal window's default button, and a list
// whose selection the keyboard moves acts as if the new item were clicked.
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keyboard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <string>

namespace {

// A modal window with an edit and the buttons named, each recording its click in `pressed`.
class ButtonsDialog : public platform::Form
{
public:
    explicit ButtonsDialog(const std::vector<std::string>& Captions)
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        for (const std::string& c : Captions) {
            auto* b = new QPushButton(QString::fromStdString(c), this);
            layout->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, [this, c] {
                pressed = c;
                SetModalResult(platform::mrOk);
            });
            buttons.push_back(b);
        }
    }
    QLineEdit* edit;
    std::vector<QPushButton*> buttons;
    std::string pressed;
};

TEST(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultElseOk)
{
    testsupport::Application();
    struct Case
    {
        const char* what;
        std::vector<std::string> captions;
        int markedDefault; // index of the button marked default, -1 none
        int disabled;      // index of a disabled button, -1 none
        bool focusOnLast;  // the last button has the keyboard
        std::string expected;
    } cases[] = {
        {"the button marked default", {"Load", "&OK", "Cancel"}, 0, -1, false, "Load"},
        {"else the OK button", {"Load", "&OK", "Cancel"}, -1, -1, false, "&OK"},
        {"a disabled default presses nothing", {"Load", "OK"}, 0, 0, false, ""},
        {"the focused button", {"OK", "Other"}, 0, -1, true, "Other"},
        {"no default and no OK: nothing", {"Load", "Cancel"}, -1, -1, false, ""},
        {"a disabled OK is none", {"Load", "OK"}, -1, 1, false, ""},
    };
    for (const Case& c : cases) {
        ButtonsDialog dialog(c.captions);
        if (c.markedDefault >= 0) dialog.buttons[c.markedDefault]->setDefault(true);
        if (c.disabled >= 0) dialog.buttons[c.disabled]->setEnabled(false);
        platform::DialogScript script;
        script.AnswerModal([&](QWidget&) {
            QWidget* target = c.focusOnLast ? static_cast<QWidget*>(dialog.buttons.back()) : dialog.edit;
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            return dialog.ModalResult() != 0 ? dialog.ModalResult() : int(platform::mrCancel);
        });
        platform::RunModal(dialog);
        EXPECT_EQ(dialog.pressed, c.expected) << c.what;
    }
}

TEST(KeyboardSelection, AnArrowKeyClicksTheNewItemAProgramChangeDoesNot)
{
    testsupport::Application();
    platform::InstallKeyboardActions();
    platform::Form window;
    auto* list = new QListWidget(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(list);
    list->addItems({"a.txt", "b.txt", "c.txt"});
    std::vector<std::string> clicked;
    QObject::connect(list, &QListWidget::itemClicked,
                     [&](QListWidgetItem* item) { clicked.push_back(item->text().toStdString()); });
    window.show();
    list->setFocus();
    list->setCurrentRow(0); // the program's own choice: no click
    QApplication::processEvents();
    EXPECT_TRUE(clicked.empty());

    QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(clicked, (std::vector<std::string>{"b.txt"}));
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_End); // already there: nothing more
    QApplication::processEvents();
    EXPECT_EQ(clicked, (std::vector<std::string>{"b.txt", "c.txt"}));

    // A list whose only item has the focus frame but no selection: an arrow key takes it.
    auto* single = new QListWidget(&window);
    window.layout()->addWidget(single);
    single->addItem("only.txt");
    QObject::connect(single, &QListWidget::itemClicked,
                     [&](QListWidgetItem* item) { clicked.push_back(item->text().toStdString()); });
    single->setFocus();
    single->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(single, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(single->item(0)->isSelected());
    EXPECT_EQ(clicked.back(), "only.txt");

    platform::InstallKeyboardActions(false);
    QTest::keyClick(list, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_EQ(clicked.size(), 3u) << "removed again";
}

} // namespace
