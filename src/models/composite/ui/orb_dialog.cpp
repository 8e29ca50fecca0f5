#include "models/composite/ui/orb_dialog.hpp"

#include "core/chart/chart_record.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

constexpr int kCells = 41;

std::string Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

TSS_S22_Orb::TSS_S22_Orb(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Smoothing Orb");
    resize(720, 520);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ComboBox5 = Named(new QComboBox(this), "ComboBox5");
    for (const char* c : {"Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo"})
        ComboBox5->addItem(QString::fromLatin1(c));
    HEditMask1 = Named(new THEditMask(this), "HEditMask1");
    HEditMask1->SetEditMaskType(THEditMaskType::L360);
    HEditMask1->SetValue(15);
    BitBtn1 = Named(new QPushButton("Set Selected", this), "BitBtn1");
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText("Clear");
    bar->addWidget(new QLabel("Zodiac", this));
    bar->addWidget(ComboBox5);
    bar->addWidget(new QLabel("Double Click Value", this));
    bar->addWidget(HEditMask1);
    bar->addWidget(BitBtn1);
    bar->addWidget(SpeedButton1);
    bar->addStretch(1);
    top->addLayout(bar);
    StringGrid1 = Named(new QTableWidget(kCells, kCells, this), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    top->addWidget(StringGrid1, 1);
    connect(ComboBox5, &QComboBox::activated, this, [this] { ComboBox5Change(); });
    connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_) return;
        const QTableWidgetItem* item = StringGrid1->item(row, column);
        StringGrid1SetEditText(column, row, item ? platform::FromUnicode(item->text()) : std::string());
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { StringGrid1DblClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ComboBox5->setCurrentIndex(0);
    ComboBox5Change();
    FormCreated();
}

std::string TSS_S22_Orb::CellText(float Value)
{
    return Value == 0 ? "*" : Trim(AngleToText(1, Value));
}

void TSS_S22_Orb::ComboBox5Change()
{
    const int plane = ComboBox5->currentIndex();
    filling_ = true;
    const auto set = [this](int row, int column, const std::string& text, bool editable) {
        auto* item = new QTableWidgetItem(platform::ToUnicode(text));
        if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        StringGrid1->setItem(row, column, item);
    };
    for (int j = 0; j < SmoothingOrbBodies; ++j)
        for (int i = 0; i < SmoothingOrbBodies; ++i)
            set(i + 1, j + 1, CellText(SmoothingOrbAt(plane, j, i)), true);
    set(0, 0, "", false);
    for (int b = 0; b < SmoothingOrbBodies; ++b) {
        const std::string name = std::string(ChartSlotNames[static_cast<std::size_t>(b)]).substr(0, 12);
        set(0, b + 1, name, false);
        set(b + 1, 0, name, false);
    }
    filling_ = false;
}

void TSS_S22_Orb::StringGrid1SetEditText(int Column, int Row, const std::string& Text)
{
    if (Column < 1 || Row < 1 || Column >= kCells || Row >= kCells) return;
    std::string t = Text.substr(0, 25);
    if (const auto comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    double value = 0;
    if (!ReadNumberInput(t, value, StringGrid1)) {
        // Refused with the number boxes' message; the cell shows the orb it holds again.
        filling_ = true;
        StringGrid1->setItem(Row, Column,
                             new QTableWidgetItem(platform::ToUnicode(
                                 CellText(SmoothingOrbAt(ComboBox5->currentIndex(), Column - 1, Row - 1)))));
        filling_ = false;
        return;
    }
    SetSmoothingOrb(ComboBox5->currentIndex(), Column - 1, Row - 1, value);
    filling_ = true;
    if (Row != Column) StringGrid1->setItem(Column, Row, new QTableWidgetItem(platform::ToUnicode(Text)));
    filling_ = false;
}

void TSS_S22_Orb::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow(), column = StringGrid1->currentColumn();
    if (row < 1 || column < 1) return;
    SetSmoothingOrb(ComboBox5->currentIndex(), column - 1, row - 1, HEditMask1->RealValue());
    ComboBox5Change();
}

void TSS_S22_Orb::SpeedButton2Click()
{
    const double value = HEditMask1->RealValue();
    for (const QTableWidgetSelectionRange& r : StringGrid1->selectedRanges())
        for (int row = std::max(r.topRow(), 1); row <= r.bottomRow(); ++row)
            for (int column = std::max(r.leftColumn(), 1); column <= r.rightColumn(); ++column)
                SetSmoothingOrb(ComboBox5->currentIndex(), column - 1, row - 1, value);
    ComboBox5Change();
}

void TSS_S22_Orb::SpeedButton1Click()
{
    if (ComboBox5->currentIndex() < 0) return;
    ClearSmoothingOrbPlane(ComboBox5->currentIndex());
    ComboBox5Change();
}

void ShowSmoothingOrbDialog(const QFont& Font)
{
    TSS_S22_Orb dialog;
    dialog.setFont(Font);
    platform::RunModal(dialog);
    SaveSmoothingOrbs();
}

} // namespace qv
