#include "quiz/CQuestionView.h"

#include "canvas/Resources.h"
#include "canvas/WrappedText.h"

namespace {

constexpr int kCell = 16;
constexpr int kPictureWidth = 630;
constexpr int kPictureHeight = 460;
// The heart image has rows for six choices; a seventh gets a purple heart built from the mask.
constexpr int kSeventhRow = 7;
constexpr COLORREF kSeventhFill = RGB(176, 96, 224);
constexpr COLORREF kSeventhOutline = RGB(72, 0, 110);

bool IsMaskInk(const CBitmap& image, int x, int y)
{
    return (image.Pixels()[y * image.Width() + x] & 0xFF00) >= 0x8000;
}

// The coloured cell of the seventh heart: white outside the mask's heart, purple inside it, with a
// darker rim where the heart meets the background, like the image's own rows.
std::unique_ptr<CBitmap> SeventhHeartCell(const CBitmap& image, int column)
{
    auto cell = std::make_unique<CBitmap>(kCell, kCell);
    if (image.Width() < kCell * (column + 1) || image.Height() < kCell)
        return cell;
    std::uint32_t* pixels = cell->MutablePixels();
    const int x0 = column * kCell;
    auto inkAt = [&](int x, int y) {
        return x >= 0 && x < kCell && y >= 0 && y < kCell && IsMaskInk(image, x0 + x, y);
    };
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (!inkAt(x, y))
                continue;
            const bool rim = !inkAt(x - 1, y) || !inkAt(x + 1, y) || !inkAt(x, y - 1) || !inkAt(x, y + 1);
            pixels[y * kCell + x] = PixelFromColorref(rim ? kSeventhOutline : kSeventhFill);
        }
    }
    return cell;
}

} // namespace

void CQuestionView::DrawPicture(CDC* dc, unsigned index)
{
    if (index > 3)
        return;
    // A missing picture leaves the memory context empty, and the copy leaves the canvas as it was.
    auto memory = dc->CreateCompatibleDC();
    CBitmap* pOld = nullptr;
    if (m_hPicture[index])
        pOld = memory->SelectObject(m_hPicture[index].get());
    dc->BitBlt(0, 0, kPictureWidth, kPictureHeight, memory.get(), 0, 0, SRCCOPY);
    if (m_hPicture[index])
        memory->SelectObject(pOld);
}

void CQuestionView::DrawMark(CDC* dc, int x, int y, int row, unsigned frame)
{
    // Frames 0 to 5 turn the heart once and back to its face.
    static constexpr int kColumnOfFrame[] = { 0, 1, 2, 3, 4, 1 };
    if (frame > 5 || row < 0 || row > kSeventhRow)
        return;
    const int column = kColumnOfFrame[frame];
    auto image = LoadBitmapResource(IDB_HEARTS);
    if (!image)
        return;
    // The seventh heart's cell outlives the memory context's hold on it: a bitmap still selected
    // into a context cannot be deleted, and would leak on every pass.
    std::unique_ptr<CBitmap> cell;
    if (row == kSeventhRow)
        cell = SeventhHeartCell(*image, column);
    auto memory = dc->CreateCompatibleDC();
    CBitmap* pOld = memory->SelectObject(image.get());
    if (row == 0) {
        dc->BitBlt(x, y, kCell, kCell, memory.get(), 0, 0, SRCCOPY);
    } else {
        // OR with the mask whitens the heart's shape; AND with the colour cell then paints it.
        dc->BitBlt(x, y, kCell, kCell, memory.get(), kCell * column, 0, SRCPAINT);
        if (cell) {
            memory->SelectObject(cell.get());
            dc->BitBlt(x, y, kCell, kCell, memory.get(), 0, 0, SRCAND);
        } else {
            dc->BitBlt(x, y, kCell, kCell, memory.get(), kCell * column, kCell * row, SRCAND);
        }
    }
    memory->SelectObject(pOld);
}

void CQuestionView::DrawFrame(CDC* dc, RECT rect, COLORREF colour, int style)
{
    CBrush brush(colour);
    CPen pen(colour);
    CPen* pOldPen = dc->SelectObject(&pen);
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    if (style == FRAME_ROUNDED) {
        // Two pixels thick, with the outer corner pixels left out so the corners look rounded.
        dc->MoveTo(l + 2, t);
        dc->LineTo(r - 2, t);
        dc->MoveTo(l + 2, b - 1);
        dc->LineTo(r - 2, b - 1);
        dc->MoveTo(l, t + 1);
        dc->LineTo(l, b - 1);
        dc->MoveTo(r - 1, t + 1);
        dc->LineTo(r - 1, b - 1);
        const RECT inner { l + 1, t + 1, r - 1, b - 1 };
        dc->FrameRect(&inner, &brush);
    } else {
        dc->FrameRect(&rect, &brush);
    }
    dc->SelectObject(pOldPen);
}

int CQuestionView::DrawWrappedText(CDC* dc, const CString& text, int left, int top, int right)
{
    return ::DrawWrappedText(dc, text, left, top, right);
}

int CQuestionView::MeasureWrappedText(CDC* dc, const CString& text, int left, int top, int right)
{
    return ::MeasureWrappedText(dc, text, left, top, right);
}
