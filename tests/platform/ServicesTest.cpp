/*
 * Tests how ShowMessage is routed. An installed CRecordingMessages receives each message with its
 * icon, and nested recorders put the previous service back when they are destroyed. With no
 * service installed, messages go to standard error as UTF-8, and launching or printing does
 * nothing.
 */
#include "platform/Services.h"

#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using testing_support::CRecordingMessages;
using testing_support::S;

namespace {

TEST(ShowMessage, GoesToTheInstalledServiceWithItsIcon)
{
    CRecordingMessages messages;
    ShowMessage(S("テスト"));
    ShowMessage(S("エラー"), MessageIcon::Error);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].textSjis, S("テスト"));
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation); // no icon given
    EXPECT_EQ(messages.Messages()[1].icon, MessageIcon::Error);
}

// Under node the program's standard error is the runtime's own stream, which no file descriptor
// redirection captures.
#ifndef __EMSCRIPTEN__
TEST(ShowMessage, WithoutAServiceGoesToStandardErrorAsUtf8)
{
    // Checks that no earlier test left a recorder installed, since one would catch the message
    // instead of standard error.
    ASSERT_EQ(Services().pMessages, nullptr);
    testing::internal::CaptureStderr();
    ShowMessage(S("ファイルが見つかりません"), MessageIcon::Error);
    // The Shift-JIS text comes out as UTF-8 with a newline added.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ファイルが見つかりません\n");
}
#endif

TEST(Services, RecorderPutsTheEarlierServicesBack)
{
    {
        CRecordingMessages outer;
        {
            CRecordingMessages inner;
            ShowMessage("a");
            EXPECT_EQ(inner.Messages().size(), 1u);
        }
        ShowMessage("b");
        ASSERT_EQ(outer.Messages().size(), 1u);
        EXPECT_EQ(outer.Messages()[0].textSjis, "b");
    }
    // Once the outer recorder is destroyed, no message service is left installed.
    EXPECT_EQ(Services().pMessages, nullptr);
}

TEST(Services, NothingLaunchedOrPrintedWithoutServices)
{
    ASSERT_EQ(Services().pLauncher, nullptr);
    // With no launcher installed, the call returns without reporting the failure text.
    LaunchDefault("Data/temp.txt", "failure"); // must simply return
    EXPECT_EQ(OpenDefaultPrinter(), nullptr);
}

} // namespace
