#pragma once
// "Favorite Charts": a short list of charts kept in "Favirite.kvr" of the program folder, added from
// the chart data dialog's chart, deleted one at a time, and one handed back to the dialog.
#include "astro/chartbase/chart_base_record.hpp"
#include "core/chart/chart_record.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

inline constexpr const char* FavoritesFileName = "Favirite.kvr";

class TDD_Favorite : public TOrvuFontForm
{
public:
    explicit TDD_Favorite(platform::Form* owner = nullptr);
    ~TDD_Favorite() override;

    TChartRecord CurrentChart; // the dialog's chart, set before showing
    TChartRecord ChosenChart;  // the chosen favourite, set by OK
    std::vector<TChartBaseRecord> Favorites;
    std::string FileName = FavoritesFileName;

    QPushButton* SpeedButton1 = nullptr; // "Add to ..."
    QPushButton* SpeedButton2 = nullptr; // "Delete"
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void LoadFavorites();
    void SaveFavorites();
    void ClearFavorites();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<platform::Timer> Timer1;
};

} // namespace qv
