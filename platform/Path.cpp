/*
 * Builds game-relative paths with the platform's separator, either by swapping slashes or by
 * joining folder, number and extension.
 */
#include "platform/Path.h"

std::string GamePath(std::string_view slashPath)
{
    std::string path(slashPath);
    for (char& c : path) {
        if (c == '/')
            c = kPathSeparator;
    }
    return path;
}

std::string NumberedPath(std::string_view folder, int number, std::string_view ext)
{
    // The folder is kept as given; only the joining separator is the platform's.
    std::string path(folder);
    path += kPathSeparator;
    path += std::to_string(number);
    path += '.';
    path += ext;
    return path;
}
