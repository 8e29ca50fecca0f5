#pragma once
// The chart data dialog (date, time, zone and place of one of the program's charts), reached by the
// windows that edit a chart's moment or place. The dialog's layer installs it; until then it is empty
// and those windows say it is not available.
#include "core/chart/chart_record.hpp"

#include <functional>
#include <string>

namespace qv {

// What the dialog offers: the data-base panel, the address button, the sex and relation panel, the
// computer location button, or only the name and the date.
struct TChartDataDialogOptions
{
    bool ShowDataBase = true;
    bool MailButton = true;
    bool PersonPanel = true;
    bool ComputerLocation = true;
    bool DateOnly = false;
};

// Edits Chart (the program's chart Number, 1-based, the dialog's Title); true when confirmed.
using ChartDataEditorFunction = std::function<bool(TChartRecord& Chart, int Number, const std::string& Title,
                                                   const TChartDataDialogOptions& Options)>;
inline ChartDataEditorFunction& ChartDataEditor()
{
    static ChartDataEditorFunction editor;
    return editor;
}

inline constexpr const char* ChartDataDialogNotAvailableText =
    "The chart data dialog is not available on this system";

} // namespace qv
