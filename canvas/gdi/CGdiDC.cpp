#include "canvas/gdi/CGdiDC.h"

#include "canvas/RectMath.h"
#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/GdiFont.h"
#include "platform/win32/Wide.h"

#include <climits>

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

} // namespace

CGdiDC::CGdiDC()
    : m_hDC(::CreateCompatibleDC(nullptr))
{
}

CGdiDC::CGdiDC(CBitmap* target)
    : CGdiDC()
{
    SelectObject(target);
}

CGdiDC::CGdiDC(HDC borrowed, RECT area)
    : m_hDC(borrowed)
    , m_bOwnsDC(false)
    , m_rcBorrowed(area)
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
    const BOOL ok = ::BitBlt(m_hDC, x, y, width, height, from->m_hDC, sx, sy, rop);
    Finish();
    return ok != FALSE;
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
    // The font is selected for this call only: the game deletes its fonts while the context lives,
    // and a font still selected into a DC cannot be deleted.
    CSelection font(m_hDC, TextFontHandle(m_pFont));
    const std::wstring wide = WideFromSjis(text);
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
    CSelection font(m_hDC, TextFontHandle(m_pFont));
    const std::wstring wide = WideFromSjis(text);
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

void CGdiDC::FillSolid(const RECT& rect, COLORREF colour)
{
    if (!ReadyToDraw())
        return;
    CGdiObject brush(CreateSolidBrush(colour));
    ::FillRect(m_hDC, &rect, static_cast<HBRUSH>(brush.handle));
    Finish();
}

void CGdiDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (rect && brush)
        FillSolid(*rect, brush->Colour());
}

void CGdiDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !ReadyToDraw())
        return;
    CGdiObject gdiBrush(CreateSolidBrush(brush->Colour()));
    ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(gdiBrush.handle));
    Finish();
}

void CGdiDC::LineTo(int x, int y)
{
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
    const COLORREF set = ::SetPixel(m_hDC, x, y, colour);
    Finish();
    return set;
}

COLORREF CGdiDC::GetPixel(int x, int y) const
{
    if (m_bOwnsDC && (!m_pBitmap || !m_pBitmap->NativeHandle()))
        return CLR_INVALID;
    return ::GetPixel(m_hDC, x, y);
}

// Only text drawn glyph by glyph reaches this; GDI draws this context's own text itself.
void CGdiDC::DrawCoverage(
    int x, int y, int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
{
    if (!ReadyToDraw())
        return;
    const RECT visible = Intersection(RECT { x, y, x + width, y + height }, DrawableArea());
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
