#pragma once
// The About window (TTQV_About): a borderless black window centred on the screen with the program's
// emblem, its title, the build text, two fixed lines, the statistics of the loaded data and a close
// button. The main window also shows it, without the button, as the splash window of the start.
#include "platform/ui/form.hpp"

#include <string>

class QLabel;
class QPushButton;

namespace qv {

// Bytes of one price bar and of one astro chart of the bar grid, as the statistics line counts them.
inline constexpr int AboutBarRecordBytes = 314;
inline constexpr int AboutAstroRecordBytes = 636;

// Bars + " bars (" + bars x 314 x 0.000001 + " mbytes)  " + grid bars + " astro charts (" + grid bars
// x 636 x 0.000001 + " mbytes)", the sizes in "%10.3f" trimmed; empty when there are no bars.
std::string AboutStatisticsText(int Bars, int GridBars);
// The build text with "(" and ")" removed.
std::string AboutBuildText(const std::string& BuildText);

class TTQV_About : public platform::Form
{
public:
    TTQV_About();

    QLabel* Image1;
    QLabel* Panel1; // the program's title
    QLabel* Panel2; // the build text
    QLabel* Panel3;
    QLabel* Panel4;
    QLabel* Panel5; // the statistics, hidden unless set
    QPushButton* BitBtn1;

    // Title and build text (parentheses removed) into the first two panels.
    void ShowProgramTexts();
    // Panel5 shown with the text, or hidden for an empty one.
    void SetStatistics(const std::string& Text);

    void BitBtn1Click();
    void FormKeyPress();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qv
