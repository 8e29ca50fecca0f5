#pragma once
// "Eclipse Finder": searches a span of years for solar eclipses, lunar eclipses and occultations of a
// body by the Moon, lists them, shows the selected event's coverage on the world map with towns,
// opens a finer path window, marks the event's moment on the charts and writes an HTML report with
// one map picture per event. "Eclipse Path" is the separate path window.
#include "astro/eclipses/eclipse_search.hpp"
#include "chartdata/eclipses/eclipse_map.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QWidget>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QImage;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;

// The world map, the towns (optional) and a path's maximum grid painted over a picture.
void PaintEclipseMap(QImage& Image, const TMapFile& Map, const TEclipsePath* Path,
                     const std::vector<TTown>* Towns);

// The paint box of a map: it paints through its owner and passes the mouse on.
class TEclipseMapBox : public QWidget
{
public:
    explicit TEclipseMapBox(QWidget* parent);
    std::function<void(QPainter&)> OnPaint;
    std::function<void(int, int)> OnDown, OnMove, OnUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};

class TEEclipsePath_Kvr : public platform::Form
{
public:
    TEEclipsePath_Kvr();
    TMapFile Map;
    std::unique_ptr<TEclipsePath> Path;
    TEclipseMapBox* PaintBox1 = nullptr;
    void LayoutMap();

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
};

class TWEclipseFinder : public TAjustXYForm
{
public:
    explicit TWEclipseFinder(platform::Form* owner = nullptr);
    ~TWEclipseFinder() override;

    QSpinBox* SpinEdit3 = nullptr;  // From
    QSpinBox* SpinEditDT = nullptr; // years
    QTabWidget* PageControl1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;       // solar minimum coverage
    QSpinBox* SpinEdit4 = nullptr;       // lunar minimum coverage
    QComboBox* ComboBox2 = nullptr;      // the occulted body
    QPushButton* SpeedButton1 = nullptr; // "Calculate"
    QPushButton* SpeedButton2 = nullptr; // "Break"
    QPushButton* SpeedButton3 = nullptr; // "Report"
    QLabel* Panel4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn20 = nullptr; // the path window
    QComboBox* ComboBox1 = nullptr;  // Quality
    QSlider* TrackBar1 = nullptr;
    QFrame* Preview = nullptr;
    TEclipseMapBox* PaintBox1 = nullptr;
    QPushButton* SpeedButton6 = nullptr; // the zoom's reset
    QLineEdit* Edit1 = nullptr;

    std::unique_ptr<TEclipsePath> Displayed;
    std::atomic<bool> BreakFlag{false};
    bool Busy = false;
    std::vector<int> BodyNumbers;
    TMapFile Map;
    std::vector<TTown> Towns;
    TChartRecord ChartRecord; // the template of the syzygy scans
    std::vector<TEclipseInfo> Results;
    TFindDynamic* AstroSeries = nullptr;
    int AlphaBlendValue = 255;
    bool Dragging = false;
    int DragX = 0, DragY = 0, DragEndX = 0, DragEndY = 0;

    void FillBodyList();
    void ClearResults();
    void SpeedButton1Click(); // the search
    void SpeedButton2Click(); // Break
    void SpeedButton3Click(); // the report
    void ListBox1Click();     // also the Quality's change
    void BitBtn20Click();     // the path window
    void Timer1Timer();
    void TrackBar1Change();
    void SpeedButton6Click();
    void LayoutMap();
    // The mouse on the map (paint box pixels).
    void MapMouseDown(int X, int Y);
    void MapMouseMove(int X, int Y);
    void MapMouseUp(int X, int Y);
    int Page() const;
    int SelectedBody() const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    void Search(int Kind, int Body);
    void PaintMap(QPainter& Painter);
    std::unique_ptr<platform::Timer> Timer1;
};

inline constexpr const char* EclipseMapFile = "World.map";
inline constexpr const char* EclipseTownFile = "AtlasT.twn";
// The message when the map file or the towns file (Name) cannot be read at File.
std::string MissingMapFileText(const std::string& File, const char* Name);

// The main command "EclipseFinder1Click": the finder over a copy of chart 2, its year the From year.
void InstallEclipseFinder();

} // namespace qv
