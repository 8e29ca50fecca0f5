#include "core/ui/dialogs/line_style_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using platform::DialogScript;
using platform::RGBColor;

TEST(LinePalette, CellsAndNearestCell)
{
    EXPECT_EQ(qv::PaletteCellNumberColor(0), RGBColor(0, 0, 0));
    EXPECT_EQ(qv::PaletteCellNumberColor(63), RGBColor(255, 255, 255));
    EXPECT_EQ(qv::PaletteCellNumberColor(16 * 2 + 4 * 1 + 3), RGBColor(85, 170, 255)); // g 2, r 1, b 3
    EXPECT_EQ(qv::NearestPaletteCell(RGBColor(100, 100, 100)), 21);
    EXPECT_EQ(qv::PaletteCellNumberColor(21), RGBColor(85, 85, 85));
    for (int n = 0; n < 64; ++n)
        EXPECT_EQ(qv::NearestPaletteCell(qv::PaletteCellNumberColor(n)), n);
    EXPECT_EQ(qv::PaletteCellColor(5, 2, 7), qv::PaletteCellNumberColor(21));
    EXPECT_EQ(qv::PaletteCellColor(8, 0, 7), 7u);
    EXPECT_EQ(qv::PaletteCellColor(0, -1, 7), 7u);
}

TEST(LineStyleText, FourFieldsJoinedByCodeOneAndBadWordsKeepTheirField)
{
    const qv::TLineStyleRec style{255, -16777216, 3, 2};
    EXPECT_EQ(qv::RectToStr(style), "255\x01-16777216\x01"
                                    "3\x01"
                                    "2");
    qv::TLineStyleRec back{1, 1, 1, 1};
    qv::StrToRect(qv::RectToStr(style), back);
    EXPECT_EQ(qv::RectToStr(back), qv::RectToStr(style));

    struct Case
    {
        std::string text;
        qv::TLineStyleRec expected;
    };
    const qv::TLineStyleRec old{7, 8, 1, 4};
    const Case cases[] = {
        {"", old}, // nothing parses
        {"9\x01"
         "10",
         {9, 10, 1, 4}}, // two words change two fields
        {"x\x01"
         "10\x01"
         "2\x01"
         "5",
         {7, 10, 2, 5}}, // a word that is no number
        {"1\x01\x01"
         "3\x01"
         "4\x01"
         "99",
         {1, 8, 3, 4}}, // an empty word; a fifth word is ignored
        {"4294967296\x01 12 \x01"
         "2.5\x01"
         "3",
         {7, 12, 1, 3}}, // out of range, blanks, no integer
    };
    for (const auto& c : cases) {
        qv::TLineStyleRec r = old;
        qv::StrToRect(c.text, r);
        EXPECT_EQ(qv::RectToStr(r), qv::RectToStr(c.expected)) << c.text;
    }
}

TEST(StyledLine, ClippedDrawingAndPreview)
{
    testsupport::Application();
    QImage img(100, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::Canvas canvas(&img);
        qv::TLineStyleRec style{static_cast<std::int32_t>(platform::clRed), 0, 0, 1};
        EXPECT_FALSE(qv::DrawStyledLine(canvas, {0, 0, 50, 40}, style, "", 60, 10, 90, 10));
        EXPECT_TRUE(qv::DrawStyledLine(canvas, {0, 0, 50, 40}, style, "", -20, 10, 90, 10));
        EXPECT_EQ(canvas.pen.Color, platform::clBlack); // restored
    }
    EXPECT_EQ(img.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(70, 10), QColor(Qt::white)); // clipped at the rectangle

    qv::TDD_Line_Style d;
    d.Style = {static_cast<std::int32_t>(RGBColor(0, 0, 255)), 0, 0, 3};
    d.FormShow();
    QImage preview(80, 30, QImage::Format_RGB32);
    {
        platform::Canvas canvas(&preview);
        d.PaintPreview(canvas, 80, 30);
    }
    EXPECT_EQ(preview.pixelColor(40, 15), QColor(0, 0, 255));
    EXPECT_EQ(preview.pixelColor(40, 5), QColor(Qt::white));
}

TEST(LineStyleDialog, OkCancelAndTheStyleList)
{
    testsupport::Application();
    qv::TLineStyleRec rec{static_cast<std::int32_t>(RGBColor(100, 100, 100)),
                          static_cast<std::int32_t>(RGBColor(250, 0, 0)), 2, 1};
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TDD_Line_Style&>(w);
            EXPECT_EQ(d.LinePalette->Selected, 21);
            EXPECT_EQ(d.BackgroundPalette->Selected, 3 * 4);
            EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
            EXPECT_TRUE(d.Edit1->isHidden());
            d.SpinEdit1->setValue(2);
            d.Timer1Timer();
            EXPECT_FALSE(d.ComboBox1->isEnabled()); // wide pens are drawn solid
            d.LinePalette->ClickAt(QPoint(7 * 12 + 3, 7 * 12 + 3));
            return int(platform::mrOk);
        });
        qv::EditLineStyle(rec);
    }
    EXPECT_EQ(rec.Color, static_cast<std::int32_t>(RGBColor(255, 255, 255)));
    EXPECT_EQ(rec.Background, static_cast<std::int32_t>(RGBColor(255, 0, 0)));
    EXPECT_EQ(rec.Thickness, 2);
    EXPECT_EQ(rec.PenStyle, 2);

    std::string header = "Old";
    const auto before = rec;
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TDD_Line_Style&>(w);
            EXPECT_FALSE(d.Edit1->isHidden());
            d.Edit1->setText("A new header text");
            d.SpinEdit1->setValue(9);
            return int(platform::mrCancel);
        });
        script.AnswerModal([](QWidget& w) {
            dynamic_cast<qv::TDD_Line_Style&>(w).Edit1->setText("A new header text");
            return int(platform::mrOk);
        });
        qv::EditLineStyleWithHeader(rec, header, 5);
        EXPECT_EQ(header, "Old");
        EXPECT_EQ(rec.Thickness, before.Thickness);
        qv::EditLineStyleWithHeader(rec, header, 5);
        EXPECT_EQ(header, "A new");
    }

    std::int32_t color = static_cast<std::int32_t>(RGBColor(0, 255, 0)), width = 4;
    DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<qv::TDD_Line_Style&>(w);
        EXPECT_TRUE(d.ComboBox1->isHidden());
        EXPECT_TRUE(d.BackgroundPanel->isHidden());
        d.SpinEdit1->setValue(5);
        return int(platform::mrOk);
    });
    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    EXPECT_TRUE(qv::EditLineColorAndWidth(color, width));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(color, static_cast<std::int32_t>(RGBColor(0, 255, 0)));
    EXPECT_FALSE(qv::EditLineColorAndWidth(color, width));
    EXPECT_EQ(width, 5);
}

TEST(DirectoryDialog, StartFolderOkAndCancel)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("dir_dialog");
    std::string folder = "untouched";
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TDD_Dir&>(w);
            EXPECT_EQ(d.CurrentFolder(), QDir::currentPath().toStdString());
            return int(platform::mrCancel);
        });
        qv::ExecuteDirDialog("", folder);
    }
    EXPECT_EQ(folder, "");
    {
        DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& d = dynamic_cast<qv::TDD_Dir&>(w);
            EXPECT_EQ(d.Panel1->text().toStdString(), dir.string());
            return int(platform::mrOk);
        });
        qv::ExecuteDirDialog(dir.string(), folder);
    }
    EXPECT_EQ(folder, dir.string());
    std::filesystem::remove_all(dir);
}

} // namespace
