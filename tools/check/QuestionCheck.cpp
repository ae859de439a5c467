/*
 * Checks the numbered question files for faults a writer can correct, returning findings that each
 * carry a file, a line (0 meaning the whole file) and a message. A file's raw bytes are tested
 * first for BOMs, UTF-8, line ends, control bytes and bytes outside code page 932. The scanned
 * lines are then split into sections at terminator lines and counted. Last, the game's own reader
 * loads the file while a CMessageCollector captures its messages, so the loaded fields can be
 * matched against the scanned lines.
 */
#include "tools/check/QuestionCheck.h"

#include "content/CQuestion.h"
#include "platform/Path.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "tools/check/QuestionLines.h"
#include "tools/check/ScreenLayout.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace {

using Line = CQuestionLine;
using Sections = CQuestionSections;

const std::string kTerminator = "\\";
const std::string kFullWidthBackslash = "\x81\x5F";

// True only when the bytes are well-formed UTF-8 and hold at least one multibyte sequence, so a
// file of plain ASCII is not flagged. n is the number of continuation bytes the lead byte
// announces; 9 marks a byte that cannot start a sequence.
bool IsValidUtf8WithMultibyte(const std::string& bytes)
{
    bool multibyte = false;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t n = c < 0x80      ? 0
            : (c & 0xE0) == 0xC0 ? 1
            : (c & 0xF0) == 0xE0 ? 2
            : (c & 0xF8) == 0xF0 ? 3
                                 : 9;
        // Leads 0xC0 and 0xC1 only begin overlong forms, and a sequence running past the end
        // fails. For C3 A9: n is 1, 0xC3 passes, 0 + 1 < 2, and A9 is a continuation byte, so the
        // result is true.
        if (n == 9 || (n == 1 && c < 0xC2) || i + n >= bytes.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        multibyte = multibyte || n > 0;
        i += n + 1;
    }
    return multibyte;
}

std::string Hex(unsigned char c)
{
    char buffer[8];
    // Two upper-case hex digits after 0x, such as 0x1A; the buffer holds that and its terminator.
    std::snprintf(buffer, sizeof buffer, "0x%02X", c);
    return buffer;
}

