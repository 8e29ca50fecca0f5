#pragma once
// "Revealing Astronomical Cycles" for the spectrum analyzer (TTQV_Pl_Terms1): the term window driven
// by its caller. It searches with the caller's criteria (on Sun..Pluto, with Asc and MC on intraday
// bars), target and minimum term period, lets the user stop the run ("Break"), delete terms and
// confirm with OK, and hands back copies of the terms the caller does not have yet and the angle
// events of all terms. It makes neither planetary waves nor network inputs.
#include "events/models/ev_list.hpp"
#include "models/spectrum/ui/terms/planetary_terms_window.hpp"

#include <atomic>
#include <vector>

class QToolButton;

namespace qv {

class TTempArray;

inline constexpr const char* AnalyzerTermsClass = "TTQV_Pl_Terms1";

// What the caller gives; every pointer may be null (that part of the hand-back is then skipped).
struct AnalyzerTermsCall
{
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;
    CompositeCriteriaRec Criteria;
    double MinTermPeriod = 0; // days
    std::vector<TTerm>* Terms = nullptr;
    TEvList* Events = nullptr;
    const TTempArray* Target = nullptr; // by the astro series' bars
};

class TTQV_Pl_Terms1 : public TTQV_Pl_Terms
{
public:
    explicit TTQV_Pl_Terms1(platform::Form* Owner = nullptr);

    // Modal; the hand-back runs only on OK. True on OK.
    static bool Execute(const AnalyzerTermsCall& Call);
    // Shown without waiting, searched at once, handed back and freed.
    static void ExecuteBatch(const AnalyzerTermsCall& Call);

    void FormShow() override;
    void BitBtn1Click() override; // the search
    void BitBtn4Click();          // "Break"
    void SpeedButton1Click();     // "Delete"
    void SpeedButton2Click();     // "Delete All"
    void Timer1Timer1();          // the two delete buttons
    void PaintBox1Paint(platform::Canvas& Canvas) override;
    void PaintBox2Paint(platform::Canvas& Canvas) override;
    // The angle events of every term (FAM version 1), no plain numeric event.
    void BuildEvents();
    // The caller has a term of the same bodies and coordinate kind.
    bool IsKnownTerm(const TTerm& Term) const;
    // Copies of the new terms and the new events to the caller's lists.
    void HandBack();

    AnalyzerTermsCall Call;
    std::atomic<bool> BreakFlag{false};
    TEvList Events;

    QPushButton* BitBtn4 = nullptr;      // "Break"
    QPushButton* OkButton = nullptr;     // BitBtn2
    QPushButton* CancelButton = nullptr; // BitBtn3
    QToolButton* SpeedButton1 = nullptr; // "Delete"
    QToolButton* SpeedButton2 = nullptr; // "Delete All"

private:
    void Refill();
};

} // namespace qv
