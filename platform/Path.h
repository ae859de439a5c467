#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// Builds a path relative to the game folder from parts written with '/', using the platform's
// separator, so a message names a path the player can find.
std::string GamePath(std::string_view slashPath);

// "<folder><sep><number>.<ext>", the shape of every numbered data file ("Data/question/37.txt").
std::string NumberedPath(std::string_view folder, int number, std::string_view ext);
