#include "tools/check/StyleCheck.h"

#include "content/CQuestion.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "tools/check/QuestionLines.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

extern const char* const kHouseOrthographyTable;

namespace {

// A line of a question file, decoded.
struct TextLine {
    int number = 0;
    std::string text;
};

// What the style rules look at in one file.
struct FileText {
    std::string path;
    std::vector<TextLine> lines; // every line the reader reads as text, in file order
    std::vector<TextLine> intro;
    std::vector<TextLine> choices; // those the reader keeps
    std::vector<TextLine> results; // one per kept choice, as far as the file has them
};

constexpr std::string_view kIdeographicSpace = "\u3000";
// Marks that end a sentence, and closing marks that stay with the sentence they follow.
constexpr std::string_view kSentenceEnds[] = { "。", "！", "？", "!", "?" };
constexpr std::string_view kClosers[] = { "」", "』", "）", ")" };
// Marks taken off the end of a choice before it is looked for in its result.
constexpr std::string_view kChoiceTrailers[] = { "。", "、", "！", "？", "!", "?", "…", "．", "." };

size_t CharCount(std::string_view utf8)
{
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view TrimmedLeft(std::string_view text)
{
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kIdeographicSpace))
            text.remove_prefix(kIdeographicSpace.size());
        else
            return text;
    }
}

std::string_view TrimmedRight(std::string_view text)
{
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with(kIdeographicSpace))
            text.remove_suffix(kIdeographicSpace.size());
        else
            return text;
    }
}

template <size_t N>
std::optional<size_t> MarkAt(std::string_view text, size_t at, const std::string_view (&marks)[N])
{
    for (std::string_view mark : marks) {
        if (text.substr(at).starts_with(mark))
            return mark.size();
    }
    return std::nullopt;
}

template <size_t N>
std::string_view WithoutTrailing(std::string_view text, const std::string_view (&marks)[N])
{
    for (bool again = true; again;) {
        again = false;
        for (std::string_view mark : marks) {
            if (text.ends_with(mark)) {
                text.remove_suffix(mark.size());
                again = true;
            }
        }
    }
    return text;
}

std::vector<std::string> SplitList(std::string_view cell)
{
    std::vector<std::string> items;
    while (!cell.empty()) {
        const size_t comma = cell.find(',');
        const std::string_view item = TrimmedRight(TrimmedLeft(cell.substr(0, comma)));
        if (!item.empty())
            items.emplace_back(item);
        cell = comma == std::string_view::npos ? std::string_view() : cell.substr(comma + 1);
    }
    return items;
}

std::string Quoted(const std::string& text)
{
    return "「" + text + "」";
}

// "「じゅうぶん」か「10分」"
std::string Alternatives(const std::vector<std::string>& forms)
{
    std::string text;
    for (const std::string& form : forms)
        text += (text.empty() ? "" : "か") + Quoted(form);
    return text;
}

std::string Location(const std::string& path, int line)
{
    return path + ":" + std::to_string(line);
}

