#include "tools/art/ArtOutputs.h"

#include "tools/art/CBmpWriter.h"
#include "tools/art/CHeartSheet.h"

bool WriteAllArt(const std::string& root, std::string& error)
{
    if (!CBmpWriter::WriteFile(root + "/res/hearts.bmp", CHeartSheet().EncodeBmp(), error))
        return false;
    return true;
}
