#include "canvas/freetype/FaceFiles.h"

namespace {

// The page ships IPAGothic and IPAPGothic at the paths Debian installs them, so the test programs
// under node find the same files on the build machine that the page finds in its own file system.
constexpr const char* kFontFolder = "/usr/share/fonts/opentype/ipafont-gothic/";

} // namespace

// The web has no font lookup: the game names a handful of faces, and each maps to one of the two
// files as fontconfig maps them on Linux (a proportional face to IPAPGothic, any other to IPAGothic).
bool ResolveFace(const std::string& faceUtf8, FaceFile* out)
{
    const bool proportional = faceUtf8 == "ＭＳ Ｐゴシック" || faceUtf8 == "ＭＳ Ｐ明朝";
    out->path = std::string(kFontFolder) + (proportional ? "ipagp.ttf" : "ipag.ttf");
    out->index = 0;
    return true;
}
