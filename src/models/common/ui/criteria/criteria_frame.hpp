#pragma once
// The projection-line criteria frame (TTFrame_Composite_Criteria): edits one CompositeCriteriaRec,
// how a projection line is calculated from cycles ("Projection Line Calculation"), how it is verified
// on past data ("Projection Line Verification") and the angle accuracies of the FAM model ("FAM
// Model"). The frame computes nothing; the windows that embed it (the spectrum analyzer, the style
// editor) load a record into it and read it back. The orbs are kept in decimal degrees and shown in
// degrees, minutes and seconds.
#include "app/metric/composite_criteria.hpp"
#include "core/lists/byte_set.hpp"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

class TFindDynamic;
class THEditMask;

inline constexpr const char* InvolvedObjectsCaption = "Involved Objects";

class TTFrame_Composite_Criteria : public QWidget
{
public:
    explicit TTFrame_Composite_Criteria(QWidget* Parent = nullptr);

    // Fills every field from the controls, in the record's order.
    void GetSettings(CompositeCriteriaRec& Rec) const;
    // Remembers the astro series object and shows the record; ComboBox1Change is not run.
    void SetSettings(const CompositeCriteriaRec& Rec, TFindDynamic* D);
    // NumInp1, Label1 and Label3 are enabled only for "Last Cycles (Multi Frame)".
    void ComboBox1Change();
    // "Objects": the shared objects dialog over the astro series object's computed bodies.
    void BitBtn5Click();
    // The "Objects" button is enabled while the program has an objects dialog.
    void UpdateObjectsButton();

    QComboBox* ComboBox1 = nullptr;
    QDoubleSpinBox *NumInp1 = nullptr, *NumInp2 = nullptr, *NumInp3 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit7 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr;
    THEditMask *HEditMask1 = nullptr, *HEditMask2 = nullptr, *HEditMask3 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr;

    TFindDynamic* AstroSeries = nullptr; // of the last SetSettings; not owned
    TByteSet Bodies;

private:
    void ShowBodies();
};

// Installs the frame into the analysis style editor's criteria hooks.
void InstallCriteriaFrameInStyleEditor();

} // namespace qv
