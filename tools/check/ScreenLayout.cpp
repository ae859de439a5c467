#include "tools/check/ScreenLayout.h"

#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/Types.h"
#include "canvas/WrappedText.h"
#include "canvas/raster/CRasterDC.h"
#include "content/CQuestion.h"

#include <algorithm>

namespace {

// The question screen's two fonts, made once as the game makes them.
struct CScreenFonts {
    CScreenFonts()
    {
        const CString face = ToSjis("ＭＳ ゴシック");
        m_bOk = m_large.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, face)
            && m_small.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, face);
    }
    CFont m_large;
    CFont m_small;
    bool m_bOk = false;
};

} // namespace

std::optional<std::vector<int>> ChoiceTextBottoms(const CQuestion& q)
{
    static CScreenFonts fonts;
    if (!fonts.m_bOk)
        return std::nullopt;
    CBitmap canvas(640, 480);
    CRasterDC dc(&canvas);
    // The same steps as the question screen: title, text, then the choices from y0 down.
    CFont* previous = dc.SelectObject(&fonts.m_large);
    const int h1 = MeasureWrappedText(&dc, q.m_strTitle, 20, 40, 590);
    const int h2 = MeasureWrappedText(&dc, q.m_strQuestion, 20, h1 + 56, 590);
    int y = std::max(220, h1 + h2 + 86);
    dc.SelectObject(&fonts.m_small);
    std::vector<int> bottoms;
    for (int i = 0; i <= q.m_nLastChoice && i < CQuestion::kMaxChoices; ++i) {
        const int h = MeasureWrappedText(&dc, q.m_strChoice[i], 50, y, 590);
        bottoms.push_back(y + h);
        y += h + 16;
    }
    dc.SelectObject(previous);
    return bottoms;
}
