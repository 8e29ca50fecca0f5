/*
 * Lays out the trade economics controls in a grid and converts between them and a TEconomic_Info
 * record. The controls hold the only copy of the values: WriteSettings fills them from a record,
 * and ReadSettings builds a record from what they show at that moment. The preset buttons go
 * through Preset, which writes the same controls as typing would, so a preset takes effect when
 * the record is next read.
 */
#include "models/marketstat/ui/economics/economic_frame.hpp"

#include "core/text/number_text.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qv {

namespace {

// The text is trimmed first, so spaces around a number do no harm. Default is both the starting
// value and the fallback handed to the parser.
double ReadNumber(const QLineEdit* Edit, double Default)
{
    double v = Default;
    TextToFloatTry(Edit->text().trimmed().toStdString(), v, Default);
    return v;
}

QString Compact(double V)
{
    return QString::fromStdString(FloatToCompactText(false, V));
}

} // namespace

TFFr_Economic::TFFr_Economic(QWidget* Parent) : QFrame(Parent)
{
    setFixedSize(326, 305);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 183));
    setPalette(pal);

    auto* grid = new QGridLayout(this);
    auto label = [&](const char* text, int row, int column) {
        grid->addWidget(new QLabel(text, this), row, column);
    };
    Edit8 = new QLineEdit("1000", this);
    SpinEdit13 = new QSpinBox(this);
    SpinEdit13->setRange(0, 100000000);
    SpinEdit13->setValue(100);
    ComboBox2 = new QComboBox(this);
    // The item index times 10 is the percentage, which WriteSettings and ReadSettings rely on;
    // another step or order here must be matched in both.
    for (int k = 0; k <= 10; ++k)
        ComboBox2->addItem(QString::number(k * 10) + "%");
    Edit7 = new QLineEdit("0.0002", this);
    Edit1 = new QLineEdit("0", this);
    ComboBox3 = new QComboBox(this);
    // The index itself is stored as CommissionKind, 0 for "$" and 1 for "%", so the order of the
    // items is part of the record's meaning.
    ComboBox3->addItems({"$", "%"});
    label("Initial capital:", 0, 0);
    grid->addWidget(Edit8, 0, 1);
    label("Leverage:", 1, 0);
    grid->addWidget(SpinEdit13, 1, 1);
    label("Reinvest:", 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    label("Spread:", 3, 0);
    grid->addWidget(Edit7, 3, 1);
    label("Comission:", 4, 0);
    grid->addWidget(Edit1, 4, 1);
    grid->addWidget(ComboBox3, 4, 2);

    // The risk-management group stays inactive: nothing reads it.
    CheckBox1 = new QCheckBox("Risk Managment", this);
    CheckBox1->setEnabled(false);
    grid->addWidget(CheckBox1, 5, 0, 1, 2);
    auto stop = [&](const char* text) {
        auto* e = new QLineEdit(text, this);
        e->setEnabled(false);
        return e;
    };
    Edit5 = stop("2");
    Edit13 = stop("2");
    Edit6 = stop("5");
    Edit14 = stop("5");
    Edit6->hide();
    Edit14->hide();
    label("Long", 6, 1);
    label("Short", 6, 2);
    label("Buy stop loss:", 7, 0);
    grid->addWidget(Edit5, 7, 1);
    grid->addWidget(Edit13, 7, 2);
    label("%", 7, 3);
    grid->addWidget(Edit6, 8, 1);
    grid->addWidget(Edit14, 8, 2);
    Edit17 = new QLineEdit("5", this);
    BitBtn5 = new QPushButton("All", this);
    grid->addWidget(Edit17, 9, 1);
    grid->addWidget(BitBtn5, 9, 2);
    // Copies the text as typed, without parsing it, into the two hidden fields as well as the two
    // shown.
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {Edit5, Edit6, Edit13, Edit14})
            e->setText(Edit17->text());
    });

    auto* standard = new QGroupBox("Standard", this);
    auto* row = new QHBoxLayout(standard);
    BitBtn1 = new QPushButton("Oil", standard);
    BitBtn2 = new QPushButton("Index", standard);
    BitBtn3 = new QPushButton("Forex", standard);
    BitBtn4 = new QPushButton("Stock", standard);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        row->addWidget(b);
    grid->addWidget(standard, 10, 0, 1, 4);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Preset("4050", 15, "0.02", "13"); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Preset("17500", 21, "0.25", "13"); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Preset("1000", 50, "0.0002", "0"); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Preset("100", 1, "0", "0"); });
}

// Reinvestment stays as the user set it. The commission unit goes back to "$", because the preset
// commissions are amounts and not percentages.
void TFFr_Economic::Preset(const char* Capital, int Leverage, const char* Spread, const char* Commission)
{
    Edit8->setText(Capital);
    SpinEdit13->setValue(Leverage);
    Edit7->setText(Spread);
    Edit1->setText(Commission);
    ComboBox3->setCurrentIndex(0);
}

void TFFr_Economic::SetDefaults()
{
    TEconomic_Info info;
    InitEconomicInfo(info);
    WriteSettings(info);
}

void TFFr_Economic::WriteSettings(const TEconomic_Info& Info)
{
    Edit8->setText(Compact(Info.Capital));
    Edit7->setText(Compact(Info.Spread));
    Edit1->setText(Compact(Info.Commission));
    SpinEdit13->setValue(Info.Leverage);
    // Only whole tens have an item in the list: 30 selects index 3, while 35 or 120 selects index
    // 0 and shows "0%".
    const bool tenth = Info.Reinvest >= 0 && Info.Reinvest <= 100 && Info.Reinvest % 10 == 0;
    ComboBox2->setCurrentIndex(tenth ? Info.Reinvest / 10 : 0);
    ComboBox3->setCurrentIndex(Info.CommissionKind == 1 ? 1 : 0);
}

void TFFr_Economic::ReadSettings(TEconomic_Info& Info) const
{
    // Must come first: it supplies the fallbacks for unreadable texts and sets the fields that
    // have no control here. Whatever the caller had in the record is not used as a default.
    InitEconomicInfo(Info);
    Info.Capital = ReadNumber(Edit8, Info.Capital);
    Info.Spread = ReadNumber(Edit7, Info.Spread);
    Info.Commission = ReadNumber(Edit1, Info.Commission);
    Info.Leverage = SpinEdit13->value();
    Info.Reinvest = ComboBox2->currentIndex() * 10;
    Info.CommissionKind = ComboBox3->currentIndex();
}

} // namespace qv
