#include "canvas/freetype/FaceFiles.h"

#include <unistd.h>

namespace {

// The page puts its own cut of IPAGothic here, named as the font's licence asks of a changed font;
// the test programs under node find the build machine's fonts at the paths Debian installs them.
constexpr const char* kPageFont = "/zelvik/font/zelvik-gothic.ttf";
constexpr const char* kFontFolder = "/usr/share/fonts/opentype/ipafont-gothic/";

} // namespace

// The web has no font lookup: the game names a handful of faces, and each maps to one of the two
// files as fontconfig maps them on Linux (a proportional face to IPAPGothic, any other to IPAGothic).
bool ResolveFace(const std::string& faceUtf8, FaceFile* out)
{
    const bool proportional = faceUtf8 == "ＭＳ Ｐゴシック" || faceUtf8 == "ＭＳ Ｐ明朝";
    if (!proportional && access(kPageFont, R_OK) == 0)
        out->path = kPageFont;
    else
        out->path = std::string(kFontFolder) + (proportional ? "ipagp.ttf" : "ipag.ttf");
    out->index = 0;
    return true;
}
