#include "canvas/CFont.h"

#include "canvas/ObjectRules.h"
#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/GdiFont.h"
#include "platform/win32/Wide.h"

#include <atomic>

namespace {

std::uint64_t NextSerial()
{
    static std::atomic<std::uint64_t> s_next { 1 };
    return s_next++;
}

// The cell height of a font: the height of one line of its text.
int CellHeight(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    const BOOL ok = GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    CheckedDeleteDC(dc, "the context that measured a font");
    return ok ? static_cast<int>(metrics.tmHeight) : 0;
}

} // namespace

CFont::CFont() = default;

CFont::~CFont()
{
    DeleteObject();
}

bool CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
    unsigned char bItalic, unsigned char bUnderline, unsigned char cStrikeOut, unsigned char nCharSet,
    unsigned char nOutPrecision, unsigned char nClipPrecision, unsigned char nQuality,
    unsigned char nPitchAndFamily, const CString& faceSjis)
{
    DeleteObject();
    const std::wstring face = WideFromSjis(faceSjis);
    auto create = [&](int height) {
        return CreateFontW(height, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
            cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, face.c_str());
    };
    HFONT font = create(nHeight);
    if (!font)
        return false;
    // The screens and the printout are laid out for a line exactly as high as the font asked for,
    // which the faces the game names give. A stand-in face whose cell rounds to a pixel more or
    // less is asked again for a pixel less or more.
    int cell = CellHeight(font);
    if (nHeight > 0 && cell != nHeight) {
        if (HFONT other = create(nHeight + (nHeight - cell))) {
            if (CellHeight(other) == nHeight) {
                CheckedDeleteObject(font, "a font");
                font = other;
                cell = nHeight;
            } else {
                CheckedDeleteObject(other, "a font");
            }
        }
    }
    m_pImpl = std::make_unique<Impl>();
    m_pImpl->hFont = font;
    m_pImpl->cellHeight = cell;
    m_pImpl->serial = NextSerial();
    ObjectRules::Created(this, ObjectRules::Kind::Font, "CreateFont");
    return true;
}

bool CFont::CreateFont(int nHeight, int nWeight, int nCharSet, const CString& faceSjis)
{
    return CreateFont(
        nHeight, 0, 0, 0, nWeight, 0, 0, 0, static_cast<unsigned char>(nCharSet), 0, 0, 0, 0, faceSjis);
}

void CFont::DeleteObject()
{
    if (m_pImpl)
        ObjectRules::Deleted(this, "CFont::DeleteObject");
    if (m_pImpl && m_pImpl->hFont)
        CheckedDeleteObject(m_pImpl->hFont, "a font");
    m_pImpl.reset();
}

bool CFont::IsCreated() const
{
    return m_pImpl != nullptr;
}

int CFont::Height() const
{
    return m_pImpl ? m_pImpl->cellHeight : 0;
}

HFONT TextFontHandle(CFont* selected)
{
    if (selected && selected->IsCreated())
        return selected->GetImpl()->hFont;
    // Never destroyed: contexts may draw during exit.
    static CFont* s_default = [] {
        auto* font = new CFont;
        font->CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
        ObjectRules::KeepForRun(font);
        return font;
    }();
    return s_default->IsCreated() ? s_default->GetImpl()->hFont
                                  : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