std::optional<FileText> ReadFileText(const std::string& path, std::vector<CFinding>& findings)
{
    if (std::optional<CFinding> missing = MissingQuestionFile(path)) {
        findings.push_back(std::move(*missing));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        findings.push_back({ path, 0, "読み込めません" });
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CQuestionScan scan = ScanQuestionLines(bytes);
    const CQuestionSections sections = SplitQuestionSections(scan.lines);
    FileText file;
    file.path = path;
    auto decoded = [&](size_t index) {
        return TextLine { scan.lines[index].number, ToUtf8(scan.lines[index].text) };
    };
    for (const std::vector<size_t>* part : { &sections.heading, &sections.question, &sections.choices,
             &sections.resultTitle, &sections.intro }) {
        for (size_t index : *part)
            file.lines.push_back(decoded(index));
    }
    for (size_t index : sections.intro)
        file.intro.push_back(decoded(index));
    const size_t kept = std::min(sections.choices.size(), static_cast<size_t>(CQuestion::kMaxChoices));
    for (size_t i = 0; i < kept; ++i)
        file.choices.push_back(decoded(sections.choices[i]));
    // Only a complete file has results; the reader reads one line per kept choice.
    if (sections.terminatorLines.size() == 5) {
        for (size_t i = 0; i < std::min(kept, sections.results.size()); ++i) {
            file.results.push_back(decoded(sections.results[i]));
            file.lines.push_back(file.results.back());
        }
    }
    return file;
}

// What to write instead of the excluded form `k`: the preferred form in the same place when the row
// pairs them (as many of each), otherwise every preferred form.
std::vector<std::string> Replacements(const COrthographyEntry& entry, size_t k)
{
    if (entry.preferred.size() == entry.excluded.size())
        return { entry.preferred[k] };
    return entry.preferred;
}

// The first place of one form of a word of the table in a file. The preferred forms share one key,
// the empty one, since the meaning decides between them.
struct FormSeen {
    std::string key;
    std::string shown;
    int line = 0;
};

void Seen(std::vector<FormSeen>& seen, const std::string& key, const std::string& shown, int line)
{
    if (std::none_of(seen.begin(), seen.end(), [&](const FormSeen& form) { return form.key == key; }))
        seen.push_back({ key, shown, line });
}

class COrthographyCheck {
public:
    COrthographyCheck(const COrthographyTable& table, std::vector<CFinding>& findings)
        : m_table(table)
        , m_findings(findings)
    {
    }

    void Run(const FileText& file)
    {
        std::vector<std::vector<FormSeen>> seen(m_table.size());
        for (const TextLine& line : file.lines) {
            for (size_t e = 0; e < m_table.size(); ++e)
                CheckLine(file.path, line, m_table[e], seen[e]);
        }
        // Lines come in file order, so the forms are in the order they first appear.
        for (const std::vector<FormSeen>& forms : seen) {
            if (forms.size() < 2)
                continue;
            std::string list;
            for (const FormSeen& form : forms)
                list += (list.empty() ? "" : "、") + Quoted(form.shown) + "(" + std::to_string(form.line)
                    + " 行目)";
            m_findings.push_back({ file.path, forms[1].line, "同じ言葉を違う形で書いています: " + list });
        }
    }

private:
    void CheckLine(const std::string& path, const TextLine& line, const COrthographyEntry& entry,
        std::vector<FormSeen>& seen)
    {
        // An excluded form inside an exception ("一番" in "一番星") is part of another word.
        std::vector<std::pair<size_t, size_t>> covered;
        for (const std::string& word : entry.exceptions) {
            for (size_t at = line.text.find(word); at != std::string::npos; at = line.text.find(word, at + 1))
                covered.emplace_back(at, at + word.size());
        }
        auto isCovered = [&](size_t at, size_t size) {
            return std::any_of(covered.begin(), covered.end(),
                [&](const auto& range) { return range.first <= at && at + size <= range.second; });
        };
        for (size_t k = 0; k < entry.excluded.size(); ++k) {
            const std::string& form = entry.excluded[k];
            bool found = false;
            for (size_t at = line.text.find(form); at != std::string::npos && !found;
                 at = line.text.find(form, at + 1))
                found = !isCovered(at, form.size());
            if (!found)
                continue;
            std::string message
                = Quoted(form) + "は使わない表記です: " + Alternatives(Replacements(entry, k)) + "と書きます";
            if (!entry.note.empty())
                message += " (" + entry.note + ")";
            m_findings.push_back({ path, line.number, std::move(message) });
            Seen(seen, form, form, line.number);
        }
        for (const std::string& form : entry.preferred) {
            if (line.text.find(form) != std::string::npos) {
                Seen(seen, {}, form, line.number);
                break;
            }
        }
    }

    const COrthographyTable& m_table;
    std::vector<CFinding>& m_findings;
};

// A hiragana (a particle, as in 腰を) or a mark after a word shows that the word ends there.
bool EndsWordAt(std::string_view text)
{
    if (text.empty() || text.starts_with("、") || text.starts_with("。"))
        return true;
    // U+3041 to U+309F: E3 81 81 to E3 82 9F.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    return text.size() >= 3 && byte(0) == 0xE3
        && ((byte(1) == 0x81 && byte(2) >= 0x81) || (byte(1) == 0x82 && byte(2) <= 0x9F));
}

// True when the result repeats `needle` as the choice has it: anywhere for a needle long enough to
// be more than a word, and otherwise as the word the result starts with.
bool Repeats(std::string_view result, std::string_view needle)
{
    if (needle.empty())
        return false;
    if (CharCount(needle) >= static_cast<size_t>(kMinRestatedChoiceLength))
        return result.find(needle) != std::string_view::npos;
    result = TrimmedLeft(result);
    return result.starts_with(needle) && EndsWordAt(result.substr(needle.size()));
}

void CheckRestatements(const FileText& file, std::vector<CFinding>& findings)
{
    for (size_t i = 0; i < file.results.size(); ++i) {
        const TextLine& choice = file.choices[i];
        const std::string_view text
            = WithoutTrailing(TrimmedRight(TrimmedLeft(choice.text)), kChoiceTrailers);
        std::string_view unquoted = text;
        if (unquoted.starts_with("「") && unquoted.ends_with("」")) {
            unquoted = unquoted.substr(std::string_view("「").size());
            unquoted.remove_suffix(std::string_view("」").size());
            if (unquoted.find("「") != std::string_view::npos)
                unquoted = text;
        }
        if (Repeats(file.results[i].text, text) || Repeats(file.results[i].text, unquoted)) {
            findings.push_back({ file.path, file.results[i].number,
                "結果が選択肢 (" + std::to_string(choice.number)
                    + " 行目) をそのまま繰り返しています: " + choice.text });
        }
    }
}

struct Sentence {
    std::string text;
    int line = 0;
};

// Cuts a text of one or more lines into sentences: each runs to 。！？ and takes the closing marks
// that follow. Each sentence carries the line it starts on.
std::vector<Sentence> SplitSentences(const std::vector<TextLine>& lines)
{
    std::string text;
    std::vector<std::pair<size_t, int>> starts; // offset in `text` where each line begins
    for (const TextLine& line : lines) {
        starts.emplace_back(text.size(), line.number);
        text += line.text;
    }
    auto lineAt = [&](size_t offset) {
        int number = 0;
        for (const auto& [start, line] : starts) {
            if (start <= offset)
                number = line;
        }
        return number;
    };
    std::vector<Sentence> sentences;
    size_t begin = 0;
    auto add = [&](size_t end) {
        std::string_view sentence = std::string_view(text).substr(begin, end - begin);
        const size_t skipped = sentence.size() - TrimmedLeft(sentence).size();
        sentence = TrimmedRight(TrimmedLeft(sentence));
        if (!sentence.empty())
            sentences.push_back({ std::string(sentence), lineAt(begin + skipped) });
        begin = end;
    };
    for (size_t i = 0; i < text.size();) {
        std::optional<size_t> mark = MarkAt(text, i, kSentenceEnds);
        if (!mark) {
            ++i;
            continue;
        }
        i += *mark;
        for (std::optional<size_t> more;
             (more = MarkAt(text, i, kSentenceEnds)) || (more = MarkAt(text, i, kClosers));)
            i += *more;
        add(i);
    }
    add(text.size());
    return sentences;
}

size_t SentenceLength(std::string_view sentence)
{
    std::string_view body = sentence;
    for (bool again = true; again;) {
        const size_t before = body.size();
        body = WithoutTrailing(WithoutTrailing(body, kSentenceEnds), kClosers);
        again = body.size() != before;
    }
    return CharCount(body);
}

class CRepeatedSentenceCheck {
public:
    void Run(const FileText& file, std::vector<CFinding>& findings)
    {
        std::vector<std::vector<TextLine>> texts { file.intro };
        for (const TextLine& result : file.results)
            texts.push_back({ result });
        for (const std::vector<TextLine>& text : texts) {
            for (const Sentence& sentence : SplitSentences(text)) {
                if (SentenceLength(sentence.text) < static_cast<size_t>(kMinRepeatedSentenceLength))
                    continue;
                const auto [first, isNew] = m_seen.try_emplace(sentence.text, file.path, sentence.line);
                if (isNew)
                    continue;
                findings.push_back({ file.path, sentence.line,
                    "同じ文が " + Location(first->second.first, first->second.second)
                        + " にもあります: " + sentence.text });
            }
        }
    }

private:
    std::map<std::string, std::pair<std::string, int>> m_seen;
};

} // namespace

