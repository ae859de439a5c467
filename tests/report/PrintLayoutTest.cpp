/*
 * Checks the printed report's page layout by running LayoutPrintedReport on a CRecordingPrinter
 * and reading back, page by page, every text block's rectangle and measured height and every
 * rule's endpoints. Texts with an exact line count are built with the real 50-pixel font, so a
 * diagnosis or heading can be placed just before or just past a page break. No block may end below
 * y = 3141. The last test swaps a fake printer service into the service table to check that
 * PrintReport opens the default printer's context, fills it and deletes it.
 */
#include "canvas/WrappedText.h"
#include "content/Globals.h"
#include "report/Reports.h"
#include "tests/report/CRecordingPrinter.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

using namespace report_test;
using Kind = CRecordingPrinter::Kind;

namespace {

constexpr int kLine = 50; // one line of the 50-pixel font
// The lowest y of the printable area. Every block ends at or above it, and each rule leaves at
// least 100 below itself.
constexpr int kBottom = 3141;

// A text of repeated full-width characters that wraps to exactly `lines` lines in the report's
// column, found with the real font.
CString TextOfLines(int lines)
{
    // Measured once and reused. Characters are added one at a time while the text still measures
    // as one 50-pixel line in the 100 to 2166 span, so n is how many fit on a line.
    static const int perLine = [] {
        CFont font;
        font.CreateFont(50, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, S("ＭＳ ゴシック"));
        CRecordingPrinter dc;
        dc.SelectObject(&font);
        CString line = S("あ");
        int n = 1;
        while (MeasureWrappedText(&dc, line + S("あ"), 100, 0, 2166) == kLine) {
            line += S("あ");
            ++n;
        }
        return n;
    }();
    CString text;
    // perLine * (lines - 1) + 1 characters fill lines - 1 lines and push one character onto the
    // last line. For example, at 40 per line, three lines need 81 characters; one line needs a
    // single character.
    for (int i = 0; i < perLine * (lines - 1) + 1; ++i)
        text += S("あ");
    return text;
}

struct Block {
    int page;
    CString text;
    int left;
    int top;
    int right;
    int height;
};

struct Rule {
    int page;
    POINT from;
    POINT to;
};

struct Printout {
    std::vector<Block> blocks;
    std::vector<Rule> rules;
    int pages = 0;
};

// Keeps only the texts and lines inside properly paired pages. If the pages are malformed, Pages()
// is empty and the printout has zero pages.
Printout Print(CRecordingPrinter& dc, const std::vector<CQuestion>& questions)
{
    LayoutPrintedReport(&dc, questions.data(), static_cast<int>(questions.size()));
    Printout out;
    const auto pages = dc.Pages();
    out.pages = static_cast<int>(pages.size());
    for (int p = 0; p < out.pages; ++p) {
        for (const CRecordingPrinter::Event& e : pages[size_t(p)]) {
            // Apart from texts, Pages() keeps only Line events, so everything else here is a rule.
            if (e.kind == Kind::Text)
                out.blocks.push_back({ p, e.text, e.rect.left, e.rect.top, e.rect.right, e.height });
            else
                out.rules.push_back({ p, e.from, e.to });
        }
    }
    return out;
}

// The printout shows ご飯 and ご飯の結果, so the question's answer is its second choice.
CQuestion Short(const char* intro = "前書き")
{
    return MakeQuestion("朝", { "パン", "ご飯" }, "見出し", intro, { "パンの結果", "ご飯の結果" });
}

CQuestion WithResultLines(int lines)
{
    // With an empty lead, the diagnosis comes straight after its heading and starts at 550.
    CQuestion q = Short("");
    q.m_strResult[q.m_nAnswer] = TextOfLines(lines);
    return q;
}

// Where a block of the printout stands: page and top.
struct Place {
    int page;
    int top;
    friend bool operator==(const Place&, const Place&) = default;
};
std::ostream& operator<<(std::ostream& os, const Place& p)
{
    return os << "page " << p.page << " top " << p.top;
}

Place PlaceOf(const Printout& printout, const CString& text, int occurrence = 0)
{
    for (const Block& b : printout.blocks) {
        // The occurrence count goes down as matches are passed, so occurrence 1 returns the second
        // block with that text.
        if (b.text == text && occurrence-- == 0)
            return { b.page, b.top };
    }
    // Returns {-1, -1} when the text is missing, which no expected Place equals.
    return { -1, -1 };
}

TEST(PrintLayout, ShortQuestionFitsOnOnePageWithTheTrailerTwoHundredBelowTheRule)
{
    struct Row {
        const char* note;
        const char* intro;
        std::vector<int> tops; // heading, label, choice, diagnosis heading, [lead,] diagnosis
        int rule;
    };
    // Each block is one 50-pixel line. The label is 100 below the heading, the choice 50 below
    // that, the diagnosis heading 100 further, then the lead and the diagnosis follow at 50-pixel
    // steps. The rule sits 50 below the last block's end, for example 650 + 50 + 50 = 750.
    const Row rows[] = {
        { "with a lead", "前書き", { 250, 350, 400, 500, 550, 650 }, 750 },
        { "without a lead", "", { 250, 350, 400, 500, 550 }, 650 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CRecordingPrinter dc;
        const Printout printout = Print(dc, { Short(row.intro) });
        ASSERT_EQ(printout.pages, 1);

        std::vector<CString> texts
            = { S("問題 1 : 朝"), S("【 あなたの選択した回答 】"), S("ご飯"), S("【 見出し 】") };
        if (*row.intro)
            texts.push_back(S(row.intro));
        texts.push_back(S("ご飯の結果"));
        const CString trailer = "Presented by " + g_strMakerName + " - " + g_strSupportSite;

        // The header comes first and the trailer last, in addition to the listed blocks.
        ASSERT_EQ(printout.blocks.size(), texts.size() + 2);
        const Block& header = printout.blocks.front();
        EXPECT_EQ(header.text, S("カナリエ　診断結果"));
        EXPECT_EQ(header.left, 100);
        EXPECT_EQ(header.top, 100);
        // The header ends at 2146, while every other block reaches 2166.
        EXPECT_EQ(header.right, 2146);
        for (size_t i = 0; i < texts.size(); ++i) {
            const Block& b = printout.blocks[i + 1];
            EXPECT_EQ(b.text, texts[i]) << "block " << i;
            EXPECT_EQ(b.top, row.tops[i]) << "block " << i;
            EXPECT_EQ(b.left, 100);
            EXPECT_EQ(b.right, 2166);
            EXPECT_EQ(b.height, kLine);
        }
        ASSERT_EQ(printout.rules.size(), 1u);
        EXPECT_EQ(printout.rules[0].from.x, 100);
        EXPECT_EQ(printout.rules[0].from.y, row.rule);
        EXPECT_EQ(printout.rules[0].to.x, 2166);
        EXPECT_EQ(printout.rules[0].to.y, row.rule);
        const Block& last = printout.blocks.back();
        EXPECT_EQ(last.text, trailer);
        EXPECT_EQ(last.top, row.rule + 200);
    }
}

TEST(PrintLayout, DocumentIsNamedAndDrawnInTheFiftyPixelFontSelectedAfterItStarts)
{
    CRecordingPrinter dc;
    Print(dc, { Short() });
    const auto& events = dc.Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front().kind, Kind::StartDoc);
    EXPECT_EQ(events.front().text, S("カナリエ"));
    // StartDoc is recorded before any font is selected; the report's font is already current by
    // the first StartPage.
    EXPECT_EQ(events.front().font, nullptr);
    EXPECT_EQ(events[1].kind, Kind::StartPage);
    const CFont* font = events[1].font;
    ASSERT_NE(font, nullptr);
    for (const auto& e : events) {
        if (e.kind == Kind::Text) {
            // Every text, including the header and trailer, is drawn in that one font.
            EXPECT_EQ(e.font, font);
        }
    }
    EXPECT_EQ(events.back().kind, Kind::EndDoc);
    EXPECT_EQ(events.back().font, nullptr) << "the earlier font is selected back before the document ends";
    EXPECT_EQ(dc.GetCurrentFont(), nullptr);
}

TEST(PrintLayout, DiagnosisEndingWithinOneHundredFiftyOfTheBottomMovesToANewPage)
{
    // The diagnosis starts at 550; it moves when 550 + height + 150 passes 3141.
    struct Row {
        int lines;
        Place diagnosis;
        int rule;
    };
    // On the new page the diagnosis starts at the top margin of 100, so its rule is at 100 + 49 *
    // 50 + 50 = 2600.
    const Row rows[] = {
        { 48, { 0, 550 }, 550 + 48 * kLine + 50 }, // ends at 2950: room for the 150 below
        { 49, { 1, 100 }, 100 + 49 * kLine + 50 }, // ends at 3000: would fit, still moves
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        CRecordingPrinter dc;
        const CQuestion question = WithResultLines(row.lines);
        const Printout printout = Print(dc, { question });
        EXPECT_EQ(PlaceOf(printout, question.m_strResult[question.m_nAnswer]), row.diagnosis);
        EXPECT_EQ(printout.pages, row.diagnosis.page + 1);
        ASSERT_EQ(printout.rules.size(), 1u);
        // The rule follows the diagnosis onto its page.
        EXPECT_EQ(printout.rules[0].page, row.diagnosis.page);
        EXPECT_EQ(printout.rules[0].from.y, row.rule);
        EXPECT_EQ(printout.blocks.back().top, row.rule + 200);
    }
}

TEST(PrintLayout, BreakBeforeAHeadingResetsBothPositionsElsewhereOnlyY)
{
    // The first question's diagnosis decides where the second question starts: P = y = rule + 100.
    struct Row {
        const char* note;
        int firstLines;
        int headingLines;
        Place heading;
        Place label;
        Place choice;
    };
    const Row rows[] = {
        // Rule at 2900, P = 3000: the heading fits (3000 + 100 <= 3141), the label does not.
        { "label breaks, heading stays", 46, 1, { 0, 3000 }, { 1, 100 }, { 1, 150 } },
        // Rule at 3000, P = 3100: the heading moves and the rest follows it.
        { "heading breaks", 48, 1, { 1, 100 }, { 1, 200 }, { 1, 250 } },
        // After a break before the heading the label is tested from the top of the page, so it
        // stays below a tall heading even past the bottom; the choice then moves.
        { "tall heading", 48, 60, { 1, 100 }, { 1, 100 + 60 * kLine + 50 }, { 2, 100 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CQuestion second = Short("");
        // A one-line title keeps the heading to a single line; otherwise the title is built to
        // wrap to headingLines lines.
        second.m_strTitle = row.headingLines == 1 ? S("二問目") : TextOfLines(row.headingLines);
        second.m_strChoice[second.m_nAnswer] = S("二問目の選択");
        CRecordingPrinter dc;
        // The first question's diagnosis length sets where its rule falls, and so where the second
        // question begins.
        const Printout printout = Print(dc, { WithResultLines(row.firstLines), second });
        EXPECT_EQ(PlaceOf(printout, S("問題 2 : ") + second.m_strTitle), row.heading);
        // Occurrence 1 selects the second question's label, since the first question has one too.
        EXPECT_EQ(PlaceOf(printout, S("【 あなたの選択した回答 】"), 1), row.label);
        EXPECT_EQ(PlaceOf(printout, S("二問目の選択")), row.choice);
    }
}

TEST(PrintLayout, TwentyFiveQuestionsSpanSeveralPagesWithNoEmptyPage)
{
    std::vector<CQuestion> questions;
    for (int i = 0; i < 25; ++i) {
        CQuestion q = Short("");
        q.m_strTitle = S("質問") + std::to_string(i + 1);
        // Leads of 1 to 3 lines and diagnoses of 2 to 8 lines vary from question to question, so
        // page breaks fall at different points in each question.
        q.m_strResultIntro = TextOfLines(1 + i % 3);
        q.m_strResult[q.m_nAnswer] = TextOfLines(2 + i % 7);
        questions.push_back(q);
    }
    CRecordingPrinter dc;
    const Printout printout = Print(dc, questions);
    ASSERT_GE(printout.pages, 3);
    const auto pages = dc.Pages();
    ASSERT_EQ(static_cast<int>(pages.size()), printout.pages) << "pages opened and closed in pairs";
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_FALSE(pages[p].empty()) << "page " << p;
        // A page never begins with a rule or partway down; its first event is a text at the top
        // margin of 100.
        EXPECT_EQ(pages[p].front().kind, Kind::Text);
        EXPECT_EQ(pages[p].front().rect.top, 100) << "page " << p << " starts at the top";
    }
    // Header, six blocks per question, trailer; each block is drawn once, in order.
    ASSERT_EQ(printout.blocks.size(), 1u + 25 * 6 + 1);
    ASSERT_EQ(printout.rules.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        const Block& heading = printout.blocks[size_t(1 + 6 * i)];
        const Block& diagnosis = printout.blocks[size_t(6 + 6 * i)];
        EXPECT_EQ(heading.text, S("問題 ") + std::to_string(i + 1) + S(" : 質問") + std::to_string(i + 1));
        EXPECT_EQ(diagnosis.text, questions[size_t(i)].m_strResult[questions[size_t(i)].m_nAnswer]);
        const Rule& rule = printout.rules[size_t(i)];
        EXPECT_EQ(rule.page, diagnosis.page);
        // The rule sits 50 below the diagnosis's end, on the same page as the diagnosis.
        EXPECT_EQ(rule.from.y, diagnosis.top + diagnosis.height + 50);
        EXPECT_LE(rule.from.y + 100, kBottom);
        if (i + 1 < 25) {
            const Block& next = printout.blocks[size_t(1 + 6 * (i + 1))];
            // The next question starts 100 below the rule if it stays on the rule's page, or at
            // the top margin after a break.
            const int expected = next.page == rule.page ? rule.from.y + 100 : 100;
            EXPECT_EQ(next.top, expected) << "question " << i + 2;
        }
    }
    // The trailer is the last block and is left out here; every other block ends at or above
    // kBottom.
    for (size_t i = 0; i + 1 < printout.blocks.size(); ++i)
        EXPECT_LE(printout.blocks[i].top + printout.blocks[i].height, kBottom) << "block " << i;
    EXPECT_EQ(printout.blocks.back().top, printout.rules.back().from.y + 200);
    EXPECT_EQ(printout.blocks.back().page, printout.pages - 1);
}

// Counts every open. It returns a recording context only when m_bHasPrinter is set, and that
// context copies its events into m_finalEvents when it is deleted, so has_value() shows the
// context was deleted.
class CFakePrinterService : public IPrinterService {
public:
    CDC* OpenDefaultPrinter() override
    {
        ++m_nOpened;
        if (!m_bHasPrinter)
            return nullptr;
        return new CRecordingPrinter(&m_finalEvents);
    }

    bool m_bHasPrinter = true;
    int m_nOpened = 0;
    // What the printer context had recorded when it was deleted.
    std::optional<std::vector<CRecordingPrinter::Event>> m_finalEvents;
};

struct Row {
    const char* note;
    bool hasPrinter;
};

TEST(PrintReport, PrintsTheWholeDocumentOnTheDefaultPrinterAndDeletesIt)
{
    for (const Row& row : { Row { "printer", true }, Row { "no printer", false } }) {
        SCOPED_TRACE(row.note);
        CFakePrinterService service;
        service.m_bHasPrinter = row.hasPrinter;
        // The earlier service table is saved here and restored right after PrintReport, so later
        // code does not see the fake.
        const CServices saved = Services();
        CServices services = saved;
        services.pPrinter = &service;
        SetServices(services);
        const CQuestion question = Short();
        PrintReport(&question, 1);
        SetServices(saved);

        EXPECT_EQ(service.m_nOpened, 1);
        // A value is present only when a context was created and then deleted; with no printer,
        // nothing was created.
        ASSERT_EQ(service.m_finalEvents.has_value(), row.hasPrinter);
        if (row.hasPrinter) {
            ASSERT_FALSE(service.m_finalEvents->empty());
            EXPECT_EQ(service.m_finalEvents->front().kind, Kind::StartDoc);
            EXPECT_EQ(service.m_finalEvents->back().kind, Kind::EndDoc);
        }
    }
}

} // namespace
