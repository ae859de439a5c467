/*
 * Tests CQuestion::Load when the file cannot be opened or read. The fixture loads a full earlier
 * question from earlier.txt and keeps a copy of it. After each failure the record must still equal
 * that copy, apart from the title, which a read failure empties. Each failure must show exactly
 * one error box naming the path. A later good load must still work after a failure.
 */
#include "content/CQuestion.h"

#include "platform/Path.h"
#include "tests/content/QuestionFixtures.h"
#include "tests/platform/TestSupport.h"
#include "tests/support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace question_fixtures;
using testing_support::CRecordingMessages;
using testing_support::CTempFolder;
using testing_support::UnreadableFilePath;
using testing_support::WriteBytes;

namespace {

// Compares every field, including all kMaxChoices choice and result slots, since a failed open
// must touch none of them.
void ExpectSameRecord(const CQuestion& a, const CQuestion& b)
{
    EXPECT_EQ(a.m_nLastChoice, b.m_nLastChoice);
    EXPECT_EQ(a.m_strTitle, b.m_strTitle);
    EXPECT_EQ(a.m_strQuestion, b.m_strQuestion);
    for (int i = 0; i < CQuestion::kMaxChoices; ++i) {
        EXPECT_EQ(a.m_strChoice[i], b.m_strChoice[i]);
        EXPECT_EQ(a.m_strResult[i], b.m_strResult[i]);
    }
    EXPECT_EQ(a.m_strResultTitle, b.m_strResultTitle);
    EXPECT_EQ(a.m_strResultIntro, b.m_strResultIntro);
    EXPECT_EQ(a.m_nAnswer, b.m_nAnswer);
}

// A game folder with the earlier question loaded into a record, as the test flow would have it.
class QuestionLoadFailure : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes("earlier.txt", Join(EarlierFile(), LineEnds::CrLf));
        m_record.Load("earlier.txt");
        // A value the file does not set, so the comparison also notices any load that writes the
        // answer field.
        m_record.m_nAnswer = -1;
        ASSERT_EQ(m_record.m_strTitle, "old title");
        // The snapshot that every failure is compared against.
        m_before.Copy(m_record);
    }

    // Number 37 and extension txt give 37.txt under Data/question, and the error text must name
    // this path as it was built.
    std::string QuestionPath() const { return NumberedPath(GamePath("Data/question"), 37, "txt"); }

    // Entered, so the relative fixture paths resolve inside the temporary folder.
    CTempFolder m_folder { CTempFolder::Enter::Yes };
    CRecordingMessages m_messages;
    CQuestion m_record;
    CQuestion m_before;
};

// Every failure at the open leaves the record as it was and names the path as the caller built it.
TEST_F(QuestionLoadFailure, OpenFailures)
{
    struct Case {
        const char* what;
        void (*prepare)();
        const char* cause;
    };
    // A missing folder, or a regular file where the folder should be, gives the bad-path text; a
    // folder in place of 37.txt gives access denied.
    const Case cases[] = {
        { "missing file", [] { std::filesystem::create_directories("Data/question"); },
            "ファイルが見つかりません" },
        { "missing folder", [] {}, "パスが間違っています" },
        { "path through a regular file", [] { WriteBytes("Data/question", "x"); }, "パスが間違っています" },
        { "folder where the file should be",
            [] { std::filesystem::create_directories("Data/question/37.txt"); }, "アクセス禁止ファイルです" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no Data folder, because prepare only adds entries.
        std::filesystem::remove_all("Data");
        c.prepare();
        // A local recorder, so each case's single box is counted apart from the others.
        CRecordingMessages messages;
        m_record.Load(QuestionPath());
        ExpectSameRecord(m_record, m_before);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.TextsUtf8()[0], QuestionPath() + ": " + c.cause);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Error);
    }
}

TEST_F(QuestionLoadFailure, MissingFileMessageNamesTheRelativePath)
{
    std::filesystem::create_directories("Data/question");
    m_record.Load(QuestionPath());
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    // Built from kPathSeparator, so the expectation matches the platform's separator.
    const std::string sep(1, kPathSeparator);
    EXPECT_EQ(
        m_messages.TextsUtf8()[0], "Data" + sep + "question" + sep + "37.txt: ファイルが見つかりません");
}

// The heading is emptied before the first read, so it is the one field a failing first read has
// written; the rest keeps the earlier question.
TEST_F(QuestionLoadFailure, ReadFailureAfterTheOpenNamesTheFullPath)
{
    const std::string unreadable = UnreadableFilePath();
    if (unreadable.empty())
        GTEST_SKIP() << "no file here opens and then fails to read";
    m_record.Load(unreadable);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.TextsUtf8()[0], unreadable + ": 予測のできないエラーが発生しました");
    EXPECT_EQ(m_messages.Messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(m_record.m_strTitle, "");
    m_before.m_strTitle.clear();
    ExpectSameRecord(m_record, m_before);
}

TEST_F(QuestionLoadFailure, LoadWorksAgainAfterAFailure)
{
    m_record.Load(QuestionPath());
    // A minimal valid file with one line per section, each section ended by a backslash line; "ra"
    // is the first result line and fills slot 0.
    WriteBytes("ok.txt", "H\r\n\\\r\nQ\r\n\\\r\nA\r\n\\\r\nRT\r\n\\\r\n\\\r\nra\r\n");
    m_record.Load("ok.txt");
    // Only the box from the failed first load; the good load adds none.
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_record.m_strTitle, "H");
    EXPECT_EQ(m_record.m_strResult[0], "ra");
    // With the single choice line "A" read, m_nLastChoice is 0.
    EXPECT_EQ(m_record.m_nLastChoice, 0);
}

} // namespace
