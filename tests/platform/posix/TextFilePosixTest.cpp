#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using testing_support::CTempFolder;
using testing_support::OpenError;
using testing_support::ReadBytes;

namespace {

// The browser's file system has neither pipes nor devices; under node the tests' files are the
// build machine's, seen through a layer that does not report them as such.
#ifndef __EMSCRIPTEN__
TEST(TextFileReader, PipesAndDevicesAreRefusedAtTheOpen)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
    // A named pipe would block the open forever, a device would be read without end.
    for (const std::string path : { "pipe.txt", "/dev/zero" }) {
        const CFileError e = OpenError(path);
        EXPECT_EQ(e.m_cause, CFileError::accessDenied) << path;
        EXPECT_EQ(e.m_strFileName, path);
    }
}
#endif

// Reading /proc/self/mem at offset 0 fails with EIO for every user: a real read failure after a
// successful open.
TEST(TextFileReader, ReadFailureIsGenericWithTheFullPath)
{
    CTextFileReader reader;
    reader.Open("/proc/self/mem");
    std::string line = "old";
    try {
        reader.ReadLine(line);
        FAIL() << "reading /proc/self/mem at 0 succeeded";
    } catch (const CFileError& e) {
        EXPECT_EQ(e.m_cause, CFileError::genericException);
        EXPECT_EQ(e.m_strFileName, "/proc/self/mem");
    }
}

int OpenDescriptors()
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Regression: opening a writer a second time leaked the first file's descriptor.
TEST(TextFileWriter, ReopeningDoesNotLeakTheEarlierFile)
{
    CTempFolder folder;
    const int before = OpenDescriptors();
    {
        CTextFileWriter writer;
        writer.Open(folder / "a.txt");
        writer.Open(folder / "b.txt");
        writer.Write("b");
        writer.Close();
        EXPECT_EQ(OpenDescriptors(), before);
    }
    {
        CTextFileReader reader;
        reader.Open(folder / "a.txt");
        reader.Open(folder / "b.txt");
        reader.Close();
        EXPECT_EQ(OpenDescriptors(), before);
    }
    EXPECT_EQ(ReadBytes(folder / "a.txt"), "");
    EXPECT_EQ(ReadBytes(folder / "b.txt"), "b");
}

// /dev/full refuses every write with ENOSPC. It is only ever opened for writing here, never removed.
TEST(TextFileWriter, FullDiskIsReportedWithTheFullPath)
{
    CTextFileWriter writer;
    writer.Open("/dev/full");
    try {
        writer.Write("some text\n");
        writer.Close();
        FAIL() << "writing to /dev/full succeeded";
    } catch (const CFileError& e) {
        EXPECT_EQ(e.m_cause, CFileError::diskFull);
        EXPECT_EQ(e.m_strFileName, "/dev/full");
    }
}

} // namespace
