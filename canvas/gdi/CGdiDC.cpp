#include "canvas/gdi/CGdiDC.h"

#include "canvas/DeviceScale.h"
#include "canvas/RectMath.h"
#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/GdiFont.h"
#include "canvas/raster/CScaledPictures.h"
#include "platform/win32/Wide.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Deletes a GDI object when it goes out of scope.
struct CGdiObject {
    explicit CGdiObject(HGDIOBJ object)
        : handle(object)
    {
    }
    ~CGdiObject()
    {
        if (handle)
            CheckedDeleteObject(handle, "a brush or pen of one call");
    }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    HGDIOBJ handle;
};

// Selects an object for the length of a scope.
struct CSelection {
    CSelection(HDC dc, HGDIOBJ object)
        : dc(dc)
        , previous(::SelectObject(dc, object))
    {
    }
    ~CSelection() { ::SelectObject(dc, previous); }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    HDC dc;
    HGDIOBJ previous;
};

int TextLength(const std::wstring& text)
{
    return text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size());
}

double KeptScale(double scale)
{
    return std::isfinite(scale) ? std::clamp(scale, CGdiDC::kMinScale, CGdiDC::kMaxScale) : 1.0;
}

} // namespace

CGdiDC::CGdiDC()
    : m_hDC(::CreateCompatibleDC(nullptr))
{
}

CGdiDC::CGdiDC(CBitmap* target, double scale)
    : CGdiDC()
{
    m_dScale = KeptScale(scale);
    SelectObject(target);
}

CGdiDC::CGdiDC(HDC borrowed, RECT area, double scale)
    : m_hDC(borrowed)
    , m_bOwnsDC(false)
    , m_rcBorrowed(area)
    , m_dScale(KeptScale(scale))
{
}

CGdiDC::~CGdiDC()
{
    if (!m_hDC)
        return;
    if (m_hOriginalBitmap)
        ::SelectObject(m_hDC, m_hOriginalBitmap);
    if (m_bOwnsDC)
        CheckedDeleteDC(m_hDC, "a memory context");
}

std::unique_ptr<CDC> CGdiDC::CreateCompatibleDC()
{
    return std::make_unique<CGdiDC>();
}

CBitmap* CGdiDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_pBitmap;
    if (!m_bOwnsDC)
        return previous;
    m_pBitmap = bitmap;
    NoteBitmapSelected(previous, bitmap);
    HGDIOBJ handle = bitmap ? static_cast<HGDIOBJ>(bitmap->NativeHandle()) : nullptr;
    if (handle) {
        HGDIOBJ old = ::SelectObject(m_hDC, handle);
        if (!m_hOriginalBitmap)
            m_hOriginalBitmap = old;
    } else if (m_hOriginalBitmap) {
        ::SelectObject(m_hDC, m_hOriginalBitmap);
        m_hOriginalBitmap = nullptr;
    }
    return previous;
}

bool CGdiDC::ReadyToDraw()
{
    if (!m_bOwnsDC)
        return m_hDC != nullptr;
    if (!m_pBitmap || !m_pBitmap->MutablePixels())
        return false;
    // Copying a shared bitmap gave it pixels of its own: draw on those.
    if (::GetCurrentObject(m_hDC, OBJ_BITMAP) != m_pBitmap->NativeHandle())
        ::SelectObject(m_hDC, static_cast<HGDIOBJ>(m_pBitmap->NativeHandle()));
    return true;
}

void CGdiDC::Finish() const
{
    GdiFlush();
}

RECT CGdiDC::DrawableArea() const
{
    if (!m_bOwnsDC)
        return m_rcBorrowed;
    if (!m_pBitmap)
        return RECT {};
    if (!IsScaled())
        return RECT { 0, 0, m_pBitmap->Width(), m_pBitmap->Height() };
    return RECT { 0, 0, LogicalExtent(m_pBitmap->Width(), m_dScale),
        LogicalExtent(m_pBitmap->Height(), m_dScale) };
}

