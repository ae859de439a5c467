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
    std::vector<TextLine> diagnosis;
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
    for (size_t index : sections.resultTitle)
        file.diagnosis.push_back(decoded(index));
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

// Japanese text as code points, to cut and compare runs of characters.
std::u32string CodePoints(std::string_view utf8)
{
    std::u32string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const size_t size = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = size == 1 ? byte : size == 2 ? byte & 0x1F : size == 3 ? byte & 0x0F : byte & 0x07;
        for (size_t k = 1; k < size && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(c);
        i += size;
    }
    return text;
}

std::string Utf8(std::u32string_view text)
{
    std::string utf8;
    for (char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Kanji, katakana and digits carry what a phrase is about; hiragana and marks are mostly its
// grammar (particles, endings), which any two texts share without repeating each other.
bool IsContent(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || c == U'々' || c == U'〆' || (c >= 0x30A1 && c <= 0x30FA)
        || c == U'ー' || (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

size_t ContentCount(std::u32string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), IsContent));
}

std::u32string_view WithoutLeadingGrammar(std::u32string_view text)
{
    while (!text.empty() && !IsContent(text.front()))
        text.remove_prefix(1);
    return text;
}

// The run without the kana and marks at either end: 「のスイッチを入れ」 -> 「スイッチを入」.
std::u32string_view Core(std::u32string_view text)
{
    text = WithoutLeadingGrammar(text);
    while (!text.empty() && !IsContent(text.back()))
        text.remove_suffix(1);
    return text;
}

// Every run of at least `minLength` characters that two texts have in common and that cannot grow
// on either side, longest first, each once.
std::vector<std::u32string> CommonRuns(std::u32string_view a, std::u32string_view b, size_t minLength)
{
    // length[i][j]: how many characters before a[i] and b[j], these included, are the same.
    std::vector<std::vector<size_t>> length(a.size(), std::vector<size_t>(b.size(), 0));
    std::vector<std::u32string> runs;
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            if (a[i] == b[j])
                length[i][j] = (i > 0 && j > 0 ? length[i - 1][j - 1] : 0) + 1;
        }
    }
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            const size_t n = length[i][j];
            const bool grows = i + 1 < a.size() && j + 1 < b.size() && a[i + 1] == b[j + 1];
            if (n >= minLength && !grows)
                runs.emplace_back(a.substr(i + 1 - n, n));
        }
    }
    std::sort(runs.begin(), runs.end(), [](const std::u32string& x, const std::u32string& y) {
        return x.size() != y.size() ? x.size() > y.size() : x < y;
    });
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    return runs;
}

// Marks that end a clause: a shared phrase never runs across them.
constexpr std::u32string_view kClauseMarks = U"、。，．,.！？!?…・「」『』（）()\u3000 \t";

std::vector<std::u32string> Clauses(std::string_view utf8)
{
    std::vector<std::u32string> clauses(1);
    for (char32_t c : CodePoints(utf8)) {
        if (kClauseMarks.find(c) == std::u32string_view::npos)
            clauses.back().push_back(c);
        else if (!clauses.back().empty())
            clauses.emplace_back();
    }
    if (clauses.back().empty())
        clauses.pop_back();
    return clauses;
}

// The ways a lead says what the answer shows: 「…が映ります」「…がはっきり出ます」.
constexpr std::string_view kShowingEndings[] = { "映ります", "映っています", "映し出します", "出ます",
    "出ています", "表れます", "表れています", "現れます", "わかります", "見えます", "見えてきます",
    "にじみます", "顔を出します", "のぞきます", "残っています", "浮かびます", "浮かび上がります" };
// Between the subject's が and the ending there may stand an adverb (ふと、そのまま、はっきり).
constexpr size_t kMaxAdverbLength = 6;

// True when the sentence ends by naming what shows as its subject: 「〜には、Yが映ります。」. A
// sentence in which the symbol itself acts (「夢に出てくる人は、…代わりに現れます。」) is no formula.
bool SaysWhatShows(std::string_view sentence)
{
    std::string_view body = WithoutTrailing(WithoutTrailing(sentence, kClosers), kSentenceEnds);
    for (std::string_view ending : kShowingEndings) {
        if (!body.ends_with(ending))
            continue;
        const std::string_view before = body.substr(0, body.size() - ending.size());
        const size_t subject = before.rfind("が");
        if (subject == std::string_view::npos)
            continue;
        std::string_view between = before.substr(subject + std::string_view("が").size());
        if (between.starts_with("、"))
            between.remove_prefix(std::string_view("、").size());
        if (between.find("、") == std::string_view::npos && CharCount(between) <= kMaxAdverbLength)
            return true;
    }
    return false;
}

// A line of a file that takes a form the pool rations.
struct Instance {
    size_t file;
    int line;
    std::string text;
};

