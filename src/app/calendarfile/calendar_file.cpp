/*
 * Collects the time zone, the display options and the dated lines as records of one in-memory
 * container, then saves it in a single step; a second function starts the calendar program on a
 * file. The two share no state: only the file name links them, so the file must be written before
 * the program is started with it.
 */
#include "app/calendarfile/calendar_file.hpp"

#include "core/multifile/multi_file.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/time_zone.hpp"
#include "platform/pending_events.hpp"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace qv {

namespace {

// substr stops at the end of the text, so a shorter text comes back whole; one of 300 characters
// loses its last 45.
std::string Short(const std::string& Text)
{
    return Text.substr(0, 255);
}

} // namespace

void WriteCalendarExchangeFile(const std::string& FileName, const std::vector<std::string>& Lines,
                               const T_TZ& TimeZone, const std::string& Instrument, const std::string& Table,
                               const std::string& Name, const std::string& Headers, double DGreen, double Lat,
                               double Long, const std::string& CalendarName)
{
    TMultiFile container;
    container.AddTextRecord("CALENDAR:TZ", TimeZone.Text());
    platform::ProcessPendingEvents();

    TSpecIniFile options(platform::IniFile::InMemory{}, "");
    options.WriteUserText("OPTION", "INSTRUMENT", Short(Instrument));
    options.WriteUserText("OPTION", "TABLE", Short(Table));
    options.WriteUserText("OPTION", "NAME", Short(Name));
    options.WriteUserText("OPTION", "HEADERS", Short(Headers));
    options.WriteDouble("OPTION", "DGREEN", DGreen);
    options.WriteDouble("OPTION", "LAT", Lat);
    options.WriteDouble("OPTION", "LONG", Long);
    options.WriteUserText("OPTION", "CALENDAR_NAME", Short(CalendarName));
    // Text() is taken once every key is written; a key added below this line would not reach the
    // record.
    container.AddTextRecord("CALENDAR:TABLE", options.Text());
    platform::ProcessPendingEvents();

    container.AddRecord("CALENDAR:DATES", Lines);
    platform::ProcessPendingEvents();
    container.SaveToFile(FileName);
}

bool StartCalendarProgram(const std::string& FileName, std::string& Message)
{
    Message.clear();
    std::error_code error;
    const std::filesystem::path program = ProgramPath(ProgramFolder() + "QV_Calendar");
    // The error_code form reports a failed query through error instead of throwing, so that case
    // also ends in the message below.
    const auto status = std::filesystem::status(program, error);
    const bool runnable =
        !error && std::filesystem::is_regular_file(status) &&
        (status.permissions() & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
    // The start is tried only for a runnable file. The program runs detached, so true means it was
    // started, not that it has read the file.
    if (!runnable || !QProcess::startDetached(QString::fromStdString(program.string()),
                                              QStringList{QString::fromLocal8Bit(FileName.c_str())})) {
        Message = CalendarNotAvailableMessage;
        return false;
    }
    return true;
}

} // namespace qv
