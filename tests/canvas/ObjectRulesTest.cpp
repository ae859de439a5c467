#include "canvas/ObjectRules.h"
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/CanvasDC.h"
#include "tests/support/BreachRecorder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Whether `breach` names every one of `parts`.
::testing::AssertionResult Names(const std::string& breach, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (breach.find(part) == std::string::npos)
            return ::testing::AssertionFailure() << '"' << breach << "\" does not name \"" << part << '"';
    }
    return ::testing::AssertionSuccess();
}

bool AnyNames(const std::vector<std::string>& breaches, const char* part)
{
    for (const std::string& breach : breaches) {
        if (breach.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Each rule broken on purpose on the platform's own canvas back end: the breach names the object
// and the call that broke it.

TEST(ObjectRules, BitmapDeletedWhileSelectedIsReported)
{
    CBreachRecorder recorder;
    CBitmap canvas(32, 32);
    CCanvasDC dc(&canvas);
    auto memory = dc.CreateCompatibleDC();
    auto cell = std::make_unique<CBitmap>(16, 16);
    memory->SelectObject(cell.get());
    cell.reset();
    ASSERT_EQ(recorder.breaches.size(), 1u);
    EXPECT_TRUE(Names(recorder.breaches[0], { "CBitmap::~CBitmap", "bitmap", "selected into context" }));
}

TEST(ObjectRules, BitmapDeletedAfterItsContextLetItGoIsFine)
{
    CBreachRecorder recorder;
    CBitmap canvas(32, 32);
    CCanvasDC dc(&canvas);
    {
        auto memory = dc.CreateCompatibleDC();
        auto cell = std::make_unique<CBitmap>(16, 16);
        CBitmap* old = memory->SelectObject(cell.get());
        dc.BitBlt(0, 0, 16, 16, memory.get(), 0, 0, SRCCOPY);
        memory->SelectObject(old);
        cell.reset();
    }
    {
        // A context deleted with a bitmap still in it lets the bitmap go.
        auto cell = std::make_unique<CBitmap>(16, 16);
        auto memory = dc.CreateCompatibleDC();
        memory->SelectObject(cell.get());
        memory.reset();
        cell.reset();
    }
    EXPECT_TRUE(recorder.breaches.empty()) << recorder.breaches.front();
}

TEST(ObjectRules, BitmapInTwoMemoryContextsIsReported)
{
    CBreachRecorder recorder;
    CBitmap canvas(32, 32);
    CCanvasDC dc(&canvas);
    CBitmap picture(16, 16);
    auto first = dc.CreateCompatibleDC();
    auto second = dc.CreateCompatibleDC();
    first->SelectObject(&picture);
    second->SelectObject(&picture);
    ASSERT_EQ(recorder.breaches.size(), 1u);
    EXPECT_TRUE(Names(recorder.breaches[0], { "SelectObject(CBitmap*)", "pixels are selected" }));
}

TEST(ObjectRules, SharedPixelsCountAsOneBitmap)
{
    // Two bitmaps sharing pixels are one bitmap to the system (one DIB section).
    CBreachRecorder recorder;
    CBitmap canvas(32, 32);
    CCanvasDC dc(&canvas);
    CBitmap picture(16, 16);
    auto share = picture.Share();
    auto first = dc.CreateCompatibleDC();
    auto second = dc.CreateCompatibleDC();
    first->SelectObject(&picture);
    second->SelectObject(share.get());
    EXPECT_EQ(recorder.breaches.size(), 1u);
}

TEST(ObjectRules, FontAndPenDeletedWhileSelectedAreReported)
{
    CBreachRecorder recorder;
    CBitmap canvas(32, 32);
    CCanvasDC dc(&canvas);
    {
        CFont font;
        ASSERT_TRUE(font.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック")));
        dc.SelectObject(&font);
    }
    {
        CPen pen(RGB(1, 2, 3));
        dc.SelectObject(&pen);
    }
    ASSERT_EQ(recorder.breaches.size(), 2u);
    EXPECT_TRUE(Names(recorder.breaches[0], { "CFont::DeleteObject", "font" }));
    EXPECT_TRUE(Names(recorder.breaches[1], { "CPen::~CPen", "pen" }));
}

TEST(ObjectRules, ObjectOutlivingItsPassIsReported)
{
    CBreachRecorder recorder;
    std::unique_ptr<CBitmap> kept;
    std::unique_ptr<CDC> context;
    CBitmap canvas(32, 32);
    CCanvasDC dc(&canvas);
    {
        CObjectPass pass("TestPass");
        kept = std::make_unique<CBitmap>(4, 4);
        context = dc.CreateCompatibleDC();
        // Made and deleted within the pass: no breach.
        CBrush brush(RGB(0, 0, 0));
        CBitmap scratch(2, 2);
    }
    ASSERT_EQ(recorder.breaches.size(), 2u);
    for (const std::string& breach : recorder.breaches)
        EXPECT_TRUE(Names(breach, { "outlives the pass TestPass" }));
    EXPECT_TRUE(AnyNames(recorder.breaches, "context"));
    EXPECT_TRUE(AnyNames(recorder.breaches, "bitmap"));
}

TEST(ObjectRules, LiveCountFollowsObjectsAndContexts)
{
    CBreachRecorder recorder;
    const size_t before = ObjectRules::LiveObjects();
    {
        CBitmap bitmap(4, 4);
        CCanvasDC dc(&bitmap);
        CPen pen(RGB(0, 0, 0));
        EXPECT_EQ(ObjectRules::LiveObjects(), before + 3);
    }
    EXPECT_EQ(ObjectRules::LiveObjects(), before);
    EXPECT_TRUE(recorder.breaches.empty()) << recorder.breaches.front();
}

// Under Wine an aborting child brings up the debugger, which takes minutes, and node runs no child
// to die: Linux shows it.
#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(ObjectRulesDeathTest, BreachEndsTheProgramWithoutAHandler)
{
    // What any test that runs into a breach sees: the program stops, naming the breach.
    EXPECT_DEATH(
        {
            CBitmap canvas(8, 8);
            CCanvasDC dc(&canvas);
            auto memory = dc.CreateCompatibleDC();
            auto cell = std::make_unique<CBitmap>(4, 4);
            memory->SelectObject(cell.get());
            cell.reset();
        },
        "GDI object rule broken: CBitmap::~CBitmap deletes bitmap");
}
#endif

} // namespace
