#pragma once
// "Zodur Uvazida Information" (TNEU_INFOW): the terms of a Zodur Uvazida model with their weights
// (largest first, terms of weight 0 last), selected and deselected by the user; a term's picture, the
// episodes of an aspect term against the target series, the spread of the weights with a threshold
// below which terms can be deselected, the model's profile by body, and a term's curve handed to the
// trader's strategy.
//
// Nothing builds a model yet: SetModel gives the window one, with the bars its series cover and the
// target series of the episodes (bars 1..N). The strategy table is reached through
// ZodurStrategyHook; while nothing is connected, "to strategy" answers that it is not available.
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/zodur/zodur_terms.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QString;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class TDistribution;
class TFlickerFreePaintBox;

// Hands a term's contributions over bars 1..N (element 0 unused) to the strategy table under a name
// the user confirms (proposed: "Zodur Uvazida"); true when the curve was stored. Empty: not available.
using ZodurStrategyHook = std::function<bool(const std::vector<float>& Curve, const std::string& Name)>;
ZodurStrategyHook& ZodurToStrategy();

class TNEU_INFOW : public TOrvuFontForm
{
public:
    explicit TNEU_INFOW(platform::Form* owner = nullptr);
    ~TNEU_INFOW() override;

    // The model (not owned), its bars and the target series; the lists are computed again.
    void SetModel(TSuperBradleyModel* Model, const SuperBradleyBars& Bars, const std::vector<double>* Target);
    // The model's terms or series changed: the pictures are computed again.
    void ModelChanged();

    QTabWidget* PageControl1 = nullptr;
    // Page "Weights".
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Recalculate"
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "View"
    QWidget* Panel2 = nullptr;      // the charts
    QLabel* Label1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QWidget* Panel4 = nullptr; // "Efficiency Test"
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    // Page "Sort".
    QPushButton* BitBtn3 = nullptr; // "Recalculate"
    TFlickerFreePaintBox* PaintBox4 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* BitBtn4 = nullptr; // "Deselect"
    // Page "Profile".
    QPushButton* BitBtn2 = nullptr; // "Recalculate"
    TFlickerFreePaintBox* PaintBox3 = nullptr;

    void FormShow();
    void BitBtn1Click();
    void ListBox1DblClick(int Row);
    void ListBox1Click(int Row);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void CheckBox1Click();
    void BitBtn3Click();
    void ScrollBar1Change();
    void BitBtn4Click();
    void BitBtn2Click();

    // --- state ---
    // The term number of a row of ListBox1.
    int TermOfRow(int Row) const;
    // What the row of term Number shows: the mark of its selected flag, its text with the glyphs of
    // its glyph codes, and its weight.
    QString RowCaption(int Number) const;
    int CurrentTerm() const { return currentTerm_; }
    double Threshold() const { return threshold_; }
    double MaxWeight() const { return maxWeight_; }
    const std::vector<SuperBradleyEpisode>& Episodes() const { return episodes_; }
    const TDistribution* Distribution() const { return distribution_.get(); }
    // How many times a term's contributions were computed (the pictures take them from a cache).
    int ContributionComputations() const { return computations_; }
    // The rectangle of PaintBox2 that holds the episodes (the value scale below it).
    TRect EpisodePlot() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSuperBradleyTerm* TermAt(int Number) const;
    void UpdateCount();
    const std::vector<float>& Contributions(int Number);
    void PaintEpisodes(platform::Canvas& Canvas, const TRect& Rect) const;
    void PaintProfile(platform::Canvas& Canvas, const TRect& Rect) const;

    TSuperBradleyModel* model_ = nullptr;
    SuperBradleyBars bars_;
    const std::vector<double>* target_ = nullptr;
    std::unique_ptr<TDistribution> distribution_;
    std::vector<std::string> weightTexts_; // by term number - 1
    std::vector<SuperBradleyEpisode> episodes_;
    double episodeScale_ = 0;
    int currentTerm_ = 0;
    double threshold_ = 0;
    double maxWeight_ = 0;
    bool spreadShown_ = false;
    int cachedTerm_ = 0;
    std::vector<float> cached_;
    int computations_ = 0;
    friend class ZodurRowDelegate;
};

// Registers "TNEU_INFOW" among the program's window classes (one of the standing windows).
void RegisterZodurInfoWindow();

} // namespace qv