COrthographyTable ParseOrthographyTable(std::string_view text, std::vector<std::string>* errors)
{
    COrthographyTable table;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (errors)
            errors->push_back("表記表 " + std::to_string(number) + " 行目: " + why);
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (TrimmedLeft(line).empty() || line.starts_with('#'))
            continue;
        std::vector<std::string_view> cells;
        for (size_t tab; (tab = line.find('\t')) != std::string_view::npos; line = line.substr(tab + 1))
            cells.push_back(line.substr(0, tab));
        cells.push_back(line);
        if (cells.size() < 2 || cells.size() > 4) {
            fail("列はタブで区切って 2 から 4 個です (" + std::to_string(cells.size()) + " 個あります)");
            continue;
        }
        if (std::any_of(cells.begin(), cells.end(),
                [](std::string_view cell) { return cell.find('|') != cell.npos; })) {
            fail("| は表の区切りと紛れるので使えません");
            continue;
        }
        COrthographyEntry entry;
        entry.preferred = SplitList(cells[0]);
        entry.excluded = SplitList(cells[1]);
        if (cells.size() > 2)
            entry.exceptions = SplitList(cells[2]);
        if (cells.size() > 3)
            entry.note = std::string(TrimmedRight(TrimmedLeft(cells[3])));
        if (entry.preferred.empty() || entry.excluded.empty()) {
            fail("使う形と使わない形が要ります");
            continue;
        }
        const auto clash = std::find_first_of(
            entry.excluded.begin(), entry.excluded.end(), entry.preferred.begin(), entry.preferred.end());
        if (clash != entry.excluded.end()) {
            fail(Quoted(*clash) + "が使う形と使わない形の両方にあります");
            continue;
        }
        const auto idle
            = std::find_if(entry.exceptions.begin(), entry.exceptions.end(), [&](const std::string& word) {
                  return std::none_of(entry.excluded.begin(), entry.excluded.end(),
                      [&](const std::string& form) { return word.find(form) != std::string::npos; });
              });
        if (idle != entry.exceptions.end()) {
            fail("例外" + Quoted(*idle) + "に使わない形が入っていません");
            continue;
        }
        table.push_back(std::move(entry));
    }
    return table;
}

