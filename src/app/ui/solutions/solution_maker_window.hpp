#pragma once
// The Solution Maker (TWWQV_Make_QV): composes a scenario script from a list of models (spectrum
// models under the analysis style, neural networks over astro cycles and library models) and a
// description, and writes it into "Solutions" as a ".qv" file. While it is open, "Spectrum Options"
// edits the program-wide analysis style; the style is put back when the window goes.
#include "app/scripts/solutionwriter/solution_writer.hpp"
#include "platform/ui/form.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QTimer;

namespace qv {

class TFindDynamic;
class TPredictorProfile;

class TWWQV_Make_QV : public platform::Form
{
public:
    explicit TWWQV_Make_QV(platform::Form* owner = nullptr);
    ~TWWQV_Make_QV() override;

    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QTabWidget* PageControl1 = nullptr; // "Spectrum Model", "Astronomical Cycles and Models from Library"
    QLabel* PanelSpectrum = nullptr;    // the current spectrum options
    QPushButton* ButtonSpectrumOptions = nullptr;
    QPushButton* ButtonAddFam = nullptr;     // the FAM dialog does not exist here: disabled
    QPushButton* ButtonAddLibrary = nullptr; // the model library window does not exist here: disabled
    QListWidget* ListBoxLibrary = nullptr;
    QPushButton* ButtonLibraryDelete = nullptr;
    QPushButton* ButtonLibraryClear = nullptr;
    QCheckBox* CheckBoxEmbed = nullptr;   // "Embede model from Library"
    QSpinBox* SpinTrainingBars = nullptr; // "Training Interval"
    QSpinBox* SpinHiddenUnits = nullptr;  // "Hidden Units"
    QLineEdit* EditHeader = nullptr;
    QSpinBox* SpinSteps = nullptr;
    QFrame* ShapeColor = nullptr;
    QPushButton* ButtonColor = nullptr;
    QPushButton* ButtonAddModel = nullptr; // "Add Model to Solution"
    QListWidget* ListBoxModels = nullptr;
    QPushButton* ButtonModelDelete = nullptr;
    QPushButton* ButtonModelClear = nullptr;
    QTabWidget* PageControlDescription = nullptr; // "from Memo", "from HTM file"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* ButtonOpenHtm = nullptr;
    QPushButton* ButtonClearHtm = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QTimer* Timer1 = nullptr; // 500 ms

    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* LbcProfile = nullptr;
    std::vector<TModel> Models;
    std::string HtmFile; // the chosen description file
    unsigned Color = 0x0000FF;

    void ShowSpectrumOptions();
    void SpectrumOptionsClick();
    void LibraryDeleteClick();
    void LibraryClearClick();
    void ColorClick();
    void AddModelClick();
    void ModelDeleteClick();
    void ModelClearClick();
    void OpenHtmClick();
    void ClearHtmClick();
    void Timer1Timer();
    void OKClick();
    void RefillModels();
    // The description as the script writes it (the memo's or the chosen file's).
    std::string Description() const;
    // Writes the script under the chosen name (see WriteScript); false after a message.
    bool WriteScript(const std::string& ChosenName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    T_QV_All_Options savedStyle_;
};

// The main window's Solution Maker command: the window, not modal, freed when it closes.
TWWQV_Make_QV* OpenSolutionMaker(TFindDynamic* FindDynamic, TPredictorProfile* LbcProfile, const QFont& Font);

} // namespace qv
