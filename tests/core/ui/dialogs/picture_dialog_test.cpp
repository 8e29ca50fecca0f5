/*
 * Tests the dialog that settles where a picture goes, how large it is and which header it gets.
 * Settings such as the last destination, the file name and the recent sizes live in the
 * program-wide Pictures() record, so each test resets it first. Some tests run the whole dialog
 * through ExecuteSavePictureDialog with scripted answers, others build the window and call its
 * handlers directly. Sizes in the window are percentages, and stored size pairs hold the height
 * before the width.
 */
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/printing.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::DialogScript;

TEST(PictureDialog, PrinterOnlyGivesARectangleOnThePage)
{
    testsupport::Application();
    qv::Pictures() = {};
    qv::TRect rect;
    std::string header = "Chart";
    // The destination starts at -1, which is not among the allowed values, so the 2 checked later
    // must have been written by the dialog.
    int format = 0, destination = -1;
    std::string fileName;
    DialogScript script;
    // With destination 2 alone allowed, the third radio button is preselected, the other two are
    // disabled and there is no file to choose.
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<qv::TDD_Picture&>(w);
        EXPECT_FALSE(d.RadioButton1->isEnabled());
        EXPECT_FALSE(d.RadioButton2->isEnabled());
        EXPECT_TRUE(d.RadioButton3->isChecked());
        EXPECT_FALSE(d.FileButton->isEnabled());
        EXPECT_TRUE(d.OptionsButton->isEnabled());
        d.EditW->setValue(50);
        d.EditH->setValue(40);
        return int(platform::mrOk);
    });
    const QSize screen = platform::ScreenSize();
    // The height is passed before the width. The 255 is the longest header that may come back.
    ASSERT_TRUE(qv::ExecuteSavePictureDialog({2}, rect, false, screen.height(), screen.width(), header, 255,
                                             format, fileName, destination));
    EXPECT_EQ(destination, 2);
    const int pw = platform::PrinterPageWidth(), ph = platform::PrinterPageHeight();
    // The 50 typed as width is a percentage of the page. For a page 1000 units wide the picture is
    // 500 wide and starts at (1000 - 500) / 2 = 250.
    const int w = static_cast<int>(std::nearbyint(pw * 0.5));
    // The picture is centred across the page but not down it: it starts one fiftieth of the page
    // height below the top.
    EXPECT_EQ(rect.Top, ph / 50);
    EXPECT_EQ(rect.Left, (pw - w) / 2);
    EXPECT_EQ(rect.Right - rect.Left, w);
    EXPECT_EQ(rect.Bottom - rect.Top, static_cast<int>(std::nearbyint(ph * 0.4)));
    EXPECT_EQ(header, "Chart");
    EXPECT_EQ(qv::Pictures().LastPictureDestination, 2);
    ASSERT_EQ(qv::Pictures().RecentPictureSizes.size(), 1u);
    // The height of 40 comes first in the pair, although the width was typed first.
    EXPECT_EQ(qv::Pictures().RecentPictureSizes[0], qv::PictureSizePair(40, 50));
}

