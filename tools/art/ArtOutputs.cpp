#include "tools/art/ArtOutputs.h"

#include "tools/art/CBmpWriter.h"
#include "tools/art/CHeartSheet.h"
#include "tools/art/CPictureArt.h"

const std::vector<SArtOutput>& ArtOutputs()
{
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
        for (int i = 0; i < 4; ++i)
            list.push_back({ "Data/picture/" + std::to_string(i) + ".bmp",
                [i] { return CPictureArt::Picture(i).EncodeBmp(); } });
        return list;
    }();
    return outputs;
}

std::vector<std::uint8_t> EncodeArt(const std::string& path)
{
    for (const SArtOutput& output : ArtOutputs())
        if (output.path == path)
            return output.encode();
    return {};
}

bool WriteAllArt(const std::string& root, std::string& error)
{
    for (const SArtOutput& output : ArtOutputs())
        if (!CBmpWriter::WriteFile(root + "/" + output.path, output.encode(), error))
            return false;
    return true;
}
