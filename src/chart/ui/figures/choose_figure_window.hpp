#pragma once
// The "Choose Figure" window: when a click in the chart lies within the pick distance of several
// figures, it lists them by their display names and the user takes one. While it is open only the
// figure of the selected line is shown on the chart; closing it gives every candidate back the
// visibility it had.
#include "core/ui/forms/orvu_font_form.hpp"
#include "prices/series/time_set.hpp"

#include <QPoint>
#include <vector>

class QListWidget;
class QPushButton;

namespace qv {

class TPrimitiveAbstract;

class TWWA_T_Set_Primitive : public TOrvuFontForm
{
public:
    explicit TWWA_T_Set_Primitive(platform::Form* owner = nullptr);
    ~TWWA_T_Set_Primitive() override;

    // The candidates become the lines (first line selected).
    void SetCandidates(const std::vector<TFigureCandidate>& Candidates);
    // Remembers every candidate's visibility, then shows only the selected one.
    void FormShow();
    // Every candidate's visibility as it was remembered; the charts repaint.
    void FormClose();
    void ListBox1Click() { ShowOnlySelected(); }
    // Only the selected line's figure is shown; the charts repaint (message 1349).
    void ShowOnlySelected();

    QListWidget* ListBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

private:
    std::vector<TPrimitiveAbstract*> figures_;
    std::vector<bool> shown_; // the visibility of every candidate when the window was shown
    QPoint cursor_;           // the mouse pointer when the window was made
    bool filling_ = false;
};

// Shows the candidates modally with the first one selected: the selected line's index on OK, else
// -1.
int ChooseFigureInWindow(const std::vector<TFigureCandidate>& Candidates);

// Makes the price series' figure choice (ChooseFigure) use the window, for the rest of the run.
void InstallFigureChoiceWindow();

} // namespace qv
