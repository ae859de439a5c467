#pragma once

#include "tools/art/ArtOutputs.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

// Runs the generator once per test program into a fresh temporary folder and returns its root.
inline const std::string& GeneratedArtRoot()
{
    static const std::string root = [] {
        char pattern[] = "/tmp/zelvik-art-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot make a temporary folder");
        const std::string dir = pattern;
        mkdir((dir + "/res").c_str(), 0755);
        mkdir((dir + "/Data").c_str(), 0755);
        mkdir((dir + "/Data/picture").c_str(), 0755);
        std::string error;
        if (!WriteAllArt(dir, error))
            throw std::runtime_error(error);
        return dir;
    }();
    return root;
}
