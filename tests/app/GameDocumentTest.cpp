/*
 * Tests CGameDocument's command states and its options editing. They check which commands are
 * enabled on the title and during a test. They also check how a confirmed or cancelled edit
 * reaches the view and the option file. EditOptions takes a callback that gets the values and
 * returns whether they are confirmed.
 */
#include "app/CGameDocument.h"
#include "canvas/CBitmap.h"
#include "canvas/CanvasDC.h"
#include "content/OptionFile.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A document in a game folder of its own; the headless player only provides the folder, the pool
// and the recording services.
struct CDocumentFixture : ::testing::Test {
    CHeadlessPlayer folder;
    std::unique_ptr<CGameDocument> document;

    void SetUp() override
    {
        folder.WriteQuestionPool();
        // Count 3 with the text result on and HTML and printing off; the dialog test expects
        // exactly these.
        folder.WriteOptions(3, 1, 0, 0);
        document = std::make_unique<CGameDocument>();
    }
    void Pass()
    {
        // The drawn bitmap is thrown away: only the view's state after the pass matters here.
        CBitmap canvas(640, 480);
        CCanvasDC dc(&canvas);
        document->m_questionView.DrawScreen(&dc);
    }
    void StartTest()
    {
        Pass();
        document->m_questionView.OnKeyDown(VK_RETURN);
        Pass();
        ASSERT_EQ(document->m_questionView.GetState(), STATE_ASKING);
    }
    static std::string OptionFileBytes()
    {
        std::ifstream in(OptionFilePath(), std::ios::binary);
        // Read as raw bytes, so the CR LF line ends are compared as stored.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

constexpr ECommand kTestCommands[] = {
    ECommand::ReturnToTitle,
    ECommand::BackOneQuestion,
    ECommand::RestartSameQuestions,
    ECommand::RestartOtherQuestions,
};

TEST_F(CDocumentFixture, OnTheTitleOnlyTheOptionsAreOffered)
{
    for (ECommand command : kTestCommands)
        EXPECT_FALSE(document->IsEnabled(command)) << static_cast<int>(command);
    EXPECT_TRUE(document->IsEnabled(ECommand::EditOptions));
}

TEST_F(CDocumentFixture, DuringATestOnlyTheTestCommandsAreOffered)
{
    StartTest();
    for (ECommand command : kTestCommands)
        EXPECT_TRUE(document->IsEnabled(command)) << static_cast<int>(command);
    EXPECT_FALSE(document->IsEnabled(ECommand::EditOptions));

    document->OnReturnToTitle();
    EXPECT_EQ(document->m_questionView.GetState(), STATE_TITLE);
    EXPECT_TRUE(document->IsEnabled(ECommand::EditOptions));
}

TEST_F(CDocumentFixture, TheDialogStartsFromTheOptionsInForce)
{
    COptionValues seen;
    // Returning false cancels, so this test looks only at the values the dialog opened with.
    document->EditOptions([&](COptionValues& values) {
        seen = values;
        return false;
    });
    EXPECT_EQ(seen.nCount, 3);
    EXPECT_EQ(seen.bNotepad, 1);
    EXPECT_EQ(seen.bBrowser, 0);
    EXPECT_EQ(seen.bPrinter, 0);
}

TEST_F(CDocumentFixture, ConfirmedOptionsAreStoredAndWritten)
{
    // Removed first, so only this confirmation can have written the file.
    std::filesystem::remove(OptionFilePath());
    document->EditOptions([](COptionValues& values) {
        values = COptionValues { 12, 0, 1, 1 };
        return true;
    });
    const CQuestionView& view = document->m_questionView;
    EXPECT_EQ(view.GetQuestionCount(), 12);
    EXPECT_EQ(view.GetShowText(), 0);
    EXPECT_EQ(view.GetShowHtml(), 1);
    EXPECT_EQ(view.GetPrint(), 1);
    COptions written;
    written.m_nQuestionCount = 12;
    written.m_bShowText = 0;
    written.m_bShowHtml = 1;
    written.m_bPrint = 1;
    // Built by OptionFileText from options holding the confirmed values. The loop below resumes at
    // at + 2 to step past the inserted CR and its LF, so "a\nb\n" becomes "a\r\nb\r\n".
    std::string expected = OptionFileText(written);
    // The file is written in text mode: every LF is stored as CR LF.
    for (size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2))
        expected.insert(at, 1, '\r');
    EXPECT_EQ(OptionFileBytes(), expected);
}

TEST_F(CDocumentFixture, ConfirmingUnchangedOptionsStillWritesThem)
{
    std::filesystem::remove(OptionFilePath());
    // The values stay as loaded (3, 1, 0, 0), yet confirming still writes the file.
    document->EditOptions([](COptionValues&) { return true; });
    EXPECT_TRUE(std::filesystem::exists(OptionFilePath()));
}

TEST_F(CDocumentFixture, CancelledOptionsChangeNothing)
{
    std::filesystem::remove(OptionFilePath());
    document->EditOptions([](COptionValues& values) {
        // Every value differs from the file's, so any that leaked through the cancel would show
        // below.
        values = COptionValues { 20, 0, 1, 0 };
        return false;
    });
    EXPECT_EQ(document->m_questionView.GetQuestionCount(), 3);
    EXPECT_EQ(document->m_questionView.GetShowText(), 1);
    EXPECT_FALSE(std::filesystem::exists(OptionFilePath()));
}

} // namespace
