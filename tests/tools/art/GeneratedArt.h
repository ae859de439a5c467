#pragma once

#include "tools/art/ArtOutputs.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The bytes the generator makes for one of its files, made once per test program.
inline const std::vector<std::uint8_t>& GeneratedArt(const std::string& path)
{
    static std::map<std::string, std::vector<std::uint8_t>> made;
    auto it = made.find(path);
    if (it == made.end())
        it = made.emplace(path, EncodeArt(path)).first;
    return it->second;
}
