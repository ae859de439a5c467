#pragma once

#include <string>

// Where a face's glyphs come from: fontconfig's choice on Linux, the files the page ships on the web.
struct FaceFile {
    std::string path;
    int index = 0;
};

// The file of a face name (UTF-8); false when no face with kana can be found.
bool ResolveFace(const std::string& faceUtf8, FaceFile* out);