RECT CGdiDC::DeviceArea() const
{
    if (!m_bOwnsDC)
        return IsScaled() ? DeviceRect(m_rcBorrowed, m_dScale) : m_rcBorrowed;
    if (!m_pBitmap)
        return RECT {};
    return RECT { 0, 0, m_pBitmap->Width(), m_pBitmap->Height() };
}

bool CGdiDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop)
{
    auto* from = dynamic_cast<CGdiDC*>(source);
    // A memory context without a bitmap has nothing to copy.
    if (!from || (from->m_bOwnsDC && (!from->m_pBitmap || !from->m_pBitmap->NativeHandle())))
        return false;
    if (!ReadyToDraw())
        return false;
    BOOL ok = FALSE;
    if (from->m_dScale != m_dScale) {
        ok = BlitAcrossScales(CBlock { x, y, width, height, sx, sy }, *from, rop);
    } else if (!IsScaled()) {
        ok = ::BitBlt(m_hDC, x, y, width, height, from->m_hDC, sx, sy, rop);
    } else {
        // The same resolution on both sides: the block's device pixels, one for one.
        const int left = DeviceEdge(x, m_dScale);
        const int top = DeviceEdge(y, m_dScale);
        ok = ::BitBlt(m_hDC, left, top, DeviceEdge(x + width, m_dScale) - left,
            DeviceEdge(y + height, m_dScale) - top, from->m_hDC, DeviceEdge(sx, m_dScale),
            DeviceEdge(sy, m_dScale), rop);
    }
    Finish();
    return ok != FALSE;
}

bool CGdiDC::BlitAcrossScales(CBlock block, const CGdiDC& from, DWORD rop)
{
    // The source's pixels are read directly, which only a bitmap's can be.
    if (!from.m_pBitmap || !from.m_pBitmap->Pixels())
        return false;
    const RECT targetArea = DrawableArea();
    const RECT sourceArea = from.DrawableArea();
    if (!ClipBlock(&block, targetArea.right, targetArea.bottom, sourceArea.right, sourceArea.bottom))
        return true;
    const CBitmap& src = *from.m_pBitmap;
    const RECT target
        = DeviceRect(RECT { block.x, block.y, block.x + block.width, block.y + block.height }, m_dScale);
    if (from.m_dScale == 1.0 && src.GetScaling() == CBitmap::Scaling::Smooth) {
        // A picture: its copied part scaled smoothly once and kept, then copied one for one.
        const RECT region { block.sx, block.sy, block.sx + block.width, block.sy + block.height };
        if (std::shared_ptr<const CBitmap> scaled = CScaledPictures::Shared().Get(src, region, m_dScale)) {
            BlitBitmap(target, *scaled, 0, 0, rop);
            return true;
        }
    }
    // By pixels: the block drawn at the device's size into the scratch bitmap, which is then copied
    // with the raster operation, so GDI still combines the pixels.
    const RECT visible = Intersection(target, DeviceArea());
    if (IsEmptyRect(visible))
        return true;
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    if (!m_pScratch || m_pScratch->Width() < width || m_pScratch->Height() < height) {
        const int scratchWidth = std::max(width, m_pScratch ? m_pScratch->Width() : 0);
        const int scratchHeight = std::max(height, m_pScratch ? m_pScratch->Height() : 0);
        m_pScratch.reset();
        m_pScratch = std::make_unique<CBitmap>(scratchWidth, scratchHeight);
        if (m_pScratch->IsNull()) {
            m_pScratch.reset();
            return false;
        }
        // It belongs to the context, which may outlive the pass that first needed it.
        ObjectRules::KeepForRun(m_pScratch.get());
    }
    SourceColumns(&m_columns, visible.left, width, block.x, block.width, block.sx, src.Width(), m_dScale,
        from.m_dScale);
    SourceColumns(
        &m_rows, visible.top, height, block.y, block.height, block.sy, src.Height(), m_dScale, from.m_dScale);
    // The source may have drawing of its own still on its way to its pixels.
    GdiFlush();
    const std::uint32_t* in = src.Pixels();
    std::uint32_t* out = m_pScratch->MutablePixels();
    const int stride = m_pScratch->Width();
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = in + size_t(m_rows[size_t(row)]) * src.Width();
        std::uint32_t* to = out + size_t(row) * stride;
        for (int column = 0; column < width; ++column)
            to[column] = line[m_columns[size_t(column)]];
    }
    BlitBitmap(visible, *m_pScratch, 0, 0, rop);
    return true;
}