std::string Trimmed(const std::string& text)
{
    // Strips spaces and tabs from both ends; a line holding nothing else gives an empty string.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Collects the messages the reader shows, instead of showing them.
class CMessageCollector : public IMessageService {
public:
    // Swaps itself in as the message service for its lifetime and restores the saved services when
    // destroyed; copying is deleted so the restore happens once. It must exist before Load is
    // called for the messages to be caught.
    CMessageCollector()
        : m_saved(Services())
    {
        CServices services = m_saved;
        services.pMessages = this;
        SetServices(services);
    }
    ~CMessageCollector() override { SetServices(m_saved); }
    CMessageCollector(const CMessageCollector&) = delete;
    CMessageCollector& operator=(const CMessageCollector&) = delete;

    void ShowMessage(const std::string& textSjis, MessageIcon) override { m_messages.push_back(textSjis); }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    CServices m_saved;
    std::vector<std::string> m_messages;
};

class CFileChecker {
public:
    explicit CFileChecker(std::string path)
        : m_path(std::move(path))
    {
    }

    std::vector<CFinding> Run()
    {
        // An unreadable file is still handed to the game's reader, so the finding carries the
        // reader's own message.
        std::ifstream in(m_path, std::ios::binary);
        if (!in) {
            // The game's reader says why, in the words the player would see.
            CQuestion q;
            CMessageCollector messages;
            q.Load(m_path);
            std::string why;
            for (const std::string& message : messages.Messages())
                why += ": " + ToUtf8(message);
            Add(0, "読み込めません" + why);
            return Done();
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A UTF-16 BOM ends the check here; no line checks are run.
        if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) {
            Add(1, "UTF-16 の BOM があります (Shift-JIS で保存してください)");
            return Done();
        }
        const bool utf8Bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
        if (utf8Bom)
            Add(1, "UTF-8 の BOM (EF BB BF) があります (Shift-JIS で BOM なしにしてください)");
        // The UTF-8 test skips a BOM, as the first line's byte check skips its three bytes, so the
        // BOM is reported only once. m_utf8 then turns off the code page 932 check in CheckBytes.
        m_utf8 = IsValidUtf8WithMultibyte(utf8Bom ? bytes.substr(3) : bytes);
        if (m_utf8)
            Add(0, "UTF-8 で書かれているようです (Shift-JIS で保存してください)");

        const CQuestionScan scan = ScanQuestionLines(bytes);
        if (scan.bytesAfterEndMark)
            Add(scan.endMarkLine, "0x1A (ファイルの終わりの印) より後ろは読まれません");
        // Findings are sorted by line in Done, so this order only decides the order of findings
        // that share a line.
        CheckLineEnds(scan.lines);
        for (size_t i = 0; i < scan.lines.size(); ++i)
            CheckBytes(scan.lines[i], i == 0 && utf8Bom ? 3 : 0);
        const Sections sections = SplitQuestionSections(scan.lines);
        CheckStructure(scan.lines, sections);
        CheckLoaded(scan.lines, sections);
        return Done();
    }

private:
    void Add(int line, std::string message) { m_findings.push_back({ m_path, line, std::move(message) }); }

    std::vector<CFinding> Done()
    {
        std::stable_sort(m_findings.begin(), m_findings.end(),
            [](const CFinding& a, const CFinding& b) { return a.line < b.line; });
        return std::move(m_findings);
    }

    void CheckLineEnds(const std::vector<Line>& lines)
    {
        int count = 0;
        int first = 0;
        for (const Line& line : lines) {
            // count++ == 0 holds only for the first LF-only line, so a single finding names that
            // line and the total.
            if (line.lfOnly && count++ == 0)
                first = line.number;
        }
        if (count > 0) {
            Add(first,
                "改行が LF だけです (CR LF にしてください。LF だけの行は " + std::to_string(count) + " 行)");
        }
    }

    void CheckBytes(const Line& line, size_t skip)
    {
        const std::string text = line.text.substr(std::min(skip, line.text.size()));
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // Control bytes are never part of a double-byte character, so a plain scan is safe.
            if (c == '\r') {
                Add(line.number, "行の途中に CR があります (" + std::to_string(i + 1 + skip) + " バイト目)");
                break;
            }
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                Add(line.number,
                    "制御文字 " + Hex(c) + " があります (" + std::to_string(i + 1 + skip) + " バイト目)");
                break;
            }
        }
        size_t bad = 0;
        // bad is used as an index into text for the first byte IsValidSjis rejects.
        if (!m_utf8 && !IsValidSjis(text, &bad)) {
            Add(line.number,
                "コードページ 932 の文字でないバイト " + Hex(static_cast<unsigned char>(text[bad]))
                    + " があります (" + std::to_string(bad + 1 + skip) + " バイト目): " + ToUtf8(text));
        }
    }

    void CheckStructure(const std::vector<Line>& lines, const Sections& s)
    {
        const int lastLine = lines.empty() ? 1 : lines.back().number;
        const size_t found = s.terminatorLines.size();
        if (found < 5) {
            Add(lastLine,
                "ファイルが途中で終わっています (区切りの \\ が " + std::to_string(found)
                    + " 個しかありません。5 個必要です)");
        }
        // Lines meant as terminators that the reader takes as text.
        for (const std::vector<size_t>* part :
            { &s.heading, &s.question, &s.choices, &s.resultTitle, &s.intro }) {
            for (size_t i : *part) {
                const std::string& text = lines[i].text;
                if (Trimmed(text) == kTerminator)
                    Add(lines[i].number, "\\ の前後に空白があり、区切りになりません");
                else if (Trimmed(text) == kFullWidthBackslash)
                    Add(lines[i].number, "全角の ＼ は区切りになりません (半角の \\ だけの行にしてください)");
            }
        }
        // Choices are counted only once the third terminator closes their section, and results
        // only once all five are found.
        if (found < 3)
            return;
        const size_t choices = s.choices.size();
        if (choices == 0)
            Add(s.terminatorLines[2], "選択肢がありません");
        if (choices > static_cast<size_t>(CQuestion::kMaxChoices)) {
            // Index kMaxChoices is the first choice beyond the limit, so the finding lands on the
            // first extra choice line.
            Add(lines[s.choices[CQuestion::kMaxChoices]].number,
                "選択肢が8個以上あります (最大" + std::to_string(CQuestion::kMaxChoices) + "個)");
        }
        if (found < 5)
            return;
        // Blank lines at the very end are never read and harm nothing; editors like to add them.
        size_t results = s.results.size();
        // Trailing blank result lines are dropped, but never below the number of choices: with 3
        // choices and results a, b, c and a blank, results becomes 3; with results a and a blank,
        // it stays 2.
        while (results > choices && lines[s.results[results - 1]].text.empty())
            --results;
        const std::string counts
            = " (選択肢 " + std::to_string(choices) + " 個に結果 " + std::to_string(results) + " 行)";
        if (results < choices)
            Add(lastLine, "結果の行が足りません" + counts);
        if (results > choices)
            Add(lines[s.results[choices]].number, "結果の行が選択肢より多く、余りは読まれません" + counts);
        for (size_t i = 0; i < std::min(results, choices); ++i) {
            if (IsTerminator(lines[s.results[i]].text))
                Add(lines[s.results[i]].number, "結果が \\ だけです (区切りではなく結果として読まれます)");
        }
    }

    // Loads the file with the game's own reader and checks what it holds, placing each finding on
    // the line the scan found for it.
    void CheckLoaded(const std::vector<Line>& lines, const Sections& s)
    {
        CQuestion q;
        CMessageCollector messages;
        // Any reader message stops the comparison, since the loaded fields cannot then be matched
        // to lines.
        q.Load(m_path);
        for (const std::string& message : messages.Messages())
            Add(0, "読み込みエラー: " + ToUtf8(message));
        if (!messages.Messages().empty())
            return;

        const size_t found = s.terminatorLines.size();
        // An empty section is placed on its closing terminator's line, otherwise on its first
        // line; each check below runs only when that terminator exists.
        auto sectionLine = [&](const std::vector<size_t>& part, size_t terminator) {
            return part.empty() ? s.terminatorLines[terminator] : lines[part.front()].number;
        };
        if (found >= 1 && q.m_strTitle.empty())
            Add(sectionLine(s.heading, 0), "見出しが空です");
        if (found >= 2 && q.m_strQuestion.empty())
            Add(sectionLine(s.question, 1), "問題文が空です");
        if (found >= 4 && q.m_strResultTitle.empty())
            Add(sectionLine(s.resultTitle, 3), "診断の見出しが空です");

        const size_t kept = std::min(s.choices.size(), static_cast<size_t>(CQuestion::kMaxChoices));
        // The reader keeps at most kMaxChoices choices, and none unless two terminators were
        // found; with 3 choice lines m_nLastChoice must be 2. A different count would pair the
        // wrong lines in the comparison below, so it stops here.
        if (q.m_nLastChoice + 1 != static_cast<int>(found >= 2 ? kept : 0)) {
            Add(0, "読み込んだ選択肢の数が行の数と合いません");
            return;
        }
        CheckScreenFit(q, lines, s);
        for (int i = 0; i <= q.m_nLastChoice; ++i) {
            const size_t n = static_cast<size_t>(i);
            if (q.m_strChoice[i] != lines[s.choices[n]].text)
                Add(lines[s.choices[n]].number, "読み込んだ選択肢が行と合いません");
            else if (q.m_strChoice[i].empty())
                Add(lines[s.choices[n]].number, "選択肢が空です");
            // A result is compared only when its line exists; a missing one is already reported by
            // CheckStructure.
            if (n >= s.results.size())
                continue;
            if (q.m_strResult[i] != lines[s.results[n]].text)
                Add(lines[s.results[n]].number, "読み込んだ結果が行と合いません");
            else if (q.m_strResult[i].empty())
                Add(lines[s.results[n]].number, "結果が空です");
        }
    }

    // A tall title and text push the choices down; those below the panel may leave the window,
    // where no click reaches them.
    void CheckScreenFit(const CQuestion& q, const std::vector<Line>& lines, const Sections& s)
    {
        // With no bottoms from ChoiceTextBottoms no fit is judged; only the first choice whose
        // bottom passes kChoicePanelBottom is reported.
        const std::optional<std::vector<int>> bottoms = ChoiceTextBottoms(q);
        if (!bottoms)
            return;
        for (size_t i = 0; i < bottoms->size(); ++i) {
            if ((*bottoms)[i] > kChoicePanelBottom) {
                Add(lines[s.choices[i]].number,
                    "選択肢が画面の白い枠の下にはみ出します (下端 y=" + std::to_string((*bottoms)[i])
                        + "、枠は y=" + std::to_string(kChoicePanelBottom)
                        + " まで。見出し・問題文・選択肢を短くしてください)");
                return;
            }
        }
    }

    std::string m_path;
    std::vector<CFinding> m_findings;
    // Set in Run before CheckBytes reads it.
    bool m_utf8 = false;
};

} // namespace

