#pragma once

#include "canvas/CBitmap.h"
#include "canvas/CDC.h"

// The system's GDI: a memory DC drawing on a bitmap's DIB section, or a DC the caller owns (a
// window's, a printer's). Every operation of the contract is the GDI call of the same name, so on
// Windows the game draws as the platform draws.
class CGdiDC : public CDC {
public:
    CGdiDC(); // a memory context with no bitmap
    explicit CGdiDC(CBitmap* target);
    // Draws on a DC the caller keeps and releases; `area` is where it can show.
    CGdiDC(HDC borrowed, RECT area);
    ~CGdiDC() override;
    CGdiDC(const CGdiDC&) = delete;
    CGdiDC& operator=(const CGdiDC&) = delete;

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    CBitmap* SelectObject(CBitmap* bitmap) override;
    using CDC::SelectObject;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) override;

    bool TextOut(int x, int y, const CString& text) override;
    int DrawText(const CString& text, RECT* rect, UINT format) override;
    void FillRect(const RECT* rect, CBrush* brush) override;
    void FrameRect(const RECT* rect, CBrush* brush) override;
    void LineTo(int x, int y) override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    COLORREF GetPixel(int x, int y) const override;

    HDC Handle() const { return m_hDC; }
    CBitmap* Bitmap() const { return m_pBitmap; }

protected:
    RECT DrawableArea() const override;
    void FillSolid(const RECT& rect, COLORREF colour) override;
    void DrawCoverage(int x, int y, int width, int height, const unsigned char* coverage, int pitch,
        COLORREF colour) override;

private:
    // False when there is nothing to draw on. Otherwise the bitmap's pixels are its own (a shared
    // bitmap is copied first) and selected, so drawing never reaches another bitmap's pixels.
    bool ReadyToDraw();
    // Sets the text colour and background mode of the contract on the DC.
    void PrepareText();
    // Lets the pixels reflect every GDI call made so far, for whoever reads them directly.
    void Finish() const;

    HDC m_hDC = nullptr;
    bool m_bOwnsDC = true;
    RECT m_rcBorrowed {};
    HGDIOBJ m_hOriginalBitmap = nullptr;
    CBitmap* m_pBitmap = nullptr;
};
