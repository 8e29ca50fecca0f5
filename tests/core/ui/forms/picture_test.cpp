// Pictures of a base window with a glyph list and of the progress window, rendered offscreen; the
// glyphs and colours are checked at chosen places.
#include "core/ui/forms/orvu_font_form.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

class TSS_SignList : public qv::TOrvuFontForm
{
public:
    TSS_SignList()
    {
        resize(220, 180);
        setStyleSheet("background: white;");
        ListBox1 = new QListWidget(this);
        ListBox1->setObjectName("ListBox1");
        ListBox1->setGeometry(10, 10, 200, 120);
        ListBox1->setFrameShape(QFrame::NoFrame);
        QFont f = platform::WidgetFont("OrvuFont");
        f.setPointSize(14);
        ListBox1->setFont(f);
        // Sun, Aries and Taurus; Mars in red by its colour code; Moon marked dark red.
        for (const char* item : {"\x5B\xA5\xA7",
                                 "\x67\x01"
                                 "255",
                                 "\x5F\xC8"})
            ListBox1->addItem(platform::ToUnicode(item));
        ComboBox1 = new QComboBox(this);
        ComboBox1->setObjectName("ComboBox1");
        ComboBox1->setGeometry(10, 140, 120, 30);
        ComboBox1->setFont(f);
        ComboBox1->addItem(platform::ToUnicode("\xA5\xA7"));
        ComboBox1->addItem(platform::ToUnicode("\x5B"));
        ComboBox1->setCurrentIndex(0);
        // No current item: nothing is drawn selected or focused.
        ListBox1->setFocusPolicy(Qt::NoFocus);
        ListBox1->setCurrentRow(-1);
        FormCreated();
    }
    QListWidget* ListBox1;
    QComboBox* ComboBox1;
};

TEST(PictureTest, ABaseWindowDrawsItsListInGlyphsAndTheProgressWindowItsGauge)
{
    testsupport::OwnProgramFolder folder;
    TSS_SignList window;
    const QImage picture = testsupport::RenderWindow(window, "base_window_glyph_list");
    const QRect first = window.ListBox1->visualItemRect(window.ListBox1->item(0)).translated(10, 10);
    const QRect second = window.ListBox1->visualItemRect(window.ListBox1->item(1)).translated(10, 10);
    const QRect third = window.ListBox1->visualItemRect(window.ListBox1->item(2)).translated(10, 10);
    ASSERT_GT(first.height(), 15); // |font height| + 2

    // The glyphs of the first item stand where the text begins (left + 5); the rest of the line is empty.
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_GT(
        testsupport::PixelsUnlike(picture, QRect(first.left() + 5, first.top(), 60, first.height()), white),
        30);
    EXPECT_EQ(
        testsupport::PixelsUnlike(picture, QRect(first.left() + 100, first.top(), 90, first.height()), white),
        0);

    // Mars in red (colour 255), the Moon in dark red (183, 0, 0).
    auto countNear = [&](const QRect& r, QColor c) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                if (std::abs(p.red() - c.red()) < 30 && std::abs(p.green() - c.green()) < 30 &&
                    std::abs(p.blue() - c.blue()) < 30)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(countNear(second, QColor(255, 0, 0)), 10);
    EXPECT_GT(countNear(third, QColor(183, 0, 0)), 10);
    EXPECT_EQ(countNear(first, QColor(255, 0, 0)), 0);

    // The closed combo box shows its current item in glyphs too (black): the Aries and Taurus glyphs
    // are drawn in the field, starting 5 pixels in.
    const QRect combo = window.ComboBox1->geometry();
    EXPECT_GT(countNear(QRect(combo.left() + 8, combo.top() + 4, 40, combo.height() - 8), QColor(0, 0, 0)),
              15);

    qv::ProgressStart("Composite model", "Calculating the cycles", true);
    qv::ProgressSetPercent(50);
    qv::TTT_Progr& progress = qv::TT_Progr();
    const QImage gauge = testsupport::RenderWindow(progress, "progress_window");
    EXPECT_EQ(gauge.pixelColor(20, 5), QColor(0, 255, 0));      // the bar, lime, up to half the width
    EXPECT_EQ(gauge.pixelColor(340, 5), QColor(255, 255, 164)); // the rest
    EXPECT_GT(testsupport::PixelsUnlike(gauge, QRect(150, 10, 60, 30), qRgb(0, 255, 0)) +
                  testsupport::PixelsUnlike(gauge, QRect(150, 10, 60, 30), qRgb(255, 255, 164)),
              0); // the percentage text
    qv::ProgressDone();
}

} // namespace
