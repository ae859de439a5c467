// Word-break layout and drawing of arbitrary Shift-JIS (lone lead bytes, invalid sequences) in a
// column of any width: no crash, and a measured height that matches the drawn one.
#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "canvas/raster/CRasterDC.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static CFont font;
    static bool created = font.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    (void)created;
    static CBitmap canvas(640, 480);

    const int left = data[0] % 64;
    const int right = left + data[1] % 200;
    const CString text(reinterpret_cast<const char*>(data + 2), size - 2);

    CRasterDC dc(&canvas);
    CFont* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int measured = MeasureWrappedText(&dc, text, left, 10, right);
    const int drawn = DrawWrappedText(&dc, text, left, 10, right);
    if (measured != drawn || measured < 0)
        std::abort();

    RECT single { 0, 0, 150, 40 };
    dc.DrawText(text, &single, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.TextOut(left, 300, text);
    dc.SelectObject(previous);
    return 0;
}
