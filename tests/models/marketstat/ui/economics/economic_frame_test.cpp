/*
 * Drives the economics frame through its public controls, with no main window or price history.
 * One test clicks the preset buttons and checks what each puts into the controls and what it
 * leaves alone. The other passes TEconomic_Info records through WriteSettings and ReadSettings,
 * including values the controls cannot show or parse. Each test builds its own frame, but inside a
 * test the steps share it, so later checks depend on what earlier ones left in the controls.
 */
#include "models/marketstat/ui/economics/economic_frame.hpp"
#include "support/application.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace qv;

TEST(EconomicFrame, PresetsSetFourControlsAndTheDollarKind)
{
    testsupport::Application();
    TFFr_Economic f;
    struct Row
    {
        QPushButton* button;
        const char *capital, *spread, *commission;
        int leverage;
    };
    const Row rows[] = {{f.BitBtn1, "4050", "0.02", "13", 15},
                        {f.BitBtn2, "17500", "0.25", "13", 21},
                        {f.BitBtn3, "1000", "0.0002", "0", 50},
                        {f.BitBtn4, "100", "0", "0", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button->text().toStdString());
        // Both lists are moved off the expected outcome before each click. Otherwise the "$" left
        // by the first row would satisfy the check for the later rows even if their buttons never
        // touched the list.
        f.ComboBox3->setCurrentIndex(1);
        f.ComboBox2->setCurrentIndex(4);
        r.button->click();
        EXPECT_EQ(f.Edit8->text().toStdString(), r.capital);
        EXPECT_EQ(f.SpinEdit13->value(), r.leverage);
        EXPECT_EQ(f.Edit7->text().toStdString(), r.spread);
        EXPECT_EQ(f.Edit1->text().toStdString(), r.commission);
        EXPECT_EQ(f.ComboBox3->currentText().toStdString(), "$");
        EXPECT_EQ(f.ComboBox2->currentIndex(), 4); // the reinvestment stays
    }
    EXPECT_FALSE(f.CheckBox1->isEnabled());
    EXPECT_FALSE(f.Edit5->isEnabled());
    f.Edit17->setText("7");
    f.BitBtn5->click();
    EXPECT_EQ(f.Edit14->text().toStdString(), "7");
}

TEST(EconomicFrame, DefaultsWriteAndRead)
{
    testsupport::Application();
    TFFr_Economic f;
    f.SetDefaults();
    EXPECT_EQ(f.Edit8->text().toStdString(), "100.0");
    EXPECT_EQ(f.SpinEdit13->value(), 100);
    EXPECT_EQ(f.ComboBox2->currentText().toStdString(), "0%");
    EXPECT_EQ(f.Edit7->text().toStdString(), "0.0");
    EXPECT_EQ(f.Edit1->text().toStdString(), "0.0");
    EXPECT_EQ(f.ComboBox3->currentText().toStdString(), "$");

    TEconomic_Info e;
    e.Reinvest = 70;
    e.CommissionKind = 1;
    e.Spread = 0.25;
    f.WriteSettings(e);
    EXPECT_EQ(f.ComboBox2->currentText().toStdString(), "70%");
    EXPECT_EQ(f.ComboBox3->currentText().toStdString(), "%");
    EXPECT_EQ(f.Edit7->text().toStdString(), "0.25");
    // 55 matches no entry of the list, so the selection falls back to "0%" instead of staying on
    // the "70%" written just before.
    e.Reinvest = 55;
    f.WriteSettings(e);
    EXPECT_EQ(f.ComboBox2->currentText().toStdString(), "0%");

    // A decimal comma is accepted, so "12,5" reads as 12.5, while the unparsable spread "abc"
    // reads as 0. The commission kind 1 comes from the "%" that WriteSettings left selected.
    f.Edit8->setText("12,5");
    f.Edit7->setText("abc");
    f.Edit1->setText("2.5");
    f.ComboBox2->setCurrentIndex(10);
    TEconomic_Info r;
    r.Capital = 9;
    f.ReadSettings(r);
    EXPECT_DOUBLE_EQ(r.Capital, 12.5);
    EXPECT_EQ(r.Spread, 0);
    EXPECT_EQ(r.Commission, 2.5);
    EXPECT_EQ(r.Reinvest, 100);
    EXPECT_EQ(r.CommissionKind, 1);
    // Unreadable capital becomes 100, not 0 as for the spread, and the 12.5 already in the record
    // is not kept.
    f.Edit8->setText("abc");
    f.ReadSettings(r);
    EXPECT_EQ(r.Capital, 100);
}
