#pragma once

#include "canvas/BlockCopy.h"
#include "canvas/CBitmap.h"
#include "canvas/CDC.h"

#include <vector>

// The software back end: draws into a CBitmap it borrows (the canvas owns the pixels), or, as a
// memory context, into whatever bitmap is selected.
//
// A context may draw at a device scale: the core keeps drawing in its logical coordinates and every
// operation goes to device pixels, so a screen at 150 or 200 percent gets sharp lines and text
// instead of a blown-up image. Edges go to the nearest device edge (DeviceEdge), text is rendered
// at the scaled size, bitmaps of memory contexts are drawn by whole pixels or, pictures, scaled
// smoothly once. At scale 1 every pixel is exactly what the contract says.
class CRasterDC : public CDC {
public:
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 3.0;

    CRasterDC() = default; // a memory context with no bitmap, at scale 1
    // `scale` device pixels per logical pixel, kept between 1 and 3. The target holds the device
    // pixels: DeviceEdge(width, scale) x DeviceEdge(height, scale) for a logical width x height.
    explicit CRasterDC(CBitmap* target, double scale = 1.0);

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    CBitmap* SelectObject(CBitmap* bitmap) override;
    using CDC::SelectObject;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) override;
    // In logical pixels: a logical pixel covers one or more device pixels.
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    COLORREF GetPixel(int x, int y) const override;

    CBitmap* Bitmap() const { return m_pBitmap; }
    double Scale() const { return m_dScale; }

protected:
    RECT DrawableArea() const override;
    double DeviceScale() const override;
    void FillSolid(const RECT& rect, COLORREF colour) override;
    void DrawCoverage(int x, int y, int width, int height, const unsigned char* coverage, int pitch,
        COLORREF colour) override;

private:
    static void CopyBlock(CBitmap& target, CBlock block, const CBitmap& source, DWORD rop);
    void CopyBlockByPixels(const CBlock& block, const CRasterDC& from, DWORD rop);
    bool IsScaled() const { return m_dScale != 1.0; }

    CBitmap* m_pBitmap = nullptr;
    double m_dScale = 1.0;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
};
