/*
 * Decodes Shift-JIS to UTF-8 from SjisTable a piece at a time, keeping a lead byte that ends one
 * piece in m_nPendingLead until the next piece supplies its trail.
 */
#include "platform/posix/SjisDecoder.h"

#include "platform/Sjis.h"
#include "platform/web/SjisTable.h"
#include "platform/web/Utf8.h"

// The same rules as the Linux decoder, over the table the page's decoder filled.
void CSjisDecoder::Decode(std::string& out, std::string_view piece, bool last)
{
    const CSjisTable& table = SjisTable();
    // Each byte gives at most three UTF-8 bytes; the extra three cover a carried-over lead.
    out.reserve(out.size() + 3 * piece.size() + 3);
    size_t at = 0;
    if (m_nPendingLead >= 0 && !piece.empty()) {
        const unsigned trail = static_cast<unsigned char>(piece[0]);
        if (IsSjisTrailByte(trail)) {
            // For example, 82 ending one piece and A0 starting the next decode as 82 A0 would
            // within one piece.
            AppendUtf8(out, table.pair[static_cast<unsigned>(m_nPendingLead) << 8 | trail]);
            at = 1;
        } else {
            AppendUtf8(out, CSjisTable::kInvalid); // a lead byte without its trail loses only itself
        }
        m_nPendingLead = -1;
    }
    while (at < piece.size()) {
        const unsigned c = static_cast<unsigned char>(piece[at]);
        if (!IsLeadByte(static_cast<unsigned char>(c))) {
            AppendUtf8(out, table.single[c]);
            ++at;
        } else if (at + 1 == piece.size()) {
            m_nPendingLead = static_cast<int>(c);
            ++at;
        } else if (const unsigned trail = static_cast<unsigned char>(piece[at + 1]); IsSjisTrailByte(trail)) {
            AppendUtf8(out, table.pair[c << 8 | trail]);
            at += 2;
        } else {
            AppendUtf8(out, CSjisTable::kInvalid);
            ++at;
        }
    }
    if (last && m_nPendingLead >= 0) {
        AppendUtf8(out, CSjisTable::kInvalid);
        m_nPendingLead = -1;
    }
}
