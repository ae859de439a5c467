#include "tools/art/ArtOutputs.h"

#include <cstdio>
#include <cstring>

// Writes the heart image, the icon and the four pictures under the repository root given, or with
// --icons the desktop icons in every theme size (for the install).
int main(int argc, char** argv)
{
    const bool icons = argc == 4 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr,
            "usage: zelvik-art <repository root>\n"
            "       zelvik-art --icons <theme folder> <icon name>\n");
        return 2;
    }
    std::string error;
    if (icons ? !WriteThemeIcons(argv[2], argv[3], error) : !WriteAllArt(argv[1], error)) {
        std::fprintf(stderr, "zelvik-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
