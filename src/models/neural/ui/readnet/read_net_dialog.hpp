#pragma once
// "Read Neural Net" (TWWQV_NN_Read): the complete model trios of a folder (at first the program
// folder's "QV_Neural_Net") in a table with the description of the selected model, whether the
// loaded history is long enough for it, and its page of notes ("QV_Neural_Net\Doc\<model>.htm",
// shown without scripts, remote loading or link following: the trios travel between users). A
// model can be deleted behind the typed confirmation. The window reads only the header and the
// description block; loading the model is the neural-net window's business.
#include "core/geometry/rect.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <QTextBrowser>
#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;

namespace qv {

class TFindDynamic;

inline constexpr const char* ReadNeuralNetCaption = "Read Neural Net";

// An HTML view that loads nothing from outside the machine and follows no link; pages run no
// scripts (the text view has none).
class TSafeTextBrowser : public QTextBrowser
{
public:
    explicit TSafeTextBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    int RefusedRequests() const { return refused_; }

private:
    int refused_ = 0;
};

class TWWQV_NN_Read : public platform::Form
{
public:
    explicit TWWQV_NN_Read(platform::Form* owner = nullptr);
    ~TWWQV_NN_Read() override;

    std::filesystem::path ModelFolder;
    double AvailableDays = 0;
    TFindDynamic* AstroSeries = nullptr;
    std::string ChosenFileName; // empty unless a model was chosen

    std::vector<TNNInfo> Models;       // all found
    std::vector<const TNNInfo*> Shown; // those in the table, in the same order

    void ScanModels();
    void FillGrid();
    // The selected data row's model (none for the header row or nothing selected).
    const TNNInfo* SelectedModel() const;
    void StringGrid1Click();
    void StringGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect) const;
    void SpeedButton1Click(); // "Delete NN"
    void BitBtn1Click();      // "Change Directory"
    void BitBtn2Click();      // OK
    void BitBtn3Click();      // Cancel
    void Timer1Timer();
    // The "Training Interval" list's first line.
    void ShowAvailableSpan();

    QLabel* Panel1 = nullptr;          // the model folder
    QComboBox* ComboBoxView = nullptr; // "View": "All NN", "Selected "
    QListWidget* CheckListStrategy = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QListWidget* ListBoxPriceEvents = nullptr; // "Price Events"
    QListWidget* ListBoxInformation = nullptr; // "Information"
    QListWidget* ListBoxTraining = nullptr;    // "Training Interval"
    QGroupBox* GroupInfo = nullptr;            // "Info"
    TSafeTextBrowser* WebBrowser1 = nullptr;
    QCheckBox* CheckAsTemplate = nullptr; // "As Template"
    QPushButton* SpeedButton1 = nullptr;  // "Delete NN"
    QPushButton* BitBtn1 = nullptr;       // "Change Directory"
    QPushButton* BitBtn2 = nullptr;       // OK
    QPushButton* BitBtn3 = nullptr;       // Cancel

private:
    QTimer* timer_ = nullptr;
};

// The column colours of the table (normal and highlight) and of its header row.
platform::TColor ReadNetCellColor(int Col, bool Highlight);
inline constexpr platform::TColor ReadNetHeaderColor = platform::RGBColor(210, 209, 209);

// Clears FileName and AsTemplate, shows the window over the program folder's "QV_Neural_Net" with the
// available span, and on OK gives the chosen model's full ".nn1" path and the "As Template" state
// (Cancel: both stay empty/false). True when a model was chosen.
bool ExecuteReadNeuralNetDialog(TFindDynamic* AstroSeries, bool& AsTemplate, std::string& FileName,
                                double AvailableDays);

} // namespace qv
