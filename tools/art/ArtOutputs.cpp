/*
 * Keeps one list of generated art files, each a path below the repository root paired with a
 * function that paints and encodes its bytes, and lets callers encode one file by path or write
 * them all. EncodeArt and WriteAllArt walk the same list, so an entry added there reaches both,
 * and every call paints afresh, with nothing cached. The icon-theme and web icons are PNGs at
 * several sizes. They are written by the same byte writer, and those routines create their
 * folders, whereas WriteAllArt expects its folders to exist.
 */
#include "tools/art/ArtOutputs.h"

#include "tools/art/CBmpWriter.h"
#include "tools/art/CHeartSheet.h"
#include "tools/art/CPictureArt.h"
#include "tools/art/CPngWriter.h"

#include <filesystem>
#include <system_error>

const std::vector<SArtOutput>& ArtOutputs()
{
    // The list is built once, on the first call, by this immediately run lambda. Only the encoders
    // are stored, so no painting happens until an output is encoded.
    static const std::vector<SArtOutput> outputs = [] {
        std::vector<SArtOutput> list;
        list.push_back({ "res/hearts.bmp", [] { return CHeartSheet().EncodeBmp(); } });
        list.push_back({ "res/icon.bmp", [] {
                            return CBmpWriter::Encode32(
                                CPictureArt::kIconSize, CPictureArt::kIconSize, CPictureArt::Icon());
                        } });
        // The Windows edition's icon resource: the same art as an icon file.
        list.push_back({ "res/icon.ico", [] {
                            return CBmpWriter::EncodeIcon32(
                                CPictureArt::kIconSize, CPictureArt::kIconSize, CPictureArt::Icon());
                        } });
        // Each lambda captures i by value so it keeps its own picture number 0 to 3 after the loop
        // ends.
        for (int i = 0; i < 4; ++i)
            list.push_back({ "Data/picture/" + std::to_string(i) + ".bmp",
                [i] { return CPictureArt::Picture(i).EncodeBmp(); } });
        return list;
    }();
    return outputs;
}

std::vector<std::uint8_t> EncodeArt(const std::string& path)
{
    // Exact string match, first entry wins; an unknown path yields an empty vector rather than an
    // error.
    for (const SArtOutput& output : ArtOutputs())
        if (output.path == path)
            return output.encode();
    return {};
}

bool WriteAllArt(const std::string& root, std::string& error)
{
    // Stops at the first failed write, leaving the files already written in place, with that
    // file's reason in error.
    for (const SArtOutput& output : ArtOutputs())
        if (!CBmpWriter::WriteFile(root + "/" + output.path, output.encode(), error))
            return false;
    return true;
}

std::string ThemeIconPath(int size, const std::string& name)
{
    const std::string n = std::to_string(size);
    // For example, size 48 and name "game" give "hicolor/48x48/apps/game.png".
    return "hicolor/" + n + "x" + n + "/apps/" + name + ".png";
}

std::vector<std::uint8_t> EncodeThemeIcon(int size)
{
    return CPngWriter::EncodeRgba(size, size, CPictureArt::Icon(size));
}

bool WriteThemeIcons(const std::string& folder, const std::string& name, std::string& error)
{
    for (const int size : CPictureArt::kThemeIconSizes) {
        const std::filesystem::path path = std::filesystem::path(folder) / ThemeIconPath(size, name);
        std::error_code ec;
        // The error_code overload reports failure instead of throwing, and a folder that already
        // exists is not an error.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = path.parent_path().string() + ": " + ec.message();
            return false;
        }
        if (!CBmpWriter::WriteFile(path.string(), EncodeThemeIcon(size), error))
            return false;
    }
    return true;
}

bool WriteWebIcons(const std::string& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    // The web icons reuse EncodeThemeIcon, so icon-192.png and icon-512.png are the same art as
    // the theme icons.
    for (const int size : kWebIconSizes) {
        const std::filesystem::path path
            = std::filesystem::path(folder) / ("icon-" + std::to_string(size) + ".png");
        if (!CBmpWriter::WriteFile(path.string(), EncodeThemeIcon(size), error))
            return false;
    }
    return true;
}
