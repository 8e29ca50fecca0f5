// "Standard Models Library": the listing of the program's "Lib" folder, the description in lines,
// OK without a choice, with one, and "Replace Events"; the highlight of the chosen line.
#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/ui/generators/standard_library_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The program's "Lib" with a protected model and a model of two calendar events.
void FillLibrary()
{
    // The file name x is a dummy; parent_path drops it and leaves the folder.
    const std::filesystem::path lib = ProgramPath("Lib\\x").parent_path();
    std::filesystem::create_directories(lib);
    TEvList model;
    // The caret separates the lines of a header; the description box shows it as a line break.
    model.Header = "Weekdays^Two of them";
    // Both events have the same name, so a test tells them apart by DAY2; the one for day 5 comes
    // second.
    for (int day : {1, 5}) {
        TEventDef d;
        d._T = EventKind::Calendar;
        d.Calendar.DAY2 = MakeByteSet({day});
        model.AddEvent(d, "day", 1, 1e10, 1e10, 2.7);
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(model.SaveToFile((lib / "week.hyp").string(), ""));
    // These bytes are no saved model. The tests list and describe this file but don't load it.
    testsupport::WriteBytes(lib / "Secret.HPP", "protected");
}

// Clicks OK in each run, so Edit decides what is chosen; the result is the number of events taken
// from the library.
int RunDialog(TEvList& List, const std::function<void(TTQV_NN_StandLib&)>& Edit)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TTQV_NN_StandLib&>(window);
        Edit(w);
        w.ButtonOk->click();
        return w.ModalResult();
    });
    return ExecuteStandardModelsLibrary(List);
}

TEST(StandardModelsLibrary, ListsDescribesAndLoads)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FillLibrary();
    TTQV_NN_StandLib w;
    EXPECT_EQ(w.windowTitle(), "Standard Models Library");
    EXPECT_TRUE(w.LabelFolder->text().endsWith(QStringLiteral("Lib\\...")));
    // An ASSERT, because item() gives null for a missing row and the next lines use the pointer.
    ASSERT_EQ(w.ListModels->count(), 2);
    EXPECT_EQ(w.ListModels->item(0)->text(), "Secret.HPP");
    EXPECT_EQ(w.ListModels->item(1)->text(), "week.hyp");
    EXPECT_EQ(w.ComboAction->currentText(), "Add these Events to current list");
    w.ListModels->setCurrentRow(0);
    EXPECT_EQ(w.MemoDescription->toPlainText(), "Protected Model");
    w.ListModels->setCurrentRow(1);
    EXPECT_EQ(w.MemoDescription->toPlainText(), "Weekdays\nTwo of them");
    // The chosen line in the highlight colour.
    w.resize(300, 400);
    // The rectangle is in viewport coordinates, which are also those of the picture rendered from
    // the viewport.
    const QRect line = w.ListModels->visualItemRect(w.ListModels->item(1));
    QImage image(w.ListModels->viewport()->size(), QImage::Format_RGB32);
    w.ListModels->viewport()->render(&image);
    // Two pixels in from the right edge, where the short file name does not reach and the
    // background shows.
    EXPECT_EQ(image.pixelColor(line.right() - 2, line.center().y()), QColor(0x28, 0xA0, 0xFF));

    TEvList list;
    TEventDef other;
    other._T = EventKind::Calendar;
    // One event of the list's own makes adding and replacing give different counts.
    list.AddEvent(other, "", 1, 1e10, 1e10, 2.7);
    EXPECT_EQ(RunDialog(list, [](TTQV_NN_StandLib&) {}), 0); // nothing chosen
    EXPECT_EQ(list.Count(), 1);
    // Adding gives 1 + 2 = 3, so the file's second event, day 5, is item 2.
    EXPECT_EQ(RunDialog(list, [](TTQV_NN_StandLib& d) { d.ListModels->setCurrentRow(1); }), 2);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(2).Event.Calendar.DAY2, MakeByteSet({5}));
    EXPECT_EQ(list.Item(2).Name, "day");
    // Replacing also returns 2; the count, down from 3 to 2, is what shows that the earlier events
    // went.
    EXPECT_EQ(RunDialog(list,
                        [](TTQV_NN_StandLib& d) {
                            d.ListModels->setCurrentRow(1);
                            d.ComboAction->setCurrentIndex(1);
                        }),
              2);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
