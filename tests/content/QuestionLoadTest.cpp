/*
 * Tests CQuestion::Load by loading a full earlier file into a record and then a second file into
 * the same record, and comparing every field with an Expected value. Slots the second file does
 * not reach must still hold the earlier texts (OldChoice, OldResult), so each case also checks
 * what Load leaves untouched. FileFormat runs each line table under three line-end styles, and
 * RawBytes covers inputs whose exact bytes matter. Default construction and Copy are checked on
 * their own.
 */
#include "content/CQuestion.h"

#include "tests/content/QuestionFixtures.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace question_fixtures;
using testing_support::CRecordingMessages;
using testing_support::CTempFolder;
using testing_support::S;
using testing_support::WriteBytes;

namespace {

// Short name for the terminator line, so the case tables stay readable.
const std::string T = kTerminator;

// What a case must load. Choice and result slots past the listed ones must keep the earlier
// question's texts.
struct Expected {
    // Index of the last choice loaded, or -1 when the file has none: three choices give 2, and
    // nine choices are capped at 6.
    int lastChoice;
    std::string title;
    std::string question;
    std::vector<std::string> choices;
    std::string resultTitle;
    std::string intro;
    std::vector<std::string> results;
};

// For each slot below kMaxChoices, compares against the listed text when the list reaches that
// slot, otherwise against the earlier file's text. For example, results { "ra", "rb" } with three
// choices expect result slot 2 to be OldResult(2).
void ExpectRecord(const CQuestion& q, const Expected& e, const std::string& what)
{
    // Labels every failure with the case name and its line-end style.
    SCOPED_TRACE(what);
    EXPECT_EQ(q.m_nLastChoice, e.lastChoice);
    EXPECT_EQ(q.m_strTitle, e.title);
    EXPECT_EQ(q.m_strQuestion, e.question);
    for (int i = 0; i < CQuestion::kMaxChoices; ++i) {
        const size_t n = static_cast<size_t>(i);
        EXPECT_EQ(q.m_strChoice[i], n < e.choices.size() ? e.choices[n] : OldChoice(i)) << "choice " << i;
        EXPECT_EQ(q.m_strResult[i], n < e.results.size() ? e.results[n] : OldResult(i)) << "result " << i;
    }
    EXPECT_EQ(q.m_strResultTitle, e.resultTitle);
    EXPECT_EQ(q.m_strResultIntro, e.intro);
    EXPECT_EQ(q.m_nAnswer, 3) << "Load leaves the answer alone";
}

class QuestionLoad : public testing::Test {
protected:
    // Loads the earlier question and then `bytes` into the same record.
    CQuestion LoadAfterEarlier(const std::string& bytes)
    {
        // The earlier file fills every slot first, so a slot the second file skips can be told
        // apart from one it sets to an empty text.
        CQuestion q;
        WriteBytes(m_folder / "earlier.txt", Join(EarlierFile(), LineEnds::CrLf));
        q.Load(m_folder / "earlier.txt");
        // Set between the two loads so ExpectRecord can check that the second Load leaves it at 3.
        q.m_nAnswer = 3;
        WriteBytes(m_folder / "q.txt", bytes);
        q.Load(m_folder / "q.txt");
        // gtest evaluates the streamed text only when the check fails, so front() is called only
        // when at least one message was recorded.
        EXPECT_TRUE(m_messages.Messages().empty()) << ToUtf8(m_messages.Messages().front().textSjis);
        return q;
    }

