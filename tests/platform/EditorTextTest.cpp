#include "platform/EditorText.h"

#include "platform/FileError.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testing_support;

namespace {

TEST(EditorText, BothFormsHoldTheSameLines)
{
    const std::string text = S("カナリエ 診断結果\n\nABC ｶﾅ\n");
    EXPECT_EQ(EditorTextBytes(text, EditorTextForm::ShiftJisCrLf), S("カナリエ 診断結果\r\n\r\nABC ｶﾅ\r\n"));
    EXPECT_EQ(EditorTextBytes(text, EditorTextForm::Utf8Lf), "カナリエ 診断結果\n\nABC ｶﾅ\n");
}

// A byte that is no Shift-JIS in a question file must still leave a valid UTF-8 report.
TEST(EditorText, InvalidShiftJisBecomesAReplacementCharacter)
{
    EXPECT_EQ(EditorTextBytes(std::string("a\x80z\n"), EditorTextForm::Utf8Lf), "a\xEF\xBF\xBDz\n");
}

TEST(EditorText, LinuxEditorsGetUtf8AndWindowsNotepadShiftJis)
{
#ifdef _WIN32
    EXPECT_EQ(PlatformEditorTextForm(), EditorTextForm::ShiftJisCrLf);
#else
    EXPECT_EQ(PlatformEditorTextForm(), EditorTextForm::Utf8Lf);
#endif
}

// The file is written a piece at a time: characters split between pieces, long texts and the odd
// bad byte come out as if the whole text had been converted at once.
TEST(EditorText, LongFileIsTheWholeTextInThePlatformsForm)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    std::string text = "x"; // an odd start, so double-byte characters straddle the piece boundaries
    while (text.size() < 1'200'000)
        text += S("あいうえお、ｶﾀｶﾅ。ABC\n") + "\x80";
    WriteEditorTextFile("report.txt", text);
    EXPECT_EQ(ReadBytes("report.txt"), EditorTextBytes(text, PlatformEditorTextForm()));
}

TEST(EditorText, EmptyTextGivesAnEmptyFile)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    WriteBytes("report.txt", "old");
    WriteEditorTextFile("report.txt", "");
    EXPECT_EQ(ReadBytes("report.txt"), "");
}

// As the game's other writers: the name as given when the create fails, the full path and a full
// disk when a write fails.
TEST(EditorText, FailuresNameTheFileAsTheWritersDo)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    try {
        WriteEditorTextFile("nofolder/temp.txt", S("あ\n"));
        ADD_FAILURE() << "no error";
    } catch (const CFileError& e) {
        EXPECT_EQ(e.m_cause, CFileError::badPath);
        EXPECT_EQ(e.m_strFileName, "nofolder/temp.txt");
    }
    struct stat st { };
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    try {
        WriteEditorTextFile("/dev/full", S("あ\n"));
        ADD_FAILURE() << "writing to /dev/full succeeded";
    } catch (const CFileError& e) {
        EXPECT_EQ(e.m_cause, CFileError::diskFull);
        EXPECT_EQ(e.m_strFileName, "/dev/full");
    }
}

} // namespace