// When more instances than `cap` stand in the pool, every one is reported: which of them to rewrite
// is the writer's choice, not the file order's.
void ReportBeyondCap(const std::vector<FileText>& files, const std::vector<Instance>& instances, int cap,
    const std::string& what, std::vector<std::vector<CFinding>>& findings)
{
    if (instances.size() <= static_cast<size_t>(cap))
        return;
    for (const Instance& instance : instances) {
        findings[instance.file].push_back({ files[instance.file].path, instance.line,
            what + " (プールに " + std::to_string(instances.size()) + " 個あります。" + std::to_string(cap)
                + " 個までにしてください): " + instance.text });
    }
}

void CheckLeadFormula(const std::vector<FileText>& files, std::vector<std::vector<CFinding>>& findings)
{
    std::vector<Instance> formulas;
    for (size_t f = 0; f < files.size(); ++f) {
        for (const Sentence& sentence : SplitSentences(files[f].intro)) {
            if (SaysWhatShows(sentence.text)) {
                formulas.push_back({ f, sentence.line, sentence.text });
                break;
            }
        }
    }
    ReportBeyondCap(files, formulas, kMaxFormulaLeads, "前置きが「〜には、〜が映ります」の型です", findings);
}

void CheckHeadingEndings(const std::vector<FileText>& files, std::vector<std::vector<CFinding>>& findings)
{
    std::vector<Instance> howTo, copingWith;
    for (size_t f = 0; f < files.size(); ++f) {
        if (files[f].diagnosis.empty())
            continue;
        const TextLine& heading = files[f].diagnosis[0];
        const std::string_view text = TrimmedRight(heading.text);
        if (text.ends_with("方"))
            howTo.push_back({ f, heading.number, heading.text });
        if (text.ends_with("との付き合い方"))
            copingWith.push_back({ f, heading.number, heading.text });
    }
    ReportBeyondCap(files, howTo, kMaxHowToHeadings, "診断の見出しが「〜方」で終わっています", findings);
    ReportBeyondCap(
        files, copingWith, kMaxCopingWithHeadings, "診断の見出しが「〜との付き合い方」です", findings);
}

// A diagnosis heading without its 「〜方」 ending, which many headings share by design:
// 「思いがけないお金との向き合い方」 -> 「思いがけないお金」.
std::u32string HeadingKey(std::u32string heading)
{
    if (heading.empty() || heading.back() != U'方')
        return heading;
    const size_t of = heading.rfind(U'の');
    if (of == std::u32string::npos || of == 0)
        return heading;
    heading.resize(of);
    if (heading.size() > 1
        && std::u32string_view(U"とへで").find(heading.back()) != std::u32string_view::npos)
        heading.pop_back();
    return heading;
}

void CheckHeadingKeys(const std::vector<FileText>& files, std::vector<std::vector<CFinding>>& findings)
{
    std::vector<std::u32string> keys;
    for (const FileText& file : files)
        keys.push_back(
            file.diagnosis.empty() ? std::u32string() : HeadingKey(CodePoints(file.diagnosis[0].text)));
    for (size_t b = 0; b < files.size(); ++b) {
        for (size_t a = 0; a < b; ++a) {
            for (const std::u32string& run : CommonRuns(keys[a], keys[b], 1)) {
                const std::u32string_view core = Core(run);
                if (core.size() < static_cast<size_t>(kMinHeadingKeyLength)
                    || ContentCount(core) < static_cast<size_t>(kMinHeadingKeyContent))
                    continue;
                const TextLine& earlier = files[a].diagnosis[0];
                findings[b].push_back({ files[b].path, files[b].diagnosis[0].number,
                    "診断の見出しが " + Location(files[a].path, earlier.number) + " の" + Quoted(earlier.text)
                        + "と同じ言葉を使っています: " + Quoted(Utf8(WithoutLeadingGrammar(run))) });
                break;
            }
        }
    }
}

// Words the results use everywhere: two results that share a phrase made of them share a way of
// speaking (「大切にする人です」「人の気持ちを」), not a reading.
constexpr std::u32string_view kEverydayWords[]
    = { U"気持ち", U"大切", U"大事", U"相手", U"自分", U"人", U"心", U"思" };

// The kanji and katakana of a phrase that are not part of an everyday word.
size_t TellingCount(std::u32string_view text)
{
    size_t count = ContentCount(text);
    for (std::u32string_view word : kEverydayWords) {
        for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + word.size()))
            count -= ContentCount(word);
    }
    return count;
}

bool IsKeyPhrase(std::u32string_view run)
{
    const std::u32string_view core = Core(run);
    return run.size() >= static_cast<size_t>(kMinSharedPhraseLength)
        && core.size() >= static_cast<size_t>(kMinSharedPhraseCore)
        && TellingCount(core) >= static_cast<size_t>(kMinSharedPhraseContent);
}