    CTempFolder m_folder;
    // Records the messages shown during the test, and any message fails the load check.
    CRecordingMessages m_messages;
};

TEST_F(QuestionLoad, EarlierFileFillsEverySlot)
{
    std::vector<std::string> choices, results;
    for (int i = 0; i < CQuestion::kMaxChoices; ++i) {
        choices.push_back(OldChoice(i));
        results.push_back(OldResult(i));
    }
    // Reloading the earlier file over itself must give back all seven slots, so lastChoice is 6.
    ExpectRecord(LoadAfterEarlier(Join(EarlierFile(), LineEnds::Lf)),
        { 6, "old title", "old question", choices, "old result title", "old intro", results },
        "earlier file");
}

// Each case is loaded with CR LF line ends, with LF line ends, and without a final line end:
// all three must give the same record.
TEST_F(QuestionLoad, FileFormat)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Expected expected;
    };
    // Entries with a shorter choice or result list rely on ExpectRecord to expect the earlier
    // texts in the remaining slots. Entries that stop before the choices expect -1 and empty texts
    // for every later section.
    const Case cases[] = {
        { "three choices, no lead text; heading and question on two lines each are joined",
            { "AB", "CD", T, S("質問の"), S("続き"), T, "A", "B", "C", T, "RT", T, T, "ra", "rb", "rc" },
            { 2, "ABCD", S("質問の続き"), { "A", "B", "C" }, "RT", "", { "ra", "rb", "rc" } } },
        { "lead text on two lines; empty lines add nothing to joined texts",
            { "", "H", "", T, "Q", T, "A", "B", T, "R", "", "T", T, "I1", "", "I2", T, "ra", "rb" },
            { 1, "H", "Q", { "A", "B" }, "RT", "I1I2", { "ra", "rb" } } },
        { "more result lines than choices: the first ones are the results",
            { "H", T, "Q", T, "A", "B", "C", T, "RT", T, T, "ra", "rb", "rc", "rd", "re" },
            { 2, "H", "Q", { "A", "B", "C" }, "RT", "", { "ra", "rb", "rc" } } },
        { "fewer result lines than choices: the missing slot keeps the earlier text",
            { "H", T, "Q", T, "A", "B", "C", T, "RT", T, T, "ra", "rb" },
            { 2, "H", "Q", { "A", "B", "C" }, "RT", "", { "ra", "rb" } } },
        { "file ends after the question text", { "H", T, "Q" }, { -1, "H", "Q", {}, "", "", {} } },
        { "file ends after the question text's terminator", { "H", T, "Q", T },
            { -1, "H", "Q", {}, "", "", {} } },
        { "file ends inside the heading", { "H1", "H2" }, { -1, "H1H2", "", {}, "", "", {} } },
        { "file ends inside the choices", { "H", T, "Q", T, "A", "B" },
            { 1, "H", "Q", { "A", "B" }, "", "", {} } },
        { "file ends after the diagnosis heading", { "H", T, "Q", T, "A", T, "RT" },
            { 0, "H", "Q", { "A" }, "RT", "", {} } },
        { "no result line at all", { "H", T, "Q", T, "A", T, "RT", T, "I", T },
            { 0, "H", "Q", { "A" }, "RT", "I", {} } },
        { "no choice: one line after the lead text is read and not used",
            { "H", T, "Q", T, T, "RT", T, T, "r" }, { -1, "H", "Q", {}, "RT", "", {} } },
        { "empty heading", { T, "Q", T, "A", T, "RT", T, T, "ra" },
            { 0, "", "Q", { "A" }, "RT", "", { "ra" } } },
        { "a backslash and a blank is text", { "\\ ", T, " \\", T, "\\ ", "A", T, "RT", T, T, "ra", "rb" },
            { 1, "\\ ", " \\", { "\\ ", "A" }, "RT", "", { "ra", "rb" } } },
        { "two backslashes are text", { "\\\\", T, "Q", T, "A", T, "RT", T, T, "ra" },
            { 0, "\\\\", "Q", { "A" }, "RT", "", { "ra" } } },
        { "a lone backslash in the results is a result",
            { "H", T, "Q", T, "A", "B", "C", T, "RT", T, T, T, "rb", T },
            { 2, "H", "Q", { "A", "B", "C" }, "RT", "", { T, "rb", T } } },
        { "a character whose trail byte is 5C alone on a line is text",
            { S("ソ"), T, S("表"), T, S("ソ"), S("能"), T, S("ソ"), T, S("ソ"), T, S("ソ"), S("表") },
            { 1, S("ソ"), S("表"), { S("ソ"), S("能") }, S("ソ"), S("ソ"), { S("ソ"), S("表") } } },
        { "empty choice and empty result lines are empty texts",
            { "H", T, "Q", T, "A", "", "C", T, "RT", T, T, "", "", "rc" },
            { 2, "H", "Q", { "A", "", "C" }, "RT", "", { "", "", "rc" } } },
        { "more than seven choices: the first seven are kept and the results stay aligned",
            { "H", T, "Q", T, "c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", T, "RT", T, T, "r0", "r1",
                "r2", "r3", "r4", "r5", "r6", "r7", "r8" },
            { 6, "H", "Q", { "c0", "c1", "c2", "c3", "c4", "c5", "c6" }, "RT", "",
                { "r0", "r1", "r2", "r3", "r4", "r5", "r6" } } },
        { "exactly seven choices",
            { "H", T, "Q", T, "1", "2", "3", "4", "5", "6", "7", T, "RT", T, T, "a", "b", "c", "d", "e", "f",
                "g" },
            { 6, "H", "Q", { "1", "2", "3", "4", "5", "6", "7" }, "RT", "",
                { "a", "b", "c", "d", "e", "f", "g" } } },
        { "a lone CR inside a line is text", { "H\rX", T, "Q", T, "A\rB", T, "RT", T, T, "r\ra" },
            { 0, "H\rX", "Q", { "A\rB" }, "RT", "", { "r\ra" } } },
        { "a NUL byte is kept", { std::string("H\0X", 3), T, "Q", T, "A", T, "RT", T, T, "ra" },
            { 0, std::string("H\0X", 3), "Q", { "A" }, "RT", "", { "ra" } } },
    };
    for (const Case& c : cases) {
        // Casting the style to int in the trace name separates the three runs of one case.
        for (LineEnds ends : { LineEnds::CrLf, LineEnds::Lf, LineEnds::CrLfNoFinal }) {
            const std::string what = std::string(c.what) + " / line ends " + std::to_string(int(ends));
            ExpectRecord(LoadAfterEarlier(Join(c.lines, ends)), c.expected, what);
        }
    }
}

