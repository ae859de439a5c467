#include "app/SupportSite.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using report_test::CRecordingServices;

// The support-site button hands only web addresses to the system; anything else would have the
// system open a file or run a program, so the player hears that the browser could not start.
TEST(SupportSiteTest, OpensOnlyWebAddresses)
{
    struct Case {
        const char* address;
        bool opened;
    } const cases[] = {
        { "https://zelvik.example.org/", true },
        { "HTTP://zelvik.example.org/help?x=1", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "https:///no-host", false },
        { "https://zelvik.example.org/ --flag", false },
        { "", false },
    };
    for (const Case& c : cases) {
        CRecordingServices services;
        OpenSupportSite(c.address);
        if (c.opened) {
            EXPECT_EQ(services.Launched(), std::vector<std::string> { c.address }) << c.address;
            EXPECT_TRUE(services.Messages().empty()) << c.address;
        } else {
            EXPECT_TRUE(services.Launched().empty()) << c.address;
            ASSERT_EQ(services.Messages().size(), 1U) << c.address;
            EXPECT_EQ(services.Messages()[0].textUtf8, "ブラウザが起動できません");
            EXPECT_EQ(services.Messages()[0].icon, MessageIcon::Exclamation);
        }
    }
}

// A launch that fails shows the same message, once.
TEST(SupportSiteTest, AFailedLaunchSaysTheBrowserCouldNotStart)
{
    CRecordingServices services(CRecordingServices::Launch::Fails);
    OpenSupportSite("https://zelvik.example.org/");
    ASSERT_EQ(services.Messages().size(), 1U);
    EXPECT_EQ(services.Messages()[0].textUtf8, "ブラウザが起動できません");
}

} // namespace