std::string_view HouseOrthographyTableText()
{
    return kHouseOrthographyTable;
}

const COrthographyTable& HouseOrthographyTable()
{
    static const COrthographyTable table = ParseOrthographyTable(HouseOrthographyTableText());
    return table;
}

std::string RenderOrthographyTable(const COrthographyTable& table)
{
    auto cell = [](const std::vector<std::string>& forms) {
        std::string text;
        for (const std::string& form : forms)
            text += (text.empty() ? "" : "、") + form;
        return text;
    };
    std::string text = "| 使う形 | 使わない形 | 例外 (そのままの語) | 注 |\n|---|---|---|---|\n";
    for (const COrthographyEntry& entry : table) {
        text += "| " + cell(entry.preferred) + " | " + cell(entry.excluded) + " | " + cell(entry.exceptions)
            + " | " + entry.note + " |\n";
    }
    return text;
}

std::vector<CFinding> CheckStyle(const std::vector<std::string>& paths, const COrthographyTable& table)
{
    std::vector<CFinding> all;
    CRepeatedSentenceCheck repeated;
    for (const std::string& path : paths) {
        std::vector<CFinding> findings;
        if (std::optional<FileText> file = ReadFileText(path, findings)) {
            COrthographyCheck(table, findings).Run(*file);
            CheckRestatements(*file, findings);
            repeated.Run(*file, findings);
        }
        std::stable_sort(findings.begin(), findings.end(),
            [](const CFinding& a, const CFinding& b) { return a.line < b.line; });
        all.insert(all.end(), findings.begin(), findings.end());
    }
    return all;
}

std::vector<CFinding> CheckStyleFolder(const std::string& folder)
{
    std::vector<std::string> paths;
    for (int n = kFirstQuestionFile; n <= kLastQuestionFile; ++n)
        paths.push_back(NumberedPath(folder, n, "txt"));
    return CheckStyle(paths, HouseOrthographyTable());
}