void CGdiDC::BlitBitmap(const RECT& target, const CBitmap& bitmap, int sx, int sy, DWORD rop)
{
    HDC memory = ::CreateCompatibleDC(m_hDC);
    const HGDIOBJ old = ::SelectObject(memory, static_cast<HGDIOBJ>(bitmap.NativeHandle()));
    ::BitBlt(m_hDC, target.left, target.top, target.right - target.left, target.bottom - target.top, memory,
        sx, sy, rop);
    ::SelectObject(memory, old);
    CheckedDeleteDC(memory, "the context of a scaled copy");
}

void CGdiDC::PrepareText()
{
    ::SetTextColor(m_hDC, m_crText);
    ::SetBkMode(m_hDC, m_nBkMode);
}

bool CGdiDC::TextOut(int x, int y, const CString& text)
{
    if (!ReadyToDraw())
        return false;
    PrepareText();
    const std::wstring wide = WideFromSjis(text);
    if (IsScaled())
        return TextOutScaled(x, y, wide);
    // The font is selected for this call only: the game deletes its fonts while the context lives,
    // and a font still selected into a DC cannot be deleted.
    CSelection font(m_hDC, TextFontHandle(m_pFont));
    const BOOL ok = ::TextOutW(m_hDC, x, y, wide.c_str(), TextLength(wide));
    Finish();
    return ok != FALSE;
}

int CGdiDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    // Measuring needs no bitmap.
    if (!(format & DT_CALCRECT) && !ReadyToDraw())
        return 0;
    PrepareText();
    const std::wstring wide = WideFromSjis(text);
    if (IsScaled())
        return DrawTextScaled(wide, rect, format);
    CSelection font(m_hDC, TextFontHandle(m_pFont));
    const RECT given = *rect;
    const int height = ::DrawTextW(m_hDC, wide.c_str(), TextLength(wide), rect, format);
    // Measuring moves only the bottom: the system also narrows a single line's rectangle to its
    // text, which the game never uses and the contract does not promise.
    if (format & DT_CALCRECT) {
        rect->left = given.left;
        rect->right = given.right;
    }
    Finish();
    return height;
}

bool CGdiDC::TextOutScaled(int x, int y, const std::wstring& text)
{
    CSelection font(m_hDC, TextFontAt(m_pFont, m_dScale).hFont);
    const BOOL ok
        = ::TextOutW(m_hDC, DeviceEdge(x, m_dScale), DeviceEdge(y, m_dScale), text.c_str(), TextLength(text));
    Finish();
    return ok != FALSE;
}

// The text is laid out by the system at the scaled size, in the device rectangle: measuring and
// drawing on one context break lines alike. The height goes back to logical pixels by lines, each
// as high as the font's own cell, so text below it stands where it stands at scale 1.
int CGdiDC::DrawTextScaled(const std::wstring& text, RECT* rect, UINT format)
{
    const CTextFont font = TextFontAt(m_pFont, m_dScale);
    CSelection selected(m_hDC, font.hFont);
    RECT device = DeviceRect(*rect, m_dScale);
    const int deviceHeight = ::DrawTextW(m_hDC, text.c_str(), TextLength(text), &device, format);
    int height = 0;
    if ((format & DT_SINGLELINE) || font.cellHeight <= 0) {
        height = static_cast<int>(std::lround(deviceHeight / m_dScale));
    } else {
        const int lines = (deviceHeight + font.cellHeight / 2) / font.cellHeight;
        height = lines * font.logicalCellHeight;
    }
    if (format & DT_CALCRECT)
        rect->bottom = rect->top + height;
    Finish();
    return height;
}

