#include "tools/art/ArtOutputs.h"

#include <cstdio>

// Writes the heart image, the icon and the four pictures under the repository root given.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvik-art <repository root>\n");
        return 2;
    }
    std::string error;
    if (!WriteAllArt(argv[1], error)) {
        std::fprintf(stderr, "zelvik-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
