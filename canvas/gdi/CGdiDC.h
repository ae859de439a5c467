#pragma once

#include "canvas/BlockCopy.h"
#include "canvas/CBitmap.h"
#include "canvas/CDC.h"

#include <string>
#include <vector>

// The system's GDI: a memory DC drawing on a bitmap's DIB section, or a DC the caller owns (a
// window's, a printer's). Every operation of the contract is the GDI call of the same name, so on
// Windows the game draws as the platform draws.
//
// A context may draw at a device scale (a window on a screen at 150 or 200 percent), by the rules
// of the software back end (canvas/DeviceScale.h): the game keeps its logical coordinates, edges go
// to the nearest device edge, a one-pixel line is one scaled pixel wide, fonts are made at the
// scaled height, bitmaps of memory contexts are copied by whole pixels and pictures scaled smoothly
// once. At scale 1 every call is the plain GDI call it always was.
class CGdiDC : public CDC {
public:
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 3.0;

    CGdiDC(); // a memory context with no bitmap, at scale 1
    // `scale` device pixels per logical pixel, kept between 1 and 3. The target holds the device
    // pixels: DeviceEdge(width, scale) x DeviceEdge(height, scale) for a logical width x height.
    explicit CGdiDC(CBitmap* target, double scale = 1.0);
    // Draws on a DC the caller keeps and releases; `area` (logical) is where it can show.
    CGdiDC(HDC borrowed, RECT area, double scale = 1.0);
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
    double Scale() const { return m_dScale; }

protected:
    RECT DrawableArea() const override;
    double DeviceScale() const override { return m_dScale; }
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
    bool IsScaled() const { return m_dScale != 1.0; }
    // The device pixels drawing can reach.
    RECT DeviceArea() const;
    // A block copy from a context at another scale, clipped in logical pixels at both surfaces.
    bool BlitAcrossScales(CBlock block, const CGdiDC& from, DWORD rop);
    // Copies `bitmap`'s pixels from (sx, sy) to the device rectangle `target` with `rop`.
    void BlitBitmap(const RECT& target, const CBitmap& bitmap, int sx, int sy, DWORD rop);
    // Text at a device scale: the font made at the scaled height, drawn on device pixels.
    bool TextOutScaled(int x, int y, const std::wstring& text);
    int DrawTextScaled(const std::wstring& text, RECT* rect, UINT format);

    HDC m_hDC = nullptr;
    bool m_bOwnsDC = true;
    RECT m_rcBorrowed {};
    HGDIOBJ m_hOriginalBitmap = nullptr;
    CBitmap* m_pBitmap = nullptr;
    double m_dScale = 1.0;
    // Kept with the context: a screen copies dozens of hearts.
    std::unique_ptr<CBitmap> m_pScratch;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
};
