#include "platform/PathText.h"

#include <gtest/gtest.h>

namespace {

// Paths are UTF-8 on both editions (Linux's file names; on Windows the system's UTF-16 converted):
// each is converted for the Shift-JIS message, and what code page 932 lacks becomes one geta mark
// per character, never mojibake and never a '?' that a name may hold itself.
TEST(PathForMessage, PathsAreConvertedFromUtf8)
{
    struct Case {
        const char* why;
        const char* path;
        const char* shown; // UTF-8 of the Shift-JIS message text
    };
    const Case cases[] = {
        { "ASCII stays", "Data/question/37.txt", "Data/question/37.txt" },
        { "Japanese folder with a blank", "/home/u/テスト用/カナリエ 2/Data/temp.txt",
            "/home/u/テスト用/カナリエ 2/Data/temp.txt" },
        { "a character whose trail byte is a backslash", "/home/u/ソ表/Data/temp.txt",
            "/home/u/ソ表/Data/temp.txt" },
        { "half-width katakana", "/tmp/ｶﾅﾘｴ/x", "/tmp/ｶﾅﾘｴ/x" },
        { "a circled digit of the code page", "/tmp/①/x", "/tmp/①/x" },
        { "accented letter", "/home/u/josé/Data/temp.txt", "/home/u/jos〓/Data/temp.txt" },
        { "a symbol the code page lacks", "/tmp/♡/x", "/tmp/〓/x" },
        { "a character beyond 16 bits is one mark", "/tmp/a😀b/x", "/tmp/a〓b/x" },
        { "wave dash keeps its look", "/tmp/a〜b", "/tmp/a～b" },
        { "a byte that is not UTF-8", "/tmp/jos\xE9/x", "/tmp/jos〓/x" },
        { "Latin, Hangul and an emoji", "C:\\Users\\Zoë\\한글😀\\Data", "C:\\Users\\Zo〓\\〓〓〓\\Data" },
        { "empty", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CString shown = PathForMessage(c.path);
        EXPECT_TRUE(IsValidSjis(shown));
        EXPECT_EQ(ToUtf8(shown), c.shown);
    }
}

} // namespace
