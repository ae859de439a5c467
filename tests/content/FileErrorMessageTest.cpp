/*
 * Checks how a file error becomes player-facing text: FileErrorCauseText maps a cause code to a
 * Japanese phrase, FileErrorMessage puts the file name and ": " in front of it, or a fixed no-name
 * label with no colon when the name is empty, and ReportFileError shows that message in one error
 * box. The kCauses table drives both the text and the message tests, and every result is compared
 * after ToUtf8.
 */
#include "content/ReportFileError.h"

#include "platform/FileError.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using testing_support::CRecordingMessages;

namespace {

// The shared fallback phrase; most causes in kCauses are expected to give it.
const char* const kUnexpected = "予測のできないエラーが発生しました";

struct CauseText {
    int cause;
    const char* text;
};

// Only five causes have their own phrase, and 99 and -1 check that codes outside the enumeration
// also get the fallback.
const CauseText kCauses[] = {
    { CFileError::none, kUnexpected },
    { CFileError::genericException, kUnexpected },
    { CFileError::fileNotFound, "ファイルが見つかりません" },
    { CFileError::badPath, "パスが間違っています" },
    { CFileError::tooManyOpenFiles, kUnexpected },
    { CFileError::accessDenied, "アクセス禁止ファイルです" },
    { CFileError::invalidFile, kUnexpected },
    { CFileError::removeCurrentDir, kUnexpected },
    { CFileError::directoryFull, kUnexpected },
    { CFileError::badSeek, kUnexpected },
    { CFileError::hardIO, "ハードウェアエラーです" },
    { CFileError::sharingViolation, kUnexpected },
    { CFileError::lockViolation, kUnexpected },
    { CFileError::diskFull, "ディスクが一杯です" },
    { CFileError::endOfFile, kUnexpected },
    { 99, kUnexpected },
    { -1, kUnexpected },
};

TEST(FileErrorMessage, FileNameColonBlankAndTheCauseText)
{
    for (const CauseText& c : kCauses) {
        EXPECT_EQ(ToUtf8(FileErrorCauseText(c.cause)), c.text) << c.cause;
        EXPECT_EQ(ToUtf8(FileErrorMessage(CFileError(c.cause, "Data/question/37.txt"))),
            std::string("Data/question/37.txt: ") + c.text)
            << c.cause;
    }
}

TEST(FileErrorMessage, NoFileNameGivesFileNameNoneWithoutColon)
{
    // With an empty name the label is joined straight to the cause text, with no colon and no
    // blank.
    for (const CauseText& c : kCauses)
        EXPECT_EQ(ToUtf8(FileErrorMessage(CFileError(c.cause, ""))), std::string("ファイル名なし") + c.text);
}

// The name is the file system's path, UTF-8 on both editions: converted, with a mark for what the
// code page lacks rather than mojibake or a '?'.
TEST(FileErrorMessage, FileNameIsShownAsThePlayerKnowsIt)
{
#ifdef _WIN32
    // Each character the display code page lacks becomes one 〓: the two Hangul syllables and the
    // emoji give three marks, while the kana and kanji pass through unchanged.
    const std::string name = "C:\\Users\\Zoë\\한글😀\\ソ表\\Data\\37.txt";
    const std::string shown = "C:\\Users\\Zo〓\\〓〓〓\\ソ表\\Data\\37.txt";
#else
    const std::string name = "/home/テスト用/カナリエ 2/josé/Data/temp.txt";
    const std::string shown = "/home/テスト用/カナリエ 2/jos〓/Data/temp.txt";
#endif
    EXPECT_EQ(
        ToUtf8(FileErrorMessage(CFileError(CFileError::diskFull, name))), shown + ": ディスクが一杯です");
}

TEST(ReportFileError, ShowsOneErrorBox)
{
    // Records the boxes shown once it has been constructed, so the test can count and read them.
    CRecordingMessages messages;
    ReportFileError(CFileError(CFileError::accessDenied, "/tmp/x"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.TextsUtf8()[0], "/tmp/x: アクセス禁止ファイルです");
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Error);
}

} // namespace
