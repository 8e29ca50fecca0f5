#pragma once
// "Zigzag Statistic" (TWW_Zigzag_Info): the analyzer's turning points described, shown modally. The
// distance table is a table model whose cell texts are made when a view asks for them; the text and
// HTML exports walk it.
#include "core/geometry/rect.hpp"
#include "models/marketstat/tpanalyzer/zigzag_statistic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <QAbstractTableModel>
#include <filesystem>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qv {

class TFlickerFreePaintBox;
class TTime_Set;
class TTurnPoint_Info_List;

// The distance table over a statistic: texts made on demand.
class TZigzagDistanceModel : public QAbstractTableModel
{
public:
    explicit TZigzagDistanceModel(const TZigzagStatistic& Statistic, QObject* parent = nullptr)
        : QAbstractTableModel(parent), statistic_(Statistic)
    {
    }
    int rowCount(const QModelIndex& = {}) const override { return statistic_.TableRows() + 1; }
    int columnCount(const QModelIndex& = {}) const override { return statistic_.TableColumns() + 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    // The statistic was recomputed.
    void Reset();

private:
    const TZigzagStatistic& statistic_;
};

// The histogram page into Client.
void PaintZigzagHistogram(platform::Canvas& Canvas, const TRect& Client, const TZigzagStatistic& Statistic,
                          int Bins);

class TWW_Zigzag_Info : public platform::Form
{
public:
    explicit TWW_Zigzag_Info(platform::Form* owner = nullptr);

    const TTurnPoint_Info_List* TPList = nullptr;
    const TTime_Set* History = nullptr;
    double SwingHeight = 5;
    int FilterPercent = 85;
    TZigzagStatistic Statistic;
    TZigzagDistanceModel* TableModel = nullptr;

    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QTabWidget *PageControl1 = nullptr, *PageControl2 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QLabel *Panel3 = nullptr, *Panel4 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr, *RichEdit2 = nullptr;
    QTableView* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    void CalcStatistic();
    void UpdateVisibility();
    // The exports to a file (the dialogs ask for it).
    void SaveText(const std::filesystem::path& File) const;
    void SaveTableHtml(const std::filesystem::path& File) const;
    void SpeedButton1Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qv