void CGdiDC::FillSolid(const RECT& rect, COLORREF colour)
{
    if (!ReadyToDraw())
        return;
    CGdiObject brush(CreateSolidBrush(colour));
    const RECT device = IsScaled() ? DeviceRect(rect, m_dScale) : rect;
    ::FillRect(m_hDC, &device, static_cast<HBRUSH>(brush.handle));
    Finish();
}

void CGdiDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (rect && brush)
        FillSolid(*rect, brush->Colour());
}

void CGdiDC::FrameRect(const RECT* rect, CBrush* brush)
{
    // Each side one scaled pixel wide, on the device edges a fill of the same rectangle reaches.
    if (IsScaled()) {
        CDC::FrameRect(rect, brush);
        return;
    }
    if (!rect || !brush || !ReadyToDraw())
        return;
    CGdiObject gdiBrush(CreateSolidBrush(brush->Colour()));
    ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(gdiBrush.handle));
    Finish();
}

void CGdiDC::LineTo(int x, int y)
{
    // A pen one device pixel wide would draw a hairline: the line is drawn by scaled pixels, as
    // on the software back end.
    if (IsScaled()) {
        CDC::LineTo(x, y);
        return;
    }
    const POINT from = m_ptCurrent;
    m_ptCurrent = POINT { x, y };
    if (!ReadyToDraw())
        return;
    // With no pen selected a context draws with the platform's default black pen.
    CGdiObject pen(CreatePen(PS_SOLID, 1, m_pPen ? m_pPen->Colour() : RGB(0, 0, 0)));
    CSelection selected(m_hDC, pen.handle);
    MoveToEx(m_hDC, from.x, from.y, nullptr);
    ::LineTo(m_hDC, x, y);
    Finish();
}

COLORREF CGdiDC::SetPixel(int x, int y, COLORREF colour)
{
    if (!ReadyToDraw())
        return CLR_INVALID;
    if (IsScaled()) {
        // A logical pixel covers one or more device pixels.
        const RECT area = DrawableArea();
        if (!PtInRect(&area, POINT { x, y }))
            return CLR_INVALID;
        FillSolid(RECT { x, y, x + 1, y + 1 }, colour);
        return colour & 0xFFFFFF;
    }
    const COLORREF set = ::SetPixel(m_hDC, x, y, colour);
    Finish();
    return set;
}

COLORREF CGdiDC::GetPixel(int x, int y) const
{
    if (m_bOwnsDC && (!m_pBitmap || !m_pBitmap->NativeHandle()))
        return CLR_INVALID;
    if (!IsScaled())
        return ::GetPixel(m_hDC, x, y);
    // A logical pixel shows the colour of the device pixel at its top-left corner.
    const RECT area = DrawableArea();
    if (!PtInRect(&area, POINT { x, y }))
        return CLR_INVALID;
    return ::GetPixel(m_hDC, DeviceEdge(x, m_dScale), DeviceEdge(y, m_dScale));
}

// Only text drawn glyph by glyph reaches this; GDI draws this context's own text itself.
void CGdiDC::DrawCoverage(
    int x, int y, int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
{
    if (!ReadyToDraw())
        return;
    const RECT visible = Intersection(RECT { x, y, x + width, y + height }, DeviceArea());
    for (int row = visible.top; row < visible.bottom; ++row) {
        for (int column = visible.left; column < visible.right; ++column) {
            const int alpha = coverage[(row - y) * pitch + (column - x)];
            if (alpha == 0)
                continue;
            const COLORREF under = ::GetPixel(m_hDC, column, row);
            auto mix = [&](int a, int b) { return (a * (255 - alpha) + b * alpha + 127) / 255; };
            ::SetPixel(m_hDC, column, row,
                RGB(mix(GetRValue(under), GetRValue(colour)), mix(GetGValue(under), GetGValue(colour)),
                    mix(GetBValue(under), GetBValue(colour))));
        }
    }
    Finish();
}
