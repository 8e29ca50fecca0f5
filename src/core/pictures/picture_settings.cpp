/*
 * Keeps one PictureSettings object for the whole process and carries its file name to and from a
 * small file. Loading refills the object in place, saving writes back the name alone, and
 * PictureFileInFolder joins names to the folder that loading has set.
 */
#include "core/pictures/picture_settings.hpp"

#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"

#include <QString>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace qv {

PictureSettings& Pictures()
{
    static PictureSettings settings;
    return settings;
}

void LoadPictureSettings()
{
    PictureSettings& p = Pictures();
    p.RecentPictureSizes.clear();
    // Set before the try block, so a path or read that throws still leaves a usable name.
    p.PictureFileName = "Picture.bmp";
    try {
        p.PictureFolder = platform::FromUnicode(QString::fromStdString(ProgramPath("").string()));
        std::ifstream in(ProgramPath(kPictureNameFileName));
        std::string line;
        if (in && std::getline(in, line)) {
            // Saving ends the line with CR LF and getline removes just the LF, so a CR left at the
            // end is cut here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) p.PictureFileName = line;
        }
    } catch (const std::exception& e) {
        std::cerr << "Picture settings: " << e.what() << '\n';
    }
}

void SavePictureSettings()
{
    platform::SaveFileAtomically(ProgramPath(kPictureNameFileName), Pictures().PictureFileName + "\r\n");
}

std::string PictureFileInFolder(const std::string& fileName)
{
    const std::filesystem::path given = platform::ToUnicode(fileName).toStdString();
    if (fileName.empty() || given.is_absolute()) return fileName;
    std::string folder = Pictures().PictureFolder;
    // Until LoadPictureSettings has run the folder is empty, and the program folder stands in for
    // it.
    if (folder.empty()) folder = platform::FromUnicode(QString::fromStdString(ProgramPath("").string()));
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + fileName;
}

} // namespace qv
