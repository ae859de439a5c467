/*
 * Shift-JIS conversions for the web build, all resting on the shared table: encoding goes through
 * Utf8ToSjis, decoding through CSjisDecoder, and validation walks the bytes against the table.
 */
#include "platform/Sjis.h"

#include "platform/posix/SjisDecoder.h"
#include "platform/web/SjisTable.h"
#include "platform/web/Utf8.h"

CString ToSjis(std::string_view utf8)
{
    return Utf8ToSjis(utf8, "?");
}

std::string ToUtf8(std::string_view sjis)
{
    std::string out;
    CSjisDecoder().Decode(out, sjis);
    return out;
}

bool IsValidSjis(std::string_view sjis, size_t* badOffset)
{
    const CSjisTable& table = SjisTable();
    for (size_t at = 0; at < sjis.size();) {
        const unsigned c = static_cast<unsigned char>(sjis[at]);
        bool valid = false;
        // A lead byte with no trail byte after it keeps length 1 and stays invalid, so the offset
        // reported is the lead's own.
        size_t length = 1;
        if (!IsLeadByte(static_cast<unsigned char>(c))) {
            valid = table.single[c] != CSjisTable::kInvalid;
        } else if (at + 1 < sjis.size() && IsSjisTrailByte(static_cast<unsigned char>(sjis[at + 1]))) {
            valid = table.pair[c << 8 | static_cast<unsigned char>(sjis[at + 1])] != CSjisTable::kInvalid;
            length = 2;
        }
        if (!valid) {
            if (badOffset)
                *badOffset = at;
            return false;
        }
        at += length;
    }
    return true;
}
