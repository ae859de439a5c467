/*
 * Tests the option file that holds the question count and three display flags. OptionFileText
 * builds four CRLF lines and a trailer naming the maker and support site. WriteOptionFile puts
 * that text in a temporary file and renames it over the target. ReadOptionFile parses the first
 * four lines by ParseLeadingInt's atoi-like rules: a count outside 1 to 25 becomes 10, flags are
 * kept as read, a missing file is silent, and other failures show one error box and leave the
 * options as they were. ReadCountField applies the same range to the dialog's field.
 */
#include "content/OptionFile.h"

#include "content/Globals.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TextFile.h"
#include "tests/platform/TestSupport.h"
#include "tests/support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

using testing_support::CRecordingMessages;
using testing_support::CTempFolder;
using testing_support::ReadBytes;
using testing_support::S;
using testing_support::UnreadableFilePath;
using testing_support::WriteBytes;

namespace {

// "ぽるみね" in Shift-JIS, spelled out so the expectation does not lean on the converter.
const std::string kMakerSjis = "\x82\xDB\x82\xE9\x82\xDD\x82\xCB";

// Sorted, so comparisons do not depend on the order in which the directory is iterated.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Checks all four fields at once; what labels every failure with its case.
void ExpectOptions(const COptions& o, int count, int text, int html, int print, const std::string& what)
{
    EXPECT_EQ(o.m_nQuestionCount, count) << what;
    EXPECT_EQ(o.m_bShowText, text) << what;
    EXPECT_EQ(o.m_bShowHtml, html) << what;
    EXPECT_EQ(o.m_bPrint, print) << what;
}

TEST(OptionFile, PathIsInTheQuestionFolder)
{
    // Built with GamePath, so the expected path follows wherever that function places the game
    // folder.
    EXPECT_EQ(OptionFilePath(), GamePath("Data/question/option.dds"));
}

TEST(OptionFile, SupportSiteIsTheBuildSetting)
{
    // ctest runs this program with ZELVIK_SUPPORT_SITE set to another address: the game reads no
    // such variable.
    EXPECT_EQ(g_strSupportSite, std::string(ZELVIK_DEFAULT_SUPPORT_SITE));
    // The built-in address must itself pass the same check that is applied to any address.
    EXPECT_TRUE(IsWebAddress(g_strSupportSite));
    // The maker name is held as Shift-JIS bytes, and the written trailer is expected to carry
    // these same bytes.
    EXPECT_EQ(g_strMakerName, kMakerSjis);
}

TEST(SupportSite, OnlyHttpAndHttpsAddressesAreWebAddresses)
{
    struct Case {
        const char* address;
        bool web;
    };
    // Only http and https followed by a host are accepted, with the scheme matched regardless of
    // case; a blank, quotes, non-ASCII bytes or a control character refuse an address even when it
    // starts with https.
    const Case cases[] = {
        { "https://zelvik.example.org/", true },
        { "http://zelvik.example.org", true },
        { "HTTPS://Zelvik.Example.org/path?q=1#top", true },
        { "https://", false }, // no host
        { "https:///etc/passwd", false }, // no host either
        { "file:///C:/Windows/System32/calc.exe", false },
        { "C:\\Windows\\System32\\cmd.exe", false },
        { "calc.exe", false },
        { "javascript:alert(1)", false },
        { "ms-settings:", false },
        { "https://example.org/ \"-c\" x", false }, // a blank and quotes
        { "https://example.org/\x82\xA0", false }, // not ASCII
        { "https://example.org/\nfile:///x", false }, // a control character
        { "ftp://example.org/", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

TEST(OptionFile, WrittenByteForByte)
{
    struct Case {
        COptions options;
        std::string lines;
    };
    // Each record is count, show text, show HTML and print, each written as one CRLF line; the
    // trailer ends the file with no final line end.
    const Case cases[] = {
        { { 7, 0, 1, 0 }, "7\r\n0\r\n1\r\n0\r\n" },
        { { 10, 1, 0, 0 }, "10\r\n1\r\n0\r\n0\r\n" }, // the defaults
        { { 25, 1, 1, 1 }, "25\r\n1\r\n1\r\n1\r\n" },
        { { 1, 2, -1, 0 }, "1\r\n2\r\n-1\r\n0\r\n" }, // values are written as held
    };
    // Entering the folder makes it the working directory, so the relative Data/question folder and
    // the default OptionFilePath land inside it.
    CTempFolder folder(CTempFolder::Enter::Yes);
    std::filesystem::create_directories("Data/question");
    CRecordingMessages messages;
    for (const Case& c : cases) {
        const std::string expected = c.lines + "Presented by " + kMakerSjis + " - " + g_strSupportSite;
        // The text from OptionFileText, once converted by ToDiskText, must match byte for byte
        // what WriteOptionFile puts on disk.
        EXPECT_EQ(CTextFileWriter::ToDiskText(OptionFileText(c.options)), expected);
        ASSERT_TRUE(WriteOptionFile(c.options));
        EXPECT_EQ(ReadBytes(OptionFilePath()), expected);
        // Checked after every write: once the write returns, only option.dds remains in the
        // folder.
        EXPECT_EQ(FolderEntries("Data/question"), std::vector<std::string> { "option.dds" })
            << "no temporary file left";
    }
    // A successful write shows no box.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(ParseLeadingInt, AtoiRules)
{
    struct Case {
        std::string line;
        int value;
    };
    // Values beyond int saturate instead of wrapping: "2147483648" gives INT_MAX and "-2147483649"
    // gives INT_MIN.
    const Case cases[] = {
        { "", 0 },
        { "0", 0 },
        { "42", 42 },
        { "-42", -42 },
        { "+5", 5 },
        { "  7", 7 }, // leading blanks are skipped
        { "\t\n\v\f\r 8", 8 }, // so is every other white space
        { " 12 abc", 12 }, // digits up to the first other character
        { "12abc", 12 },
        { "abc", 0 }, // no digits
        { "- 5", 0 }, // a sign must touch its digits
        { "--5", 0 },
        { "0x1F", 0 },
        { "007", 7 },
        { "\x82\x4F", 0 }, // a full-width digit is no digit
        { "2147483647", INT_MAX },
        { "2147483648", INT_MAX }, // too large: saturates
        { "99999999999999999999999999", INT_MAX },
        { "-2147483648", INT_MIN },
        { "-2147483649", INT_MIN },
        { "-99999999999999999999999999", INT_MIN },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.line), c.value) << c.line;
}

TEST(ReadCountField, NumbersTheDialogTakesAndWhyOthersAreRefused)
{
    // The two refusal texts, compared through failureUtf8 as UTF-8.
    const char* const notANumber = "整数を入力してください。";
    const char* const outOfRange = "1 から 25 までの整数を入力してください。";
    struct Case {
        std::string field;
        std::optional<int> number;
        const char* failure;
    };
    // number is empty only when no digits are found; an out-of-range value is still returned
    // beside its failure text, as "26" gives 26 and the range message. The last two cases show
    // that only 63 bytes are read: 63 blanks leave the 5 unread, while 62 blanks let it in.
    const Case cases[] = {
        { "7", 7, nullptr },
        { " 7", 7, nullptr }, // leading blanks
        { "7abc", 7, nullptr }, // anything after the digits is ignored
        { S("12問"), 12, nullptr },
        { "1", 1, nullptr },
        { "25", 25, nullptr },
        { "", std::nullopt, notANumber },
        { "abc", std::nullopt, notANumber },
        { "0", 0, outOfRange },
        { "26", 26, outOfRange },
        { "-3", -3, outOfRange },
        { std::string(63, ' ') + "5", std::nullopt, notANumber }, // only the first 63 bytes are read
        { std::string(62, ' ') + "5", 5, nullptr },
    };
    for (const Case& c : cases) {
        const CCountField field = ReadCountField(c.field);
        EXPECT_EQ(field.number, c.number) << c.field;
        EXPECT_EQ(field.failureUtf8 ? std::string(field.failureUtf8) : "", c.failure ? c.failure : "")
            << c.field;
    }
}

TEST(OptionFile, ReadTable)
{
    struct Case {
        const char* what;
        std::string bytes;
        int count, text, html, print;
    };
    // Reading goes line by line. A bad count becomes 10 while the flags after it are still read,
    // and missing or blank lines read as 0. 0x1A ends the file, so "1\x1A" still gives 1 and the
    // last two flags read 0. A fifth line and anything after it are ignored.
    const Case cases[] = {
        { "25, 0, 1, 1", "25\r\n0\r\n1\r\n1\r\nPresented by x - y", 25, 0, 1, 1 },
        { "first line 0", "0\r\n1\r\n1\r\n1\r\n", 10, 1, 1, 1 },
        { "first line 26", "26\r\n0\r\n0\r\n1\r\n", 10, 0, 0, 1 },
        { "first line -3", "-3\r\n1\r\n0\r\n1\r\n", 10, 1, 0, 1 },
        { "first line without digits", "abc\r\n0\r\n1\r\n0\r\n", 10, 0, 1, 0 },
        { "blank, 12, blank and text", " 12 abc\r\n1\r\n0\r\n0\r\n", 12, 1, 0, 0 },
        { "1 and 25 are in range", "1\r\n1\r\n1\r\n1", 1, 1, 1, 1 },
        { "a flag of 2 is kept", "5\r\n2\r\n0\r\n0\r\n", 5, 2, 0, 0 },
        { "two lines", "5\r\n1\r\n", 5, 1, 0, 0 },
        { "two lines, no final line end", "5\r\n1", 5, 1, 0, 0 },
        { "empty file", "", 10, 0, 0, 0 },
        { "LF line ends", "25\n0\n1\n1\n", 25, 0, 1, 1 },
        { "huge numbers", "99999999999\r\n99999999999\r\n-99999999999\r\n1\r\n", 10, INT_MAX, INT_MIN, 1 },
        { "0x1A ends the file", "25\r\n1\x1A\r\n1\r\n1\r\n", 25, 1, 0, 0 },
        { "blank lines count as 0", "\r\n\r\n\r\n\r\n", 10, 0, 0, 0 },
        { "the trailer is never read", "3\r\n0\r\n0\r\n0\r\n9\r\n9", 3, 0, 0, 0 },
    };
    CTempFolder folder;
    CRecordingMessages messages;
    for (const Case& c : cases) {
        WriteBytes(folder / "option.dds", c.bytes);
        // Starting from values no case expects shows that every field is overwritten, even by an
        // empty or short file.
        COptions options { 3, 7, 7, 7 };
        ReadOptionFile(options, folder / "option.dds");
        ExpectOptions(options, c.count, c.text, c.html, c.print, c.what);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(OptionFile, NoFileKeepsTheDefaultsSilently)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    CRecordingMessages messages;
    COptions options;
    // Runs once with no Data folder and once with the folder but no file; both keep the
    // constructed defaults of 10, 1, 0, 0 and show nothing.
    ReadOptionFile(options); // no Data folder at all
    std::filesystem::create_directories("Data/question");
    ReadOptionFile(options);
    ExpectOptions(options, 10, 1, 0, 0, "defaults");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(OptionFile, UnreadableFileKeepsTheOptionsAndShowsTheError)
{
    struct Case {
        std::string path;
        std::string message;
    };
    CTempFolder folder(CTempFolder::Enter::Yes);
    std::filesystem::create_directories("option-folder");
    // A folder in place of the file gives the access-denied text. UnreadableFilePath is empty
    // where no such file can be made, so the read-failure case is added only when one exists.
    std::vector<Case> all = {
        { "option-folder", "option-folder: アクセス禁止ファイルです" }, // a folder in its place
    };
    if (const std::string unreadable = UnreadableFilePath(); !unreadable.empty())
        all.push_back(
            { unreadable, unreadable + ": 予測のできないエラーが発生しました" }); // a read that fails
    // A fresh recorder for each case, so each case must show exactly one box.
    for (const Case& c : all) {
        CRecordingMessages messages;
        COptions options { 3, 7, 7, 7 };
        ReadOptionFile(options, c.path);
        // The values 3, 7, 7, 7 must survive, which shows that a failed read changes no field.
        ExpectOptions(options, 3, 7, 7, 7, c.path);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.TextsUtf8()[0], c.message);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Error);
    }
}

TEST(OptionFile, RoundTrip)
{
    // Covers the default record and both ends of the count range, each of which must survive a
    // write followed by a read.
    const COptions cases[] = { { 7, 0, 1, 0 }, { 1, 1, 1, 1 }, { 25, 0, 0, 0 }, { 10, 1, 0, 0 } };
    CTempFolder folder(CTempFolder::Enter::Yes);
    std::filesystem::create_directories("Data/question");
    CRecordingMessages messages;
    for (const COptions& written : cases) {
        ASSERT_TRUE(WriteOptionFile(written));
        COptions read { 3, 7, 7, 7 };
        ReadOptionFile(read);
        ExpectOptions(read, written.m_nQuestionCount, written.m_bShowText, written.m_bShowHtml,
            written.m_bPrint, "round trip");
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(OptionFile, ShorterTextReplacesALongerFileWhole)
{
    CTempFolder folder;
    const std::string path = folder / "option.dds";
    // The old file is more than 500 bytes longer than the new text; the expected bytes below show
    // that none of its tail remains.
    WriteBytes(path, "25\r\n1\r\n1\r\n1\r\nPresented by " + std::string(500, 'x'));
    CRecordingMessages messages;
    ASSERT_TRUE(WriteOptionFile({ 2, 0, 0, 0 }, path));
    EXPECT_EQ(ReadBytes(path), "2\r\n0\r\n0\r\n0\r\nPresented by " + kMakerSjis + " - " + g_strSupportSite);
}

TEST(OptionFile, MissingFolderFailsWithBadPathAndCreatesNothing)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    CRecordingMessages messages;
    // The entered folder has no Data/question, so the write fails with the bad-path text naming
    // OptionFilePath.
    EXPECT_FALSE(WriteOptionFile({ 7, 0, 1, 0 }));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.TextsUtf8()[0], OptionFilePath() + ": パスが間違っています");
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Error);
    // Not even a temporary file or a folder is created.
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

// A folder in the file's place: the rename fails, the folder and what it holds stay, and the
// temporary file is gone.
TEST(OptionFile, FailedRenameKeepsTheOldEntryAndRemovesTheTemporaryFile)
{
    CTempFolder folder;
    const std::string path = folder / "option.dds";
    // Writing keep.txt beneath the path makes option.dds a folder with content.
    WriteBytes(path + "/keep.txt", "kept");
    CRecordingMessages messages;
    // Renaming over a folder fails, and this is reported with the access-denied text naming the
    // target path.
    EXPECT_FALSE(WriteOptionFile({ 7, 0, 1, 0 }, path));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.TextsUtf8()[0], path + ": アクセス禁止ファイルです");
    EXPECT_EQ(ReadBytes(path + "/keep.txt"), "kept");
    // Only the folder itself is listed, so the temporary file was removed after the failed rename.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> { "option.dds" });
}

} // namespace
