#include "app/OptionsExchange.h"
#include "content/OptionFile.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CRecordingMessages;

TEST(OptionsExchangeTest, FlagsOutsideZeroToTwoShowUncheckedAndAreStoredAsZero)
{
    struct Case {
        int flag;
        bool checked;
        int stored;
    } const cases[] = {
        { 0, false, 0 },
        { 1, true, 1 },
        { 2, true, 2 }, // an old option file's 2 still shows checked
        { 3, false, 0 },
        { -1, false, 0 },
    };
    for (const Case& c : cases) {
        int flag = c.flag;
        EXPECT_EQ(FlagShowsChecked(flag), c.checked) << c.flag;
        EXPECT_EQ(flag, c.stored) << c.flag;
    }
    EXPECT_EQ(FlagFromChecked(true), 1);
    EXPECT_EQ(FlagFromChecked(false), 0);
}

TEST(OptionsExchangeTest, OkNeedsAtLeastOneFormOfTheResult)
{
    EXPECT_FALSE(CanConfirmOptions(0, 0, 0));
    EXPECT_TRUE(CanConfirmOptions(1, 0, 0));
    EXPECT_TRUE(CanConfirmOptions(0, 1, 0));
    EXPECT_TRUE(CanConfirmOptions(0, 0, 1));
    EXPECT_TRUE(CanConfirmOptions(0, 2, 0));
}

TEST(OptionsExchangeTest, CountFieldTakesItsNumberAndExplainsARefusal)
{
    const char* const noNumber = "整数を入力してください。";
    const char* const outOfRange = "1 から 25 までの整数を入力してください。";
    struct Case {
        const char* fieldUtf8;
        bool accepted;
        int count; // the count afterwards; it starts at 7
        const char* messageUtf8;
    } const cases[] = {
        { "10", true, 10, nullptr },
        { " 25", true, 25, nullptr },
        { "12問", true, 12, nullptr }, // the digits are read, the rest ignored
        { "1", true, 1, nullptr },
        { "", false, 7, noNumber }, // no number: the count keeps its value
        { "問", false, 7, noNumber },
        { "0", false, 0, outOfRange }, // a number out of range is taken all the same
        { "26", false, 26, outOfRange },
        { "-3", false, -3, outOfRange },
    };
    for (const Case& c : cases) {
        CRecordingMessages messages;
        int count = 7;
        EXPECT_EQ(ExchangeCountField(ToSjis(c.fieldUtf8), count), c.accepted) << c.fieldUtf8;
        EXPECT_EQ(count, c.count) << c.fieldUtf8;
        if (c.messageUtf8) {
            ASSERT_EQ(messages.Messages().size(), 1u) << c.fieldUtf8;
            EXPECT_EQ(messages.TextsUtf8()[0], c.messageUtf8);
            EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation);
        } else {
            EXPECT_TRUE(messages.Messages().empty()) << c.fieldUtf8;
        }
    }
}

TEST(OptionsExchangeTest, SpinArrowsStepWithinTheRangeOrJumpToItsNearerEnd)
{
    struct Case {
        const char* field;
        int delta;
        int result;
    } const cases[] = {
        { "10", +1, 11 },
        { "10", -1, 9 },
        { "25", +1, 25 },
        { "1", -1, 1 },
        { "", +1, kMinQuestionCount }, // no number: the lower end
        { "abc", -1, kMinQuestionCount },
        { "0", +1, kMinQuestionCount }, // below the range: the lower end, not one step up
        { "99", -1, kMaxQuestionCount }, // above: the upper end, not one step down
        { "7問", +1, 8 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinStepFrom(c.field, c.delta, kMinQuestionCount, kMaxQuestionCount), c.result)
            << c.field << " " << c.delta;
}

} // namespace
