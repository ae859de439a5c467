#include "canvas/CFont.h"

#include "canvas/DeviceScale.h"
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

// A font of the request's kind at `height`. The screens and the printout are laid out for a line
// exactly as high as the font asked for, which the faces the game names give. A stand-in face whose
// cell rounds to a pixel more or less is asked again for a pixel less or more.
HFONT CreateFontOfHeight(const LOGFONTW& r, const std::wstring& face, int height, int* cell)
{
    auto create = [&](int h) {
        return CreateFontW(h, r.lfWidth, r.lfEscapement, r.lfOrientation, r.lfWeight, r.lfItalic,
            r.lfUnderline, r.lfStrikeOut, r.lfCharSet, r.lfOutPrecision, r.lfClipPrecision, r.lfQuality,
            r.lfPitchAndFamily, face.c_str());
    };
    HFONT font = create(height);
    if (!font)
        return nullptr;
    *cell = CellHeight(font);
    if (height > 0 && *cell != height) {
        if (HFONT other = create(height + (height - *cell))) {
            if (CellHeight(other) == height) {
                CheckedDeleteObject(font, "a font");
                font = other;
                *cell = height;
            } else {
                CheckedDeleteObject(other, "a font");
            }
        }
    }
    return font;
}

// Scales a font's height, a cell height (positive) or a character height (negative) alike.
int ScaledHeight(int height, double scale)
{
    return height < 0 ? -DeviceEdge(-height, scale) : DeviceEdge(height, scale);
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
    LOGFONTW request {};
    request.lfHeight = nHeight;
    request.lfWidth = nWidth;
    request.lfEscapement = nEscapement;
    request.lfOrientation = nOrientation;
    request.lfWeight = nWeight;
    request.lfItalic = bItalic;
    request.lfUnderline = bUnderline;
    request.lfStrikeOut = cStrikeOut;
    request.lfCharSet = nCharSet;
    request.lfOutPrecision = nOutPrecision;
    request.lfClipPrecision = nClipPrecision;
    request.lfQuality = nQuality;
    request.lfPitchAndFamily = nPitchAndFamily;
    const std::wstring face = WideFromSjis(faceSjis);
    int cell = 0;
    HFONT font = CreateFontOfHeight(request, face, nHeight, &cell);
    if (!font)
        return false;
    m_pImpl = std::make_unique<Impl>();
    m_pImpl->hFont = font;
    m_pImpl->cellHeight = cell;
    m_pImpl->serial = NextSerial();
    m_pImpl->request = request;
    m_pImpl->face = face;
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
    if (m_pImpl) {
        for (const Impl::CScaled& scaled : m_pImpl->scaled)
            CheckedDeleteObject(scaled.hFont, "a font made for a device scale");
    }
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

namespace {

CFont* TextFont(CFont* selected)
{
    if (selected && selected->IsCreated())
        return selected;
    // Never destroyed: contexts may draw during exit.
    static CFont* s_default = [] {
        auto* font = new CFont;
        font->CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
        ObjectRules::KeepForRun(font);
        return font;
    }();
    return s_default->IsCreated() ? s_default : nullptr;
}

// A font is drawn at one or two scales in a run (a move to a screen of another resolution); a few
// are kept, the oldest going first.
constexpr size_t kScaledFontsKept = 3;

} // namespace

HFONT TextFontHandle(CFont* selected)
{
    CFont* font = TextFont(selected);
    return font ? font->GetImpl()->hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

CTextFont TextFontAt(CFont* selected, double scale)
{
    CFont* font = TextFont(selected);
    if (!font)
        return CTextFont { static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), 0, 0 };
    CFont::Impl& impl = *font->GetImpl();
    if (scale == 1.0)
        return CTextFont { impl.hFont, impl.cellHeight, impl.cellHeight };
    for (const CFont::Impl::CScaled& scaled : impl.scaled) {
        if (scaled.scale == scale)
            return CTextFont { scaled.hFont, scaled.cellHeight, impl.cellHeight };
    }
    int cell = 0;
    HFONT made
        = CreateFontOfHeight(impl.request, impl.face, ScaledHeight(impl.request.lfHeight, scale), &cell);
    // Without a font of its own the text is still drawn, small, where it belongs.
    if (!made)
        return CTextFont { impl.hFont, impl.cellHeight, impl.cellHeight };
    if (impl.scaled.size() >= kScaledFontsKept) {
        CheckedDeleteObject(impl.scaled.front().hFont, "a font made for a device scale");
        impl.scaled.erase(impl.scaled.begin());
    }
    impl.scaled.push_back(CFont::Impl::CScaled { scale, made, cell });
    return CTextFont { made, cell, impl.cellHeight };
}
