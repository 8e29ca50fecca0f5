/*
 * Runs the line style and directory dialogs without a user and checks what they show and hand
 * back. A DialogScript holds the answers in the order they are queued; each answer receives the
 * open window, checks or changes its controls and returns the modal result. The script therefore
 * has to be filled before the call that opens the dialog. The checks after the call show whether
 * OK or Cancel changed the caller's variables.
 */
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

TEST(LineStyleDialog, PreviewShowsTheStyle)
{
    testsupport::Application();
    qv::TDD_Line_Style d;
    d.Style = {static_cast<std::int32_t>(RGBColor(0, 0, 255)), 0, 0, 3};
    d.FormShow();
    QImage preview(80, 30, QImage::Format_RGB32);
    {
        // The inner block ends the canvas before the pixels of the image are read.
        platform::Canvas canvas(&preview);
        d.PaintPreview(canvas, 80, 30);
    }
    // In a preview 30 pixels high the line runs through the middle at row 15, while row 5 lies
    // well outside its 3 pixels.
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
            // The palettes select an entry even for colours they do not hold exactly, such as the
            // (250, 0, 0) background.
            EXPECT_EQ(d.LinePalette->Selected, 21);
            EXPECT_EQ(d.BackgroundPalette->Selected, 3 * 4);
            EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
            EXPECT_TRUE(d.Edit1->isHidden());
            d.SpinEdit1->setValue(2);
            // The timer handler is called by hand, so the test need not wait for a tick to see the
            // list being disabled.
            d.Timer1Timer();
            EXPECT_FALSE(d.ComboBox1->isEnabled()); // wide pens are drawn solid
            // With cells of 12 pixels the point (87, 87) lies in column 7, row 7, the white cell.
            d.LinePalette->ClickAt(QPoint(7 * 12 + 3, 7 * 12 + 3));
            return int(platform::mrOk);
        });
        qv::EditLineStyle(rec);
    }
    EXPECT_EQ(rec.Color, static_cast<std::int32_t>(RGBColor(255, 255, 255)));
    // The background was never clicked, yet OK replaces 250 by 255, because the colour of the
    // selected palette entry is stored.
    EXPECT_EQ(rec.Background, static_cast<std::int32_t>(RGBColor(255, 0, 0)));
    EXPECT_EQ(rec.Thickness, 2);
    // Disabling the style list does not reset it, so the style stays 2.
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
        // The first call takes the Cancel answer: neither the new header nor the thickness of 9
        // reaches the caller.
        qv::EditLineStyleWithHeader(rec, header, 5);
        EXPECT_EQ(header, "Old");
        EXPECT_EQ(rec.Thickness, before.Thickness);
        qv::EditLineStyleWithHeader(rec, header, 5);
        // The last argument limits the header, so 5 characters of the typed text come back.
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
    // Pure green comes back unchanged, unlike the 250 red above.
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
    // Cancel does not keep the caller's text: the folder comes back empty.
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
