#pragma once

#include "canvas/CBitmap.h"
#include "canvas/CDC.h"

// The software back end: draws into a CBitmap it borrows (the canvas owns the pixels), or, as a
// memory context, into whatever bitmap is selected.
class CRasterDC : public CDC {
public:
    CRasterDC() = default; // a memory context with no bitmap
    explicit CRasterDC(CBitmap* target)
        : m_pBitmap(target)
    {
    }

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    CBitmap* SelectObject(CBitmap* bitmap) override;
    using CDC::SelectObject;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    COLORREF GetPixel(int x, int y) const override;

    CBitmap* Bitmap() const { return m_pBitmap; }

protected:
    RECT DrawableArea() const override;
    void FillSolid(const RECT& rect, COLORREF colour) override;
    void DrawCoverage(int x, int y, int width, int height, const unsigned char* coverage, int pitch,
        COLORREF colour) override;

private:
    CBitmap* m_pBitmap = nullptr;
};
