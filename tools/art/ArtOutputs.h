#pragma once

#include <string>

// Writes res/hearts.bmp, res/icon.bmp and Data/picture/0.bmp to 3.bmp under root, whose folders
// res and Data/picture must exist. On failure returns false with the reason in error.
bool WriteAllArt(const std::string& root, std::string& error);
