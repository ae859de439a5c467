#include "canvas/freetype/FaceFiles.h"

#include <fontconfig/fontconfig.h>
#include <map>

namespace {

bool CoversHiragana(FcPattern* match)
{
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch
        && FcCharSetHasChar(charset, 0x3042);
}

// Asks fontconfig for a family; `needKana` rejects a match without kana (a bare family name
// it does not know falls back to a Latin default face).
bool MatchFamily(const std::string& family, bool needKana, FaceFile* out)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
        && (!needKana || CoversHiragana(match));
    if (ok) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out->path = reinterpret_cast<const char*>(file);
        out->index = index;
    }
    FcPatternDestroy(match);
    return ok;
}

} // namespace

// Looked up once per name for the whole process.
bool ResolveFace(const std::string& faceUtf8, FaceFile* out)
{
    static std::map<std::string, FaceFile> s_resolved;
    auto it = s_resolved.find(faceUtf8);
    if (it != s_resolved.end()) {
        *out = it->second;
        return true;
    }
    bool ok = false;
    // The proportional faces have no fontconfig alias that leads to a Japanese proportional face.
    if (faceUtf8 == "ＭＳ Ｐゴシック" || faceUtf8 == "ＭＳ Ｐ明朝")
        ok = MatchFamily("IPAPGothic", true, out);
    if (!ok)
        ok = MatchFamily(faceUtf8, true, out) || MatchFamily("IPAGothic", true, out)
            || MatchFamily("IPAGothic", false, out);
    if (ok)
        s_resolved.emplace(faceUtf8, *out);
    return ok;
}
