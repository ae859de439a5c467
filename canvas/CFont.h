#pragma once

#include "platform/Sjis.h"

#include <memory>

// A font as CreateFontA makes one: a cell height in pixels (the line height of wrapped text), a
// weight, a character set and a face name in Shift-JIS. Japanese gothic faces resolve to an
// installed Japanese face. Rendered glyphs are cached with the font.
class CFont {
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    bool CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
        unsigned char bItalic, unsigned char bUnderline, unsigned char cStrikeOut, unsigned char nCharSet,
        unsigned char nOutPrecision, unsigned char nClipPrecision, unsigned char nQuality,
        unsigned char nPitchAndFamily, const CString& faceSjis);
    // The common form: every other parameter 0.
    bool CreateFont(int nHeight, int nWeight, int nCharSet, const CString& faceSjis);
    void DeleteObject();
    bool IsCreated() const;

    // The cell height: one line of text.
    int Height() const;

    struct Impl;
    Impl* GetImpl() const { return m_pImpl.get(); }

private:
    std::unique_ptr<Impl> m_pImpl;
};