std::vector<CFinding> CheckQuestionFile(const std::string& path)
{
    return CFileChecker(path).Run();
}

std::optional<CFinding> MissingQuestionFile(const std::string& path)
{
    // A failing stat is reported as a missing file; anything that is not a regular file, such as a
    // folder, as not a file.
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return CFinding { path, 0, "ファイルがありません" };
    if (!S_ISREG(st.st_mode))
        return CFinding { path, 0, "ファイルではありません" };
    return std::nullopt;
}

std::vector<CFinding> CheckQuestionFolder(const std::string& folder)
{
    std::vector<CFinding> findings;
    // Each numbered file from kFirstQuestionFile to kLastQuestionFile is visited; a missing one
    // gives its single finding and is not checked further.
    for (int n = kFirstQuestionFile; n <= kLastQuestionFile; ++n) {
        const std::string path = NumberedPath(folder, n, "txt");
        if (std::optional<CFinding> missing = MissingQuestionFile(path)) {
            findings.push_back(std::move(*missing));
            continue;
        }
        std::vector<CFinding> file = CheckQuestionFile(path);
        findings.insert(findings.end(), file.begin(), file.end());
    }
    return findings;
}

std::string FormatFinding(const CFinding& finding)
{
    // A line of 0 or less means the whole file and is written as file: message; otherwise the form
    // is file:line: message.
    if (finding.line <= 0)
        return finding.file + ": " + finding.message;
    return finding.file + ":" + std::to_string(finding.line) + ": " + finding.message;
}
