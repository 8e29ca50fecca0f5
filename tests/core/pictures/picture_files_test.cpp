/*
 * Saves small drawn charts as BMP, JPEG and GIF and reads them back through Qt and giflib, then
 * checks the arithmetic and texts for picture sizes. The file tests each take a folder from
 * FreshFolder under a name of their own and remove it at the end. The size tests touch no files
 * and work on plain numbers.
 */
#include "core/pictures/picture_files.hpp"
#include "core/pictures/picture_sizes.hpp"
#include "platform/file_error.hpp"
#include "support/program_folders.hpp"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace {

// The divisions are whole-number ones: Chart(4, 4) gets a block of one pixel at (1, 1). The upper
// right corner stays white, which the GIF test relies on.
QImage Chart(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::red);
    p.drawLine(0, 0, w - 1, h - 1);
    p.fillRect(w / 4, h / 4, w / 4, h / 4, QColor(0, 85, 170));
    return img;
}

TEST(PictureFiles, EachFormatReadsBackWithTheSameSize)
{
    const auto dir = testsupport::FreshFolder("pictures");
    const QImage img = Chart(123, 45);
    const char* ext[] = {".bmp", ".jpg", ".gif"};
    for (int format = 0; format < 3; ++format) {
        // The name's own extension is replaced by the format's.
        const std::string written = qv::SaveBitmapInFormat(img, (dir / "chart.png").string(), format);
        EXPECT_EQ(written, (dir / (std::string("chart") + ext[format])).string());
        const QImage back(QString::fromStdString(written));
        EXPECT_EQ(back.size(), img.size()) << written;
    }
    // Giflib reads its own file back with the size and a colour table.
    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "chart.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // Opening reads only the start of the file; the images and ImageCount are there after
    // DGifSlurp. These steps assert because the lines below follow the pointers.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 123);
    EXPECT_EQ(gif->SHeight, 45);
    ASSERT_EQ(gif->ImageCount, 1);
    EXPECT_EQ(gif->SavedImages[0].ImageDesc.Width, 123);
    // The white background stays white through the colour reduction.
    const GifByteType index = gif->SavedImages[0].RasterBits[122];
    // RasterBits holds colour table indexes. Entry 122 is the last pixel of the first row (columns
    // 0 to 122), clear of the diagonal and the block.
    const GifColorType c = gif->SColorMap->Colors[index];
    EXPECT_GT(c.Red, 240);
    EXPECT_GT(c.Green, 240);
    EXPECT_GT(c.Blue, 240);
    DGifCloseFile(gif, &error);

    // Format 3 is past the three known ones: the result is an empty name and no file, not an
    // exception.
    EXPECT_EQ(qv::SaveBitmapInFormat(img, (dir / "x").string(), 3), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    std::filesystem::remove_all(dir);
}

TEST(PictureFiles, JpegAtFullQualityAndOverwrite)
{
    const auto dir = testsupport::FreshFolder("jpeg");
    const QImage img = Chart(64, 64);
    const auto name = qv::SaveBitmapAsJpeg(img, (dir / "a").string());
    const auto first = std::filesystem::file_size(name);
    // A lower quality gives a smaller file; ours is the largest Qt writes.
    QImage(img).save(QString::fromStdString((dir / "q90.jpg").string()), "JPG", 90);
    EXPECT_GT(first, std::filesystem::file_size(dir / "q90.jpg"));
    // The returned name goes back in with its extension and must reach the same file, or the size
    // read next would still be 64 x 64.
    qv::SaveBitmapAsJpeg(Chart(10, 10), name);
    EXPECT_EQ(QImage(QString::fromStdString(name)).size(), QSize(10, 10));
    std::filesystem::remove_all(dir);
}

TEST(PictureFiles, UnwritableTargetsAndEmptyPicturesAreErrors)
{
    const auto dir = testsupport::FreshFolder("bad");
    // A folder that already bears the target name, once .gif is added, makes the save fail.
    std::filesystem::create_directories(dir / "folder.gif");
    EXPECT_THROW(qv::SaveBitmapAsGif(Chart(4, 4), (dir / "folder").string()), platform::FileError);
    EXPECT_THROW(qv::SaveBitmapInFormat(QImage(), (dir / "none").string(), 0), platform::FileError);
    EXPECT_THROW(qv::SaveBitmapAsGif(QImage(), (dir / "none").string()), platform::FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.gif"));
    std::filesystem::remove_all(dir);
}

TEST(PictureSizes, RecentListDragAndTexts)
{
    std::vector<qv::PictureSizePair> list;
    // A pair already in the list gets no second entry. New pairs go to the front, so the loop ends
    // with (24, 24) first.
    qv::AddRecentPictureSize(list, 50, 60);
    qv::AddRecentPictureSize(list, 50, 60);
    EXPECT_EQ(list.size(), 1u);
    for (int i = 0; i < 25; ++i)
        qv::AddRecentPictureSize(list, i, i);
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(list.front(), qv::PictureSizePair(24, 24));
    EXPECT_EQ(list.back(), qv::PictureSizePair(0, 0)); // the 26th pair dropped the oldest, (50, 60)
    // 10 of 400 is 2.5 percent. Results are held between 1 and 100: 900 of 400 would be 225.
    EXPECT_EQ(qv::DragPercent(10, 400), 2.5);
    EXPECT_EQ(qv::DragPercent(-1, 400), 1.0);
    EXPECT_EQ(qv::DragPercent(900, 400), 100.0);
    // The pair holds the height first, but the text shows the width first.
    EXPECT_EQ(qv::RecentSizeEntryText({12.5, 30}), "W=30.0  H=12.5");
    EXPECT_EQ(qv::PictureResolutionText(false, 1024, 768, ""), "Your monitor: 1024x768");
    // The printer's name is cut to 20 characters, here ending in a space. Without a name the
    // printer text is empty.
    EXPECT_EQ(qv::PictureResolutionText(true, 4960, 7016, "A very long printer name here"),
              "Your printer: 4960x7016 (A very long printer )");
    EXPECT_EQ(qv::PictureResolutionText(true, 1, 1, ""), "");
    EXPECT_EQ(qv::StartPercent(2048, 1024), 100.0);
    EXPECT_EQ(qv::StartPercent(512, 1024), 50.0);
    EXPECT_EQ(qv::StartPercent(1, 1024), 1.0);
}

TEST(PictureSizes, RectangleOnScreenAndPage)
{
    // 50 percent of 1000 and 25 percent of 800 give 500 x 200. The page keeps that size but
    // centres it across, (1000 - 500) / 2 = 250, and starts 16 down.
    const auto screen = qv::PictureRectangle(false, 1000, 800, 50, 25);
    EXPECT_EQ((std::array<int, 4>{screen.Left, screen.Top, screen.Right, screen.Bottom}),
              (std::array<int, 4>{0, 0, 500, 200}));
    const auto page = qv::PictureRectangle(true, 1000, 800, 50, 25);
    EXPECT_EQ((std::array<int, 4>{page.Left, page.Top, page.Right, page.Bottom}),
              (std::array<int, 4>{250, 16, 750, 216}));
}

} // namespace
