/*
 * Checks CTextFileReader and CTextFileWriter against exact bytes on disk, written and read back
 * inside a CTempFolder. The reader cases pin down where lines end: CR LF or LF ends a line, a lone
 * CR stays text, and 0x1A ends the file. They also check that these rules hold when a line end
 * falls across the 64 KiB buffer, that the full name is resolved at the open, and which cause and
 * name a failed open reports. The writer cases check that only a LF gains a CR before it, that the
 * open truncates, that each write appends, and which errors a failed open gives.
 */
#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using testing_support::CTempFolder;
using testing_support::OpenError;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Every reader case goes through this helper, so each file is also checked for two end-of-file
// rules. After the loop, the false return must have left the line empty, and a further ReadLine
// must still return false.
std::vector<std::string> ReadAllLines(const std::string& path)
{
    CTextFileReader reader;
    reader.Open(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_TRUE(line.empty()) << "the end of the file leaves the line empty";
    EXPECT_FALSE(reader.ReadLine(line)) << "the end of the file stays the end";
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextFileReader, LineRules)
{
    struct Case {
        std::string bytes;
        Lines lines;
        const char* what;
    };
    const Case cases[] = {
        { "", {}, "empty file" },
        { "a\r\nb\r\n", { "a", "b" }, "CR LF" },
        { "a\nb\n", { "a", "b" }, "LF" },
        { "a\r\nb", { "a", "b" }, "last line without a line end" },
        { "\n", { "" }, "one empty line" },
        { "\r\n\r\n\r\n", { "", "", "" }, "empty lines" },
        { "a\rb\r\n", { "a\rb" }, "a lone CR is text" },
        { "a\r", { "a\r" }, "a CR at the end of the file is text" },
        { "a\r\r\n", { "a\r" }, "only the CR before the LF belongs to the line end" },
        { "\r", { "\r" }, "a file of one CR" },
        { "a\r\n\x1A"
          "b\r\n",
            { "a" }, "0x1A ends the file" },
        { "ab\x1A"
          "cd\r\n",
            { "ab" }, "0x1A inside a line ends it and the file" },
        { "\x1A"
          "abc",
            {}, "0x1A first" },
        { "a\r\x1A", { "a\r" }, "a CR before 0x1A is text" },
        { "\x83\x5C\r\n\\\r\n", { "\x83\x5C", "\\" }, "a trail byte 5C stays in its character" },
        { std::string("a\0b\r\n", 5), { std::string("a\0b", 3) }, "a NUL byte is kept" },
    };
    CTempFolder folder;
    // One file name is reused for every case. WriteBytes truncates the file, so a short case keeps
    // no bytes from a longer one before it.
    for (const Case& c : cases) {
        WriteBytes(folder / "t.txt", c.bytes);
        EXPECT_EQ(ReadAllLines(folder / "t.txt"), c.lines) << c.what;
    }
}

// The reader fills a buffer of 64 KiB; a line end or mark split across two fills must act as one.
TEST(TextFileReader, LinesAcrossBufferBoundaries)
{
    const size_t kBuffer = 64 * 1024;
    struct Case {
        std::string bytes;
        Lines lines;
        const char* what;
    };
    // longA is one byte short of the buffer. With kBuffer at 65536, longA fills offsets 0 to
    // 65534, a CR at 65535 is the first fill's last byte, and the LF opens the second fill.
    const std::string longA(kBuffer - 1, 'a');
    // 3 * 65536 + 17 gives 196625 bytes, so each of these lines runs across three refills and part
    // of a fourth.
    const std::string huge(3 * kBuffer + 17, 'h');
    const Case cases[] = {
        { longA + "\r\nb\r\n", { longA, "b" }, "CR last in the buffer, LF first in the next" },
        { longA + "\n", { longA }, "LF first in the next buffer" },
        { std::string(kBuffer, 'a')
                + "\x1A"
                  "zz",
            { std::string(kBuffer, 'a') }, "0x1A first in the next buffer" },
        { huge + "\r\n" + huge, { huge, huge }, "lines longer than the buffer" },
        { longA + "\r", { longA + "\r" }, "a CR last in the file at a boundary" },
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder / "t.txt", c.bytes);
        EXPECT_EQ(ReadAllLines(folder / "t.txt"), c.lines) << c.what;
    }
}

