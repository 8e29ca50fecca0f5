#pragma once
// The "Find Place" window (TTTTAtlas): pick a town of the atlas by region, country or state, or by a
// search, and see its coordinates and the zone in force at the window's date.
#include "astro/atlas/find_place.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class TTTTAtlas : public TOrvuFontForm
{
public:
    explicit TTTTAtlas(platform::Form* owner = nullptr);

    TAtlas Atlas;

    QListWidget* ListBox1 = nullptr; // "Region"
    QListWidget* ListBox2 = nullptr; // "Country or State"
    QLineEdit* Edit1 = nullptr;      // the country search text
    QPushButton* Button1 = nullptr;  // "Find" of the countries
    QListWidget* ListBox3 = nullptr; // "Towns"
    QLineEdit* Edit2 = nullptr;      // the town search text
    QComboBox* ComboBox1 = nullptr;  // the search scope
    QPushButton* Button2 = nullptr;  // "Find" of the towns
    QGroupBox* GroupBox5 = nullptr;  // "Search result" panel
    QListWidget* ListBox4 = nullptr; // the search result
    QPushButton* Button3 = nullptr;  // "Hide Search results panel"
    QDateEdit* DateEdit1 = nullptr;  // the date of the zone
    QCheckBox* CheckBox1 = nullptr;  // "View TZ"
    QListWidget* ListBox5 = nullptr; // the zone history
    QLabel* PanelName = nullptr;     // the town's name
    QLabel* PanelCoordinates = nullptr;
    QLabel* StatusBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // Loads the three atlas files of the program folder (once), lists the regions, selects the first
    // and lists its countries or states. Runs when the window is shown.
    void FormShow();
    void SetDate(int Year, int Month, int Day);
    // The window's date at 02:00.
    double DateMoment() const;

    void ListBox1Click(); // a region: its countries or states
    void ListBox2Click(); // a country or state: its towns
    void ListBox3Click(); // a town
    void ListBox4Click(); // a search result
    void Button1Click();  // the country search
    void Button2Click();  // the town search
    void Button3Click();  // hides the search result
    void ShowPlace(TPlace* Place);

    // The selected town (nullptr until one is chosen) and what was shown for it.
    TPlace* SelectedPlace() const { return selected_; }
    const TPlaceView& SelectedView() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListCounties(const std::vector<TCounty*>& Counties);
    void ListTowns(TCounty* County);

    bool loaded_ = false;
    std::vector<TCounty*> listedCounties_;
    TCounty* listedTownsCounty_ = nullptr;
    std::vector<TPlace*> searchResult_;
    TPlace* selected_ = nullptr;
    TPlaceView view_;
};

// Shows "Find Place" modally with the caller's font, its date set to the calendar date of T unless T
// is empty. On OK with a town selected: Name gets the town's name cut to MaxLength characters,
// Latitude and Longitude its coordinates in D.MMSS form (empty when the atlas line has none) and
// TimeZone the zone shown (H.MMSS), ZoneHistory (when given) the town's zone history
// (PlaceZoneHistory), and the result is true; otherwise nothing changes. PlaceName is not used.
bool AtlasFindPlace(const QFont& Font, const std::string& PlaceName, std::string& Name, double T,
                    double& TimeZone, double& Longitude, double& Latitude, int MaxLength,
                    T_TZ* ZoneHistory = nullptr);

} // namespace qv
