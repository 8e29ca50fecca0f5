#pragma once
// Picture files of charts: BMP and JPEG (quality 100 by default) through Qt, GIF through giflib (colours
// reduced to a 256-colour table). Every file is written atomically; a file that cannot be written
// throws platform::FileError.
#include <string>

class QImage;

namespace qv {

// 0 BMP, 1 JPEG, 2 GIF, each under the name with its extension (".bmp", ".jpg", ".gif"); an existing
// file is overwritten; any other format does nothing. Returns the name written (empty for none).
std::string SaveBitmapInFormat(const QImage& bitmap, const std::string& fileName, int format);
// Quality 0..100 (100 unless the caller chooses).
std::string SaveBitmapAsJpeg(const QImage& bitmap, const std::string& fileName, int quality = 100);
std::string SaveBitmapAsGif(const QImage& bitmap, const std::string& fileName);

} // namespace qv