TEST(PictureDialog, FileNameFormatHeaderAndNoHeader)
{
    testsupport::Application();
    qv::Pictures() = {};
    qv::TRect rect;
    int format = 0, destination = -1;
    std::string fileName;
    std::string header = "A long header";
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TDD_Picture&>(w);
            EXPECT_EQ(d.FileButton->text(), "File: Picture.bmp");
            EXPECT_TRUE(d.RadioButton1->isChecked());
            EXPECT_FALSE(d.HeaderGroup->isHidden());
            EXPECT_EQ(d.WidthLabel->text(), "Width");
            // Entry 2 of the format list is GIF; choosing it also changes the extension of the
            // default name Picture.bmp.
            d.FormatList->setCurrentIndex(2);
            return int(platform::mrOk);
        });
        const QSize screen = platform::ScreenSize();
        // Half the screen height and a quarter of its width are asked for, with a header limit of
        // 6 characters.
        ASSERT_TRUE(qv::ExecuteSavePictureDialog({0, 1, 2}, rect, false, screen.height() / 2,
                                                 screen.width() / 4, header, 6, format, fileName,
                                                 destination));
    }
    EXPECT_EQ(destination, 0);
    EXPECT_EQ(format, 2);
    // The name without a folder goes into the program folder, never the process's current folder.
    EXPECT_EQ(std::filesystem::path(fileName).lexically_normal(),
              (qv::ProgramPath("") / "Picture.gif").lexically_normal());
    // The first 6 characters of "A long header" are kept.
    EXPECT_EQ(header, "A long");
    const QSize screen = platform::ScreenSize();
    EXPECT_EQ(rect.Left, 0);
    // The tolerance of one pixel leaves room for rounding between pixels and the percentages in
    // the window.
    EXPECT_NEAR(rect.Right, screen.width() / 4, 1);
    EXPECT_NEAR(rect.Bottom, screen.height() / 2, 1);

    // This special text means that the picture has no header: the header group is hidden and OK
    // returns an empty string.
    header = "no_header";
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            EXPECT_TRUE(dynamic_cast<qv::TDD_Picture&>(w).HeaderGroup->isHidden());
            return int(platform::mrOk);
        });
        script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
        ASSERT_TRUE(qv::ExecuteSavePictureDialog({0}, rect, false, 10, 10, header, 255, format, fileName,
                                                 destination));
        EXPECT_EQ(header, "");
        header = "kept";
        EXPECT_FALSE(qv::ExecuteSavePictureDialog({0}, rect, false, 10, 10, header, 255, format, fileName,
                                                  destination));
        // Cancel returns false and leaves the header as the caller set it.
        EXPECT_EQ(header, "kept");
    }
    // With no destination allowed the function returns false; no script is active here to answer a
    // window.
    EXPECT_FALSE(
        qv::ExecuteSavePictureDialog({}, rect, false, 10, 10, header, 255, format, fileName, destination));
}

TEST(PictureDialog, FileButtonAndPictureNameFile)
{
    testsupport::Application();
    qv::Pictures() = {};
    const auto dir = testsupport::FreshFolder("picture_name");
    qv::TDD_Picture d;
    // Entry 1 is JPEG, and the chosen format decides the extension: the answer chart.png below
    // becomes chart.jpg.
    d.FormatList->setCurrentIndex(1);
    {
        DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "chart.png").string());
        d.FileButtonClick();
    }
    EXPECT_EQ(qv::Pictures().PictureFileName, (dir / "chart.jpg").string());
    EXPECT_EQ(qv::Pictures().PictureFolder, dir.string());
    EXPECT_EQ(d.FileButton->text().toStdString(), "File: " + (dir / "chart.jpg").string());
    qv::SavePictureSettings();
    qv::Pictures() = {};
    // This entry is put in after saving, so an empty list after loading shows that loading
    // replaces the old contents of the record.
    qv::Pictures().RecentPictureSizes.push_back({1, 1});
    qv::LoadPictureSettings();
    EXPECT_EQ(qv::Pictures().PictureFileName, (dir / "chart.jpg").string());
    EXPECT_TRUE(qv::Pictures().RecentPictureSizes.empty());
    // Without the settings file, loading does not keep the name in memory but goes back to the
    // default one.
    std::filesystem::remove(qv::ProgramPath(qv::kPictureNameFileName));
    qv::LoadPictureSettings();
    EXPECT_EQ(qv::Pictures().PictureFileName, "Picture.bmp");
    std::filesystem::remove_all(dir);
}

TEST(PictureDialog, RecentSizesAndDrag)
{
    testsupport::Application();
    qv::Pictures() = {};
    // Each pair is height, then width, so the first is listed as W=30.0 H=12.5.
    qv::Pictures().RecentPictureSizes = {{12.5, 30}, {50, 50}};
    qv::TDD_Picture d;
    // Showing the form fills the list from the program-wide record, which must be set before this
    // call.
    d.FormShow();
    ASSERT_EQ(d.RecentList->count(), 2);
    EXPECT_EQ(d.RecentList->item(0)->text(), "W=30.0  H=12.5");
    d.RecentList->setCurrentRow(0);
    d.RecentListClick();
    EXPECT_EQ(d.EditW->value(), 30);
    EXPECT_EQ(d.EditH->value(), 12.5);
    const int bw = d.PreviewBox->width();
    // Dragging from the corner to a quarter of the box width gives a width of 25 percent.
    d.PreviewBox->DragTo(QPoint(0, 0), QPoint(bw / 4, 1));
    EXPECT_NEAR(d.EditW->value(), 25, 0.01);
    EXPECT_EQ(d.EditH->value(), 1);
}

} // namespace
