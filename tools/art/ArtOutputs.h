#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One file the generator writes: its path below the repository root and how to make its bytes.
struct SArtOutput {
    std::string path;
    std::function<std::vector<std::uint8_t>()> encode;
};

// res/hearts.bmp, res/icon.bmp, res/icon.ico and Data/picture/0.bmp to 3.bmp, in that order.
const std::vector<SArtOutput>& ArtOutputs();

// The bytes of the output with the given path; empty when there is none.
std::vector<std::uint8_t> EncodeArt(const std::string& path);

// Writes every output under root, whose folders res and Data/picture must exist. On failure
// returns false with the reason in error.
bool WriteAllArt(const std::string& root, std::string& error);

// The icon as the desktop's icon theme takes it: "hicolor/<n>x<n>/apps/<name>.png" for each size,
// relative to the theme folder.
std::string ThemeIconPath(int size, const std::string& name);
std::vector<std::uint8_t> EncodeThemeIcon(int size);
// Writes the icon in every size of CPictureArt::kThemeIconSizes under `folder`, making the folders.
bool WriteThemeIcons(const std::string& folder, const std::string& name, std::string& error);

// The sizes a web app's manifest offers for a home screen and a splash screen.
inline constexpr int kWebIconSizes[] = { 192, 512 };
// Writes "icon-<n>.png" for each of kWebIconSizes into `folder`, making it.
bool WriteWebIcons(const std::string& folder, std::string& error);
