#pragma once

#include "canvas/ObjectRules.h"
#include "canvas/Types.h"
#include "platform/Sjis.h"

#include <memory>
#include <string>

class CBitmap;
class CFont;
class CPen;
class CBrush;

// The drawing contract every screen and report draws through: the canvas (CRasterDC), memory
// contexts that hold a bitmap for block copies, and the printer. Texts are Shift-JIS bytes.
//
// The geometry is GDI's: rectangles exclude their right and bottom edges, a line stops before its
// end point, block copies are clipped at both the source's and the destination's edges.
class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context that can hold a bitmap as the source of BitBlt.
    virtual std::unique_ptr<CDC> CreateCompatibleDC() = 0;

    // Each returns the object selected before; the caller selects it back before deleting its own.
    // A memory context starts with no bitmap; a block copy from it then copies nothing.
    virtual CBitmap* SelectObject(CBitmap* bitmap) = 0;
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);

    virtual bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) = 0;

    int SetBkMode(int mode);
    int GetBkMode() const { return m_nBkMode; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_crText; }

    // One line of text whose first character cell has its top-left corner at (x, y).
    virtual bool TextOut(int x, int y, const CString& text);
    // DT_WORDBREAK draws word-wrapped text from the rectangle's top-left; DT_CALCRECT | DT_WORDBREAK
    // only moves the bottom to fit; DT_CENTER | DT_VCENTER | DT_SINGLELINE centres one line. Returns
    // the height of the text in pixels. Unless a back end draws text itself, both draw glyph by glyph
    // through FillSolid and DrawCoverage.
    virtual int DrawText(const CString& text, RECT* rect, UINT format);

    virtual void FillRect(const RECT* rect, CBrush* brush);
    virtual void FrameRect(const RECT* rect, CBrush* brush);

    void MoveTo(int x, int y);
    // Draws with the selected pen from the current position up to, not including, (x, y).
    virtual void LineTo(int x, int y);
    POINT GetCurrentPosition() const { return m_ptCurrent; }

    virtual COLORREF SetPixel(int x, int y, COLORREF colour) = 0;
    // Colour at (x, y), or 0xFFFFFFFF outside the surface or where it cannot be read.
    virtual COLORREF GetPixel(int x, int y) const = 0;

    // Print jobs; a context that is no printer accepts them and does nothing.
    virtual int StartDoc(const CString& documentName);
    virtual int StartPage();
    virtual int EndPage();
    virtual int EndDoc();

    CFont* GetCurrentFont() const { return m_pFont; }
    CPen* GetCurrentPen() const { return m_pPen; }

private:
    // Draws laid-out text through the primitives below.
    friend struct CDCText;

protected:
    // Every back end tells the object rules which bitmap its context holds now.
    void NoteBitmapSelected(const CBitmap* previous, const CBitmap* bitmap);

    // Where drawing can show. Wrapped text outside it is measured but not laid out or drawn.
    // Unbounded unless the back end knows its surface.
    virtual RECT DrawableArea() const;
    // Device pixels per logical pixel of the surface: 1 unless the back end draws for a screen of a
    // higher resolution (the raster back end on a high-density screen). Text is then rendered at
    // the scaled size, on device pixels.
    virtual double DeviceScale() const { return 1.0; }

    // The primitives a back end provides; the operations above are built on them.
    virtual void FillSolid(const RECT& rect, COLORREF colour) = 0;
    // A glyph's coverage (0 to 255 per pixel, `pitch` bytes per row) blended in `colour` with its
    // top-left at (x, y), in device pixels (the logical ones at DeviceScale() 1).
    virtual void DrawCoverage(
        int x, int y, int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
        = 0;

    CFont* m_pFont = nullptr;
    CPen* m_pPen = nullptr;
    int m_nBkMode = OPAQUE;
    COLORREF m_crText = RGB(0, 0, 0);
    POINT m_ptCurrent {};
};

// A solid pen one pixel wide.
class CPen {
public:
    explicit CPen(COLORREF colour)
        : m_crColour(colour)
    {
        ObjectRules::Created(this, ObjectRules::Kind::Pen, "CPen::CPen");
    }
    ~CPen() { ObjectRules::Deleted(this, "CPen::~CPen"); }
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;
    COLORREF Colour() const { return m_crColour; }

private:
    COLORREF m_crColour;
};

// A solid brush.
class CBrush {
public:
    explicit CBrush(COLORREF colour)
        : m_crColour(colour)
    {
        ObjectRules::Created(this, ObjectRules::Kind::Brush, "CBrush::CBrush");
    }
    ~CBrush() { ObjectRules::Deleted(this, "CBrush::~CBrush"); }
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;
    COLORREF Colour() const { return m_crColour; }

private:
    COLORREF m_crColour;
};
