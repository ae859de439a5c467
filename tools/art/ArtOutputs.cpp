#include "tools/art/ArtOutputs.h"

#include "tools/art/CBmpWriter.h"
#include "tools/art/CHeartSheet.h"
#include "tools/art/CPictureArt.h"

bool WriteAllArt(const std::string& root, std::string& error)
{
    if (!CBmpWriter::WriteFile(root + "/res/hearts.bmp", CHeartSheet().EncodeBmp(), error))
        return false;
    const auto icon
        = CBmpWriter::Encode32(CPictureArt::kIconSize, CPictureArt::kIconSize, CPictureArt::Icon());
    if (!CBmpWriter::WriteFile(root + "/res/icon.bmp", icon, error))
        return false;
    for (int i = 0; i < 4; ++i) {
        const std::string path = root + "/Data/picture/" + std::to_string(i) + ".bmp";
        if (!CBmpWriter::WriteFile(path, CPictureArt::Picture(i).EncodeBmp(), error))
            return false;
    }
    return true;
}
