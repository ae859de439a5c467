/*
 * Tests that GamePath turns '/' into the platform separator and that NumberedPath appends
 * "number.extension" to a folder.
 */
#include "platform/Path.h"

#include <gtest/gtest.h>

namespace {

// The separator as a one-character string, for building expected paths.
std::string Sep()
{
    return std::string(1, kPathSeparator);
}

TEST(GamePath, UsesThePlatformSeparator)
{
    EXPECT_EQ(GamePath("Data/question"), "Data" + Sep() + "question");
    EXPECT_EQ(GamePath("Data/question/option.dds"), "Data" + Sep() + "question" + Sep() + "option.dds");
    EXPECT_EQ(GamePath("temp.txt"), "temp.txt");
    // An empty path stays empty.
    EXPECT_EQ(GamePath(""), "");
}

TEST(NumberedPath, NumberAndExtensionAfterTheFolder)
{
    EXPECT_EQ(
        NumberedPath(GamePath("Data/question"), 37, "txt"), "Data" + Sep() + "question" + Sep() + "37.txt");
    EXPECT_EQ(NumberedPath(GamePath("Data/picture"), 0, "bmp"), "Data" + Sep() + "picture" + Sep() + "0.bmp");
    // NumberedPath adds the separator itself and accepts any folder text.
    EXPECT_EQ(NumberedPath("q", 155, "txt"), "q" + Sep() + "155.txt");
}

} // namespace
