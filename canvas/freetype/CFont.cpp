#include "canvas/CFont.h"

#include "canvas/ObjectRules.h"
#include "canvas/freetype/FaceFiles.h"
#include "canvas/freetype/FontImpl.h"

#include <atomic>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// One hinting mode and no embedded bitmaps, so a text renders the same on every machine with the
// same face: pictures of screens in the tests stay reproducible.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT;
constexpr int kDefaultHeight = 12;

// Never destroyed: a font held by a static object may be deleted after this file's statics are.
std::mutex& LibraryMutex()
{
    static auto* s_mutex = new std::mutex;
    return *s_mutex;
}

// Faces are opened and closed under LibraryMutex(); one library serves the whole process.
FT_Library Library()
{
    static FT_Library s_library = [] {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return static_cast<FT_Library>(nullptr);
        return library;
    }();
    return s_library;
}

// Ascent and descent of the face in font units, as the platform's text layout uses them: the
// OS/2 table's Windows metrics, else the horizontal header's.
void FaceExtent(FT_Face face, long* ascent, long* descent)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
        return;
    }
    *ascent = face->ascender;
    *descent = -face->descender;
    if (*ascent + *descent <= 0) {
        *ascent = face->units_per_EM * 4 / 5;
        *descent = face->units_per_EM - *ascent;
    }
}

} // namespace

std::uint64_t CFont::Impl::NextSerial()
{
    static std::atomic<std::uint64_t> s_serial { 0 };
    return ++s_serial;
}

CFont::Impl::~Impl()
{
    if (face) {
        std::lock_guard lock(LibraryMutex());
        FT_Done_Face(face);
    }
}

CFont::Impl::Glyph CFont::Impl::GetGlyph(char32_t c)
{
    if (c > 0xFFFF)
        c = 0xFFFD;
    std::unique_ptr<Page>& page = m_pages[c >> 8];
    if (!page) {
        page = std::make_unique<Page>();
        page->fill(-1);
    }
    std::int32_t& slot = (*page)[c & 0xFF];
    if (slot < 0) {
        slot = static_cast<std::int32_t>(m_glyphs.size());
        m_glyphs.push_back(Render(c));
    }
    return m_glyphs[static_cast<size_t>(slot)];
}

CFont::Impl::Glyph CFont::Impl::Render(char32_t c)
{
    ++renderedGlyphs;
    Glyph glyph;
    glyph.offset = static_cast<std::uint32_t>(m_coverage.size());
    // Control characters (line ends, tabs) take no room and show nothing.
    if (c < 0x20 || c == 0x7F)
        return glyph;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    FT_Pos advance = slot->advance.x;
    if (emboldenStrength > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The face has no bold design: thicken the strokes sideways only, so the glyph keeps its
        // height in the cell, and widen the advance by as much.
        FT_Outline_EmboldenXY(&slot->outline, emboldenStrength, 0);
        advance += emboldenStrength;
    }
    glyph.advance = static_cast<int>((advance + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    m_coverage.resize(m_coverage.size() + size_t(glyph.width) * glyph.height);
    unsigned char* out = m_coverage.data() + glyph.offset;
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(out + static_cast<size_t>(row) * glyph.width, in, static_cast<size_t>(glyph.width));
    }
    return glyph;
}

std::unique_ptr<CFont::Impl> CFont::Impl::Open(
    const std::string& path, int faceIndex, int nHeight, int nWeight, double scale)
{
    FT_Library library = Library();
    if (!library)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    {
        std::lock_guard lock(LibraryMutex());
        if (FT_New_Face(library, path.c_str(), faceIndex, &impl->face) != 0) {
            impl->face = nullptr;
            return nullptr;
        }
    }
    impl->path = path;
    impl->faceIndex = faceIndex;
    impl->requestedHeight = nHeight;
    impl->weight = nWeight;
    impl->scale = scale;
    FT_Face face = impl->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    long ascent = 0;
    long descent = 0;
    FaceExtent(face, &ascent, &descent);
    const double extent = static_cast<double>(ascent + descent);
    // A positive height is the cell (ascent plus descent), a negative one the em, as the
    // platform's font mapper reads them; 0 asks for a default size.
    double emPixels = 0;
    if (nHeight > 0) {
        impl->cellHeight = nHeight;
        emPixels = nHeight * face->units_per_EM / extent;
    } else {
        emPixels = nHeight < 0 ? -static_cast<double>(nHeight) : kDefaultHeight * face->units_per_EM / extent;
        impl->cellHeight = std::max(1, static_cast<int>(std::lround(emPixels * extent / face->units_per_EM)));
    }
    if (scale == 1.0) {
        impl->ascent = static_cast<int>(std::lround(impl->cellHeight * ascent / extent));
    } else {
        // The same font for a surface of a higher resolution: every size scaled, nothing rounded
        // before it is.
        emPixels *= scale;
        impl->ascent = static_cast<int>(std::lround(impl->cellHeight * scale * ascent / extent));
        impl->cellHeight = static_cast<int>(std::lround(impl->cellHeight * scale));
    }
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0)
        return nullptr;
    if (nWeight >= 600)
        impl->emboldenStrength = std::max<int>(64, static_cast<int>(std::lround(emPixels * 64 / 16)));
    return impl;
}

CFont::Impl* CFont::Impl::AtScale(double deviceScale)
{
    if (deviceScale == scale)
        return this;
    for (const std::unique_ptr<Impl>& scaled : m_scaled) {
        if (scaled->scale == deviceScale)
            return scaled.get();
    }
    std::unique_ptr<Impl> scaled = Open(path, faceIndex, requestedHeight, weight, deviceScale);
    if (!scaled)
        return nullptr;
    // A window seldom changes its scale; the glyphs of older scales are given back.
    if (m_scaled.size() >= kScalesKept)
        m_scaled.erase(m_scaled.begin());
    m_scaled.push_back(std::move(scaled));
    return m_scaled.back().get();
}

CFont::CFont() = default;
CFont::~CFont()
{
    DeleteObject();
}

bool CFont::CreateFont(int nHeight, int /*nWidth*/, int /*nEscapement*/, int /*nOrientation*/, int nWeight,
    unsigned char /*bItalic*/, unsigned char /*bUnderline*/, unsigned char /*cStrikeOut*/,
    unsigned char /*nCharSet*/, unsigned char /*nOutPrecision*/, unsigned char /*nClipPrecision*/,
    unsigned char /*nQuality*/, unsigned char /*nPitchAndFamily*/, const CString& faceSjis)
{
    DeleteObject();
    FaceFile file;
    {
        std::lock_guard lock(LibraryMutex());
        if (!ResolveFace(ToUtf8(faceSjis), &file))
            return false;
    }
    m_pImpl = Impl::Open(file.path, file.index, nHeight, nWeight, 1.0);
    if (!m_pImpl)
        return false;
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
