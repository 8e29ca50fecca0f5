#pragma once
// "Save Neural Net" (TWWQV_NN_Write): the descriptive fields of a model saved under a new name:
// author, creation text, recommended strategies and re-training steps, a memo and the recommended
// training intervals (minimum and maximum each with its "Use" switch). The caller writes them into
// the model's description block after OK (WriteSaveDialogFields) and then saves the model's files.
#include "platform/ui/form.hpp"

#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qv {

struct TNNDescription;

inline constexpr const char* SaveNeuralNetCaption = "Save Neural Net";
// The program's table of strategies, by bit of the block's recommended-strategy set.
inline constexpr const char* NNStrategyNames[4] = {"Short", "Medium", "Long Term", "All"};

class TWWQV_NN_Write : public platform::Form
{
public:
    explicit TWWQV_NN_Write(platform::Form* owner = nullptr);

    // The durations in days. SetTrainingSpan: optimal = Days, minimum 0.66 and maximum 1.5 of it.
    void SetTrainingSpan(double Days);
    double MinInterval() const;     // 1e10 while its "Use" is off
    double OptimalInterval() const; //
    double MaxInterval() const;     // 1e10 while its "Use" is off

    // The interval buttons' captions and enabling.
    void Refresh();
    // The interval buttons: the time-interval dialog on that duration, then Refresh.
    void SpeedButtonMinClick();
    void SpeedButtonOptimalClick();
    void SpeedButtonMaxClick();

    double MinDays = 0, OptimalDays = 0, MaxDays = 0;

    QLineEdit* EditAuthor = nullptr;          // "Author"
    QLineEdit* EditCreated = nullptr;         // "Created"
    QListWidget* CheckListStrategy = nullptr; // "Recommended Strategy"
    QSpinBox* SpinRetrainSteps = nullptr;     // "Recommended number of steps for re-traing NN"
    QPlainTextEdit* Memo1 = nullptr;          // "Memo"
    QPushButton* SpeedButtonMin = nullptr;    // "Training Min Interval"
    QCheckBox* CheckUseMin = nullptr;         // its "Use"
    QPushButton* SpeedButtonOptimal = nullptr;
    QPushButton* SpeedButtonMax = nullptr;
    QCheckBox* CheckUseMax = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent* event) override;
};

// The text a save puts into "Created": the current date and time.
std::string CreatedNowText();

// The save's step 3 into the block: "Author" and "Created" (cut to 100), the strategy set (bit i for
// each ticked item i), the re-training steps, the memo (its lines each followed by CR, at most 1500
// characters of the zeroed field), the three intervals of the getters, the security (the price
// series' file name) and the first and last moment of the training interval (Julian centuries).
void WriteSaveDialogFields(const TWWQV_NN_Write& Dialog, TNNDescription& Block, const std::string& Security,
                           double TrainingFirst, double TrainingLast);

// The dialog of a model trained from TrainingFirst to the LBC (Julian centuries): "Created" now, the
// intervals from that span, both "Use" on, in the main window's font, modally; on OK the fields go
// into the block and the result is true (the caller then saves the files); on Cancel nothing changes.
bool ExecuteSaveNeuralNetDialog(TNNDescription& Block, const std::string& Security, double TrainingFirst,
                                double Lbc);

} // namespace qv