TEST_F(QuestionLoad, EmptyFileEmptiesTheTextsAndLeavesTheSlots)
{
    // An empty file clears every heading and text and sets lastChoice to -1, while choice and
    // result slots keep the earlier file's texts.
    ExpectRecord(LoadAfterEarlier(""), { -1, "", "", {}, "", "", {} }, "empty file");
}

// Cases whose bytes differ between line-end styles.
TEST_F(QuestionLoad, RawBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        Expected expected;
    };
    // Written as raw bytes because the line-end style is part of each case. A 0x1A byte acts as
    // the end of the file, even in the middle of a line.
    const Case cases[] = {
        { "0x1A ends the file: the second result is never read",
            "H\r\n\\\r\nQ\r\n\\\r\nA\r\nB\r\n\\\r\nRT\r\n\\\r\n\\\r\nra\r\n\x1A"
            "rb\r\n",
            { 1, "H", "Q", { "A", "B" }, "RT", "", { "ra" } } },
        { "0x1A in the middle of the heading ends every section", "H\x1A\r\n\\\r\nQ\r\n",
            { -1, "H", "", {}, "", "", {} } },
        { "a backslash and a lone CR is text, not a terminator",
            "H\\\r\r\n\\\r\r\n\\\r\nQ\r\n\\\r\nA\r\n\\\r\nRT\r\n\\\r\n\\\r\nra",
            { 0, "H\\\r\\\r", "Q", { "A" }, "RT", "", { "ra" } } },
        { "mixed CR LF and LF line ends", "H\n\\\r\nQ\n\\\nA\r\nB\n\\\r\nRT\n\\\n\\\r\nra\nrb",
            { 1, "H", "Q", { "A", "B" }, "RT", "", { "ra", "rb" } } },
        { "CR LF split as CR CR LF keeps one CR",
            "H\r\r\n\\\r\nQ\r\n\\\r\nA\r\r\n\\\r\nRT\r\n\\\r\n\\\r\nra\r\r\n",
            { 0, "H\r", "Q", { "A\r" }, "RT", "", { "ra\r" } } },
    };
    // Each case loads exactly once, with no line-end variants.
    for (const Case& c : cases)
        ExpectRecord(LoadAfterEarlier(c.bytes), c.expected, c.what);
}

TEST_F(QuestionLoad, LongLinesAreReadWhole)
{
    const std::string longLine(300000, 'x');
    // The question spans two 300,000-byte lines, so its joined text is expected to be 600,000
    // bytes.
    const std::string bytes
        = Join({ longLine, T, longLine, longLine, T, longLine, T, "RT", T, T, longLine }, LineEnds::CrLf);
    ExpectRecord(LoadAfterEarlier(bytes),
        { 0, longLine, longLine + longLine, { longLine }, "RT", "", { longLine } }, "long lines");
}

TEST(Question, ConstructedEmpty)
{
    const CQuestion q;
    // A fresh record starts at 0 here, while a loaded file with no choice gives -1.
    EXPECT_EQ(q.m_nLastChoice, 0);
    EXPECT_EQ(q.m_nAnswer, -1);
    EXPECT_TRUE(q.m_strTitle.empty() && q.m_strQuestion.empty() && q.m_strResultTitle.empty()
        && q.m_strResultIntro.empty());
    for (int i = 0; i < CQuestion::kMaxChoices; ++i)
        EXPECT_TRUE(q.m_strChoice[i].empty() && q.m_strResult[i].empty());
}

TEST(Question, CopyTakesEveryField)
{
    CQuestion src;
    src.m_nLastChoice = 4;
    src.m_strTitle = "t";
    src.m_strQuestion = "q";
    for (int i = 0; i < CQuestion::kMaxChoices; ++i) {
        src.m_strChoice[i] = "c" + std::to_string(i);
        src.m_strResult[i] = "r" + std::to_string(i);
    }
    src.m_strResultTitle = "rt";
    src.m_strResultIntro = "ri";
    src.m_nAnswer = 2;

    CQuestion dst;
    // Filling dst with other texts first means any slot Copy skipped would fail the comparison
    // below.
    for (int i = 0; i < CQuestion::kMaxChoices; ++i) {
        dst.m_strChoice[i] = "other";
        dst.m_strResult[i] = "other";
    }
    dst.Copy(src);
    EXPECT_EQ(dst.m_nLastChoice, 4);
    EXPECT_EQ(dst.m_nAnswer, 2);
    EXPECT_EQ(dst.m_strTitle, "t");
    EXPECT_EQ(dst.m_strQuestion, "q");
    EXPECT_EQ(dst.m_strResultTitle, "rt");
    EXPECT_EQ(dst.m_strResultIntro, "ri");
    for (int i = 0; i < CQuestion::kMaxChoices; ++i) {
        EXPECT_EQ(dst.m_strChoice[i], "c" + std::to_string(i));
        EXPECT_EQ(dst.m_strResult[i], "r" + std::to_string(i));
    }
}

} // namespace
