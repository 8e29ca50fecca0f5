#pragma once
// The planetary picture formula editor (TDD_Planetary_Picture, "Planetary Picture Formula Editor"):
// builds the program-wide formula of body slot 34 from bodies, a constant angle and regular circles,
// or the circle through two longitudes at two moments (T1 and T2 through the chart data dialog on the
// scratch chart 6) and the galactic centre.
#include "core/chart/chart_record.hpp"
#include "platform/ui/form.hpp"

#include <QFont>
#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qv {

class TDD_Planetary_Picture : public platform::Form
{
public:
    TDD_Planetary_Picture();

    std::string Formula;
    std::vector<int> BodyCodes;
    double T1 = 1e10;
    double T2 = 1e10;
    TChartRecord Block1;
    TChartRecord Block2;

    QLabel* LabelGlyph = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn4 = nullptr; // plus body
    QPushButton* BitBtn3 = nullptr; // minus body
    QComboBox* ComboBoxBody = nullptr;
    QPushButton* BitBtn5 = nullptr; // "Clear"
    QPushButton* BitBtn6 = nullptr; // plus angle
    QDoubleSpinBox* EditAngle = nullptr;
    QComboBox* ComboBoxSign = nullptr;
    QPushButton* BitBtn7 = nullptr; // plus circle
    QPushButton* BitBtn8 = nullptr; // minus circle
    QDoubleSpinBox* EditRate = nullptr;
    QDoubleSpinBox* EditL1 = nullptr;
    QDoubleSpinBox* EditL2 = nullptr;
    QPushButton* BitBtn9 = nullptr;  // "T1"
    QPushButton* BitBtn10 = nullptr; // "T2"
    QPushButton* BitBtn11 = nullptr; // "Calculate"
    QPushButton* BitBtn12 = nullptr; // "GC"
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QTimer* Timer1 = nullptr;

    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void Timer1Timer();

private:
    int SelectedBody() const;
    // "T1" and "T2": the moment's block through the chart data dialog on chart 6.
    void EditMoment(double& T, TChartRecord& Block, const char* Name);
};

// Edits the program-wide formula; on OK it takes the dialog's formula (at most 50 codes). True on OK.
bool ExecutePlanetaryPictureEditor(const QFont& Font);

} // namespace qv