TEST(TextFileReader, FullNameIsResolvedAtTheOpen)
{
    // Entering the folder makes "t.txt" resolve inside it. The expectation uses current_path()
    // after the move, so it matches the folder's real location on disk.
    CTempFolder folder(CTempFolder::Enter::Yes);
    WriteBytes("t.txt", "x");
    CTextFileReader reader;
    reader.Open("t.txt");
    EXPECT_EQ(reader.FullName(), (std::filesystem::current_path() / "t.txt").string());
}

TEST(TextFileReader, OpenFailuresCarryTheNameAsGiven)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    WriteBytes("plain.txt", "x");
    std::filesystem::create_directory("dir");
    struct Case {
        std::string path;
        int cause;
    };
    // Every expected m_strFileName is the path exactly as given, relative or absolute, never the
    // resolved full name.
    const Case cases[] = {
        { "missing.txt", CFileError::fileNotFound },
        { "nofolder/1.txt", CFileError::badPath },
        { "plain.txt/1.txt", CFileError::badPath }, // a path through a regular file
        { "dir", CFileError::accessDenied }, // a folder where a file is expected
        { folder / "missing.txt", CFileError::fileNotFound },
    };
    for (const Case& c : cases) {
        const CFileError e = OpenError(c.path);
        EXPECT_EQ(e.m_cause, c.cause) << c.path;
        EXPECT_EQ(e.m_strFileName, c.path);
    }
}

TEST(TextFileWriter, OnlyLineFeedsChange)
{
    struct Case {
        std::string text;
        std::string disk;
    };
    const Case cases[] = {
        { "", "" },
        { "a\nb", "a\r\nb" },
        { "\n\n", "\r\n\r\n" },
        { "a\r\n", "a\r\r\n" }, // a CR already there stays
        { "a\rb", "a\rb" },
        { "\x83\x5C\n\x1A", "\x83\x5C\r\n\x1A" },
        { std::string("\0\n", 2), std::string("\0\r\n", 3) },
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        // The conversion is checked on its own and then through a real open, write and close, so
        // the pure function and the bytes on disk must agree.
        EXPECT_EQ(CTextFileWriter::ToDiskText(c.text), c.disk);
        {
            CTextFileWriter writer;
            writer.Open(folder / "w.txt");
            writer.Write(c.text);
            writer.Close();
        }
        EXPECT_EQ(ReadBytes(folder / "w.txt"), c.disk);
    }
}

TEST(TextFileWriter, TruncatesAndAppendsPieces)
{
    CTempFolder folder;
    WriteBytes(folder / "w.txt", "an older and longer content");
    CTextFileWriter writer;
    writer.Open(folder / "w.txt");
    writer.Write("1\n");
    writer.Write("2");
    writer.Close();
    writer.Close(); // a second close does nothing
    EXPECT_EQ(ReadBytes(folder / "w.txt"), "1\r\n2");
}

TEST(TextFileWriter, OpenFailures)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    std::filesystem::create_directory("dir");
    struct Case {
        std::string path;
        int cause;
    };
    const Case cases[] = {
        { "nofolder/temp.txt", CFileError::badPath },
        { "dir", CFileError::accessDenied },
    };
    for (const Case& c : cases) {
        CTextFileWriter writer;
        try {
            writer.Open(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const CFileError& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.path;
            EXPECT_EQ(e.m_strFileName, c.path);
        }
    }
    // The failed open of "nofolder/temp.txt" must not create the missing folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists("nofolder"));
}

} // namespace
