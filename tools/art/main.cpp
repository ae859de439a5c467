#include "tools/art/ArtOutputs.h"

#include <cstdio>
#include <cstring>

// Writes the heart image, the icon and the four pictures under the repository root given, with
// --icons the desktop icons in every theme size (for the install), or with --web-icons the web
// app's icons (for the site).
int main(int argc, char** argv)
{
    const bool icons = argc == 4 && std::strcmp(argv[1], "--icons") == 0;
    const bool webIcons = argc == 3 && std::strcmp(argv[1], "--web-icons") == 0;
    if (argc != 2 && !icons && !webIcons) {
        std::fprintf(stderr,
            "usage: zelvik-art <repository root>\n"
            "       zelvik-art --icons <theme folder> <icon name>\n"
            "       zelvik-art --web-icons <folder>\n");
        return 2;
    }
    std::string error;
    bool written = false;
    if (icons)
        written = WriteThemeIcons(argv[2], argv[3], error);
    else if (webIcons)
        written = WriteWebIcons(argv[2], error);
    else
        written = WriteAllArt(argv[1], error);
    if (!written) {
        std::fprintf(stderr, "zelvik-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
