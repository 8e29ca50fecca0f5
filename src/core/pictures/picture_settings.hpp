#pragma once
// The program-wide state of chart pictures: the file name and folder, the last destination, the
// recent sizes, and the name kept in "PictureName.ini".
#include "core/pictures/picture_sizes.hpp"

#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kPictureNameFileName = "PictureName.ini";

// The unit's program-wide state.
struct PictureSettings
{
    std::string PictureFileName = "Picture.bmp";
    std::string PictureFolder;
    int LastPictureDestination = 0;
    std::vector<PictureSizePair> RecentPictureSizes;
    double LastWidthPercent = 100;
    double LastHeightPercent = 100;
};
PictureSettings& Pictures();

// Start of the program: empty recent list, the program folder, "Picture.bmp", then the first line of
// "PictureName.ini" when it exists. End: the name as the file's single line.
void LoadPictureSettings();
void SavePictureSettings();
// The file a picture is written to: a name without a folder (the default "Picture.bmp", or the name
// kept in "PictureName.ini") in the picture folder, which is the program folder at first; never the
// process's current folder.
std::string PictureFileInFolder(const std::string& fileName);

} // namespace qv