void CheckSharedPhrases(const std::vector<FileText>& files, std::vector<std::vector<CFinding>>& findings)
{
    struct Result {
        size_t file;
        const TextLine* line;
        std::vector<std::u32string> clauses;
    };
    std::vector<Result> results;
    // Which results hold each run of kMinSharedPhraseLength characters: only results that share
    // one can share a longer phrase.
    std::map<std::u32string, std::vector<size_t>> holders;
    const size_t n = kMinSharedPhraseLength;
    for (size_t f = 0; f < files.size(); ++f) {
        for (const TextLine& line : files[f].results) {
            results.push_back({ f, &line, Clauses(line.text) });
            for (const std::u32string& clause : results.back().clauses) {
                for (size_t at = 0; at + n <= clause.size(); ++at) {
                    std::vector<size_t>& list = holders[clause.substr(at, n)];
                    if (list.empty() || list.back() != results.size() - 1)
                        list.push_back(results.size() - 1);
                }
            }
        }
    }
    for (size_t r = 0; r < results.size(); ++r) {
        const Result& later = results[r];
        std::vector<size_t> earlier;
        for (const std::u32string& clause : later.clauses) {
            for (size_t at = 0; at + n <= clause.size(); ++at) {
                for (size_t e : holders[clause.substr(at, n)]) {
                    if (results[e].file < later.file)
                        earlier.push_back(e);
                }
            }
        }
        std::sort(earlier.begin(), earlier.end());
        earlier.erase(std::unique(earlier.begin(), earlier.end()), earlier.end());
        // A phrase is reported once, at its first earlier place; the same phrase grown by a character
        // or two in a later file (「が扉を開く鍵」) is still the same phrase.
        std::vector<std::u32string> reported;
        for (size_t e : earlier) {
            // A sentence both results hold is reported as such (the same sentence twice), not again
            // for the phrases in it.
            std::vector<std::u32string> repeatedSentences;
            for (const Sentence& sentence : SplitSentences({ *later.line })) {
                if (SentenceLength(sentence.text) >= static_cast<size_t>(kMinRepeatedSentenceLength)
                    && results[e].line->text.find(sentence.text) != std::string::npos)
                    repeatedSentences.push_back(CodePoints(sentence.text));
            }
            auto inRepeatedSentence = [&](const std::u32string& run) {
                return std::any_of(
                    repeatedSentences.begin(), repeatedSentences.end(), [&](const std::u32string& sentence) {
                        return sentence.find(run) != std::u32string::npos;
                    });
            };
            for (const std::u32string& mine : later.clauses) {
                for (const std::u32string& theirs : results[e].clauses) {
                    for (const std::u32string& run : CommonRuns(mine, theirs, n)) {
                        if (!IsKeyPhrase(run) || inRepeatedSentence(run)
                            || std::any_of(
                                reported.begin(), reported.end(), [&](const std::u32string& phrase) {
                                    return phrase.find(run) != phrase.npos || run.find(phrase) != run.npos;
                                }))
                            continue;
                        reported.push_back(run);
                        findings[later.file].push_back({ files[later.file].path, later.line->number,
                            Quoted(Utf8(WithoutLeadingGrammar(run))) + "が "
                                + Location(files[results[e].file].path, results[e].line->number)
                                + " の結果にもあります" });
                    }
                }
            }
        }
    }
}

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
    // The rules across files need every file first; findings are then given out file by file.
    std::vector<FileText> files;
    std::vector<std::vector<CFinding>> findings; // one list per file read, in the order of `files`
    std::vector<std::vector<CFinding>> unreadable(paths.size()); // the one finding of a file not read
    std::vector<std::optional<size_t>> fileOfPath;
    CRepeatedSentenceCheck repeated;
    for (size_t p = 0; p < paths.size(); ++p) {
        std::vector<CFinding> own;
        std::optional<FileText> file = ReadFileText(paths[p], unreadable[p]);
        if (!file) {
            fileOfPath.push_back(std::nullopt);
            continue;
        }
        COrthographyCheck(table, own).Run(*file);
        CheckRestatements(*file, own);
        repeated.Run(*file, own);
        fileOfPath.push_back(files.size());
        files.push_back(std::move(*file));
        findings.push_back(std::move(own));
    }
    CheckSharedPhrases(files, findings);
    CheckHeadingKeys(files, findings);
    CheckLeadFormula(files, findings);
    CheckHeadingEndings(files, findings);

    std::vector<CFinding> all;
    for (size_t p = 0; p < paths.size(); ++p) {
        std::vector<CFinding>& own = fileOfPath[p] ? findings[*fileOfPath[p]] : unreadable[p];
        std::stable_sort(
            own.begin(), own.end(), [](const CFinding& a, const CFinding& b) { return a.line < b.line; });
        all.insert(all.end(), own.begin(), own.end());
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
