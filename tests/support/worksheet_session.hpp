#pragma once
// Steps of the end-to-end tests that save a worksheet in one program session and open it in the next:
// the "Open QV Worksheet" step, and the values a session writes for the test to compare with the
// next one's. The binary links the worksheet windows (quorvane_app_ui_worksheet) besides what
// support/program_session.hpp asks.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace testsupport {

// "Save QV Worksheet" under Name in the program's worksheet folder, its "saved!" message answered.
inline void SaveWorksheet(qv::TForm1& Form, const std::string& Name)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& save = dynamic_cast<qv::TWTSK_Save&>(window);
        save.Edit1->setText(QString::fromStdString(Name));
        save.Timer1Timer();
        save.BitBtn1->click();
        return save.ModalResult();
    });
    script.AnswerMessage(platform::mrOk, "saved!");
    Form.Timer1Timer();
    Form.SpeedButton46->click();
    EXPECT_EQ(script.Remaining(), 0u);
}

// "Open QV Worksheet" with the worksheet Name of the program's worksheet folder; AlsoAnswer, when
// given, adds the answers to what the opened worksheet's windows ask.
inline void OpenWorksheet(qv::TForm1& Form, const std::string& Name,
                          const std::function<void(platform::DialogScript&)>& AlsoAnswer = {})
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<qv::TWWTSK_Dowload&>(window);
        EXPECT_TRUE(w.SelectFile(Name));
        w.BitBtn1->click();
        return w.ModalResult();
    });
    if (AlsoAnswer) AlsoAnswer(script);
    Form.Timer1Timer();
    Form.SpeedButton45->click();
    EXPECT_EQ(script.Remaining(), 0u);
}

// What a session saw, key to value (neither holding white space).
using SessionValues = std::map<std::string, std::string>;

// The file of session Session's values under Folder, named after Name.
inline std::filesystem::path SessionValuesFile(const std::filesystem::path& Folder, const std::string& Name,
                                               int Session)
{
    return Folder / (Name + "_session" + std::to_string(Session) + ".txt");
}

// Writes Values as session Session's, in the program folder of the running session.
inline void WriteSessionValues(const std::string& Name, const SessionValues& Values, int Session)
{
    std::ofstream out(SessionValuesFile(TestHome(), Name, Session));
    for (const auto& [key, value] : Values)
        out << key << ' ' << value << '\n';
}

// The values session Session wrote in the program folder Home.
inline SessionValues ReadSessionValues(const std::filesystem::path& Home, const std::string& Name,
                                       int Session)
{
    SessionValues values;
    std::ifstream in(SessionValuesFile(Home, Name, Session));
    std::string key, value;
    while (in >> key >> value)
        values[key] = value;
    return values;
}

// Every value Before holds, the same in After.
inline void ExpectSameValues(const SessionValues& Before, const SessionValues& After)
{
    for (const auto& [key, value] : Before)
        EXPECT_EQ(After.count(key) ? After.at(key) : "(none)", value) << key;
}

} // namespace testsupport
