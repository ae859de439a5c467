/*
 * Checks the text and HTML report files written into the Data folder of a temporary game folder.
 * They are compared byte for byte with golden files, and the tests also cover question numbering,
 * wrapping edge cases, replacing earlier files, and how launch and write failures are reported.
 * CRecordingServices collects the messages shown and the paths launched, and the tests read them
 * back from it. The golden files contain the support-site address, so the fixture first checks
 * that the binary was linked with the fixture's address.
 */
#include "content/Globals.h"
#include "platform/EditorText.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "report/ReportFile.h"
#include "report/Reports.h"
#include "tests/report/ReportTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace report_test;
namespace fs = std::filesystem;

namespace {

// The golden files were written with this address; the test runs with it set in the environment.
constexpr const char* kSite = "https://kanarie.example.jp/";

fs::path Fixture(const std::string& name)
{
    // The golden-file folder comes from the ZELVIK_REPORT_FIXTURES macro.
    return fs::path(ZELVIK_REPORT_FIXTURES) / name;
}

CQuestion BreakfastQuestion(const char* intro)
{
    // The second choice contains markup, half-width kana and an ampersand, so the golden files fix
    // how those characters come out in each format.
    return MakeQuestion("朝ごはんとソース", { "パンとコーヒー", "ご飯とみそ汁 <b>ｿｰｽ</b>付き & 漬物" },
        "和の朝食を愛するあなたは、伝統と安らぎを大切にする人です。", intro,
        { "パンの人への結果",
            "ご飯とみそ汁で始まる一日は、心と体を整えてくれます。あなたはきっと周りの人にも安心を与えるソフト"
            "で温"
            "かい存在なのです。" });
}

class ReportFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(g_strSupportSite, kSite) << "linked without FixtureSupportSite.cpp";
        // The writers need Data to exist; running without it is tested separately under
        // ReportFailures.
        fs::create_directory("Data");
    }

    CTempGameFolder m_folder;
};

constexpr const char* kLead = "朝の過ごし方には、その人の生き方が表れます。ABCの表も見てください。";

// The text report's golden file in the form the platform's editor reads: UTF-8 with LF on Linux,
// Shift-JIS with CR LF on Windows. Both forms have the same lines.
std::string TextFixture(const std::string& name)
{
    // Chooses the golden file in the form this platform's writer produces.
    return PlatformEditorTextForm() == EditorTextForm::Utf8Lf ? name + "_utf8.txt" : name + ".txt";
}

struct GoldenCase {
    std::string fixture;
    bool html;
    const char* intro;
};

TEST_F(ReportFiles, WrittenFilesMatchTheGoldenFilesByteForByte)
{
    const GoldenCase cases[] = {
        { TextFixture("one_question"), false, "" },
        { TextFixture("one_question_lead"), false, kLead },
        { "one_question.html", true, "" },
        { "one_question_lead.html", true, kLead },
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        CRecordingServices services;
        const CQuestion question = BreakfastQuestion(c.intro);
        const bool written = c.html ? WriteHtmlReport(&question, 1) : WriteTextReport(&question, 1);
        EXPECT_TRUE(written);
        // A successful write shows no message.
        EXPECT_TRUE(services.Messages().empty());
        const fs::path file = c.html ? "Data/temp.html" : "Data/temp.txt";
        EXPECT_EQ(ReadBytes(file), ReadBytes(Fixture(c.fixture)));
    }
}

// Both forms of the text report are kept in step whatever the platform: the same content, wrapped
// where Shift-JIS counts, only stored differently.
TEST_F(ReportFiles, TextReportInBothFormsMatchesItsGoldenFiles)
{
    struct Form {
        EditorTextForm form;
        const char* suffix;
    };
    // Both lead cases are compared in both stored forms, so the form a platform does not use still
    // has to match its golden file.
    for (const char* intro : { "", kLead }) {
        const CQuestion question = BreakfastQuestion(intro);
        const CString content = TextReportContent(&question, 1);
        const std::string name = *intro ? "one_question_lead" : "one_question";
        for (const Form& f :
            { Form { EditorTextForm::ShiftJisCrLf, ".txt" }, Form { EditorTextForm::Utf8Lf, "_utf8.txt" } }) {
            SCOPED_TRACE(name + f.suffix);
            EXPECT_EQ(EditorTextBytes(content, f.form), ReadBytes(Fixture(name + f.suffix)));
        }
    }
}

TEST_F(ReportFiles, EarlierLongerReportIsReplacedWhole)
{
    CRecordingServices services;
    // 5000 bytes is longer than either report. Any old bytes left after the new content would
    // break the byte comparison below.
    WriteBytes("Data/temp.txt", std::string(5000, 'x'));
    WriteBytes("Data/temp.html", std::string(5000, 'x'));
    const CQuestion question = BreakfastQuestion("");
    EXPECT_TRUE(WriteTextReport(&question, 1));
    EXPECT_TRUE(WriteHtmlReport(&question, 1));
    EXPECT_EQ(ReadBytes("Data/temp.txt"), ReadBytes(Fixture(TextFixture("one_question"))));
    EXPECT_EQ(ReadBytes("Data/temp.html"), ReadBytes(Fixture("one_question.html")));
}

TEST_F(ReportFiles, QuestionsAreNumberedInOrder)
{
    CQuestion questions[3] = { BreakfastQuestion(""), BreakfastQuestion(""), BreakfastQuestion("") };
    questions[0].m_strTitle = S("一");
    questions[1].m_strTitle = S("二");
    questions[2].m_strTitle = S("三");
    // The same numbering is checked in both the text and the HTML content.
    for (const CString& content : { TextReportContent(questions, 3), HtmlReportContent(questions, 3) }) {
        const size_t first = content.find(S("問題 1 : 一"));
        const size_t second = content.find(S("問題 2 : 二"));
        const size_t third = content.find(S("問題 3 : 三"));
        ASSERT_NE(first, CString::npos);
        ASSERT_NE(second, CString::npos);
        ASSERT_NE(third, CString::npos);
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
        EXPECT_EQ(content.find(S("問題 4")), CString::npos);
    }
    const CString text = TextReportContent(questions, 3);
    size_t separators = 0;
    // Each question in the text report ends with a 65-dash separator, so three questions give
    // three.
    for (size_t at = text.find(CString(65, '-')); at != CString::npos;
         at = text.find(CString(65, '-'), at + 1))
        ++separators;
    EXPECT_EQ(separators, 3u);
}

TEST_F(ReportFiles, TitleOfExactlyTwentyEightCharactersPutsTheClosingBracketOnItsOwnLine)
{
    CQuestion question = BreakfastQuestion("");
    // A 28-character title; the text report then moves " 】" onto a line of its own.
    question.m_strResultTitle = S("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふ");
    const CString text = TextReportContent(&question, 1);
    EXPECT_NE(
        text.find(S("【 あいうえおかきくけこさしすせそたちつてとなにぬねのはひふ\n 】\n")), CString::npos);
}

TEST_F(ReportFiles, DiagnosisOfThirtyCharactersEndsWithThreeLineBreaks)
{
    CQuestion question = BreakfastQuestion("");
    // Index 1 holds the answered result in BreakfastQuestion.
    question.m_strResult[1] = S("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
    const CString text = TextReportContent(&question, 1);
    EXPECT_NE(text.find(S("なにぬねのはひふへほ\n\n\n---")), CString::npos);
}

// Regression: an unanswered question must not index the texts with -1.
TEST_F(ReportFiles, UnansweredQuestionGivesEmptyTextsInsteadOfReadingOutsideTheRecord)
{
    CQuestion question = BreakfastQuestion("");
    question.m_nAnswer = -1;
    const CString text = TextReportContent(&question, 1);
    // The text report shows an empty line where the choice would be. The HTML report shows an
    // empty line between its breaks.
    EXPECT_NE(text.find(S("【 あなたの選択した回答 】\n\n\n")), CString::npos);
    const CString html = HtmlReportContent(&question, 1);
    EXPECT_NE(html.find(S("【 あなたの選択した回答 】<br>\n<br><br>\n")), CString::npos);
}

TEST_F(ReportFiles, EditorAndBrowserOpenTheFullPathOfTheWrittenFile)
{
    CRecordingServices services;
    const CQuestion question = BreakfastQuestion("");
    ShowTextReport(&question, 1);
    ShowHtmlReport(&question, 1);
    const std::string folder = fs::current_path().string();
    ASSERT_EQ(services.Launched().size(), 2u);
    // The launched path is the current folder, the separator, then the game path of the written
    // file.
    EXPECT_EQ(services.Launched()[0], folder + kPathSeparator + GamePath("Data/temp.txt"));
    EXPECT_EQ(services.Launched()[1], folder + kPathSeparator + GamePath("Data/temp.html"));
    EXPECT_TRUE(services.Messages().empty());
}

TEST_F(ReportFiles, LaunchFailureShowsItsMessageAndKeepsTheFile)
{
    struct Row {
        bool html;
        const char* message;
        const char* file;
    };
    for (const Row& row : { Row { false, "メモ帳が起動できません", "Data/temp.txt" },
             Row { true, "ブラウザが起動できません", "Data/temp.html" } }) {
        SCOPED_TRACE(row.message);
        // Launch::Fails makes every launch fail, so each Show call should show exactly one
        // exclamation message.
        CRecordingServices services(CRecordingServices::Launch::Fails);
        const CQuestion question = BreakfastQuestion("");
        if (row.html)
            ShowHtmlReport(&question, 1);
        else
            ShowTextReport(&question, 1);
        ASSERT_EQ(services.Messages().size(), 1u);
        EXPECT_EQ(services.Messages()[0].textUtf8, row.message);
        EXPECT_EQ(services.Messages()[0].icon, MessageIcon::Exclamation);
        // The written report is left in place even though it could not be opened.
        EXPECT_FALSE(ReadBytes(row.file).empty());
    }
}

TEST(ReportFailures, MissingDataFolderShowsTheBadPathAndStillOpensTheEditor)
{
    CTempGameFolder folder; // no Data folder
    CRecordingServices services;
    const CQuestion question = MakeQuestion("題", { "選択" }, "見出し", "", { "結果" });

    ShowTextReport(&question, 1);
    ASSERT_EQ(services.Messages().size(), 1u);
    // A missing folder is reported as a wrong path, naming the game path, with the error icon.
    EXPECT_EQ(services.Messages()[0].textUtf8, ToUtf8(GamePath("Data/temp.txt")) + ": パスが間違っています");
    EXPECT_EQ(services.Messages()[0].icon, MessageIcon::Error);
    ASSERT_EQ(services.Launched().size(), 1u);
    // The editor is still launched on the text report's path even though nothing was written
    // there.
    EXPECT_EQ(
        services.Launched()[0], fs::current_path().string() + kPathSeparator + GamePath("Data/temp.txt"));

    // The browser is started only for a page that was written.
    ShowHtmlReport(&question, 1);
    ASSERT_EQ(services.Messages().size(), 2u);
    EXPECT_EQ(services.Messages()[1].textUtf8, ToUtf8(GamePath("Data/temp.html")) + ": パスが間違っています");
    EXPECT_EQ(services.Launched().size(), 1u);
}

TEST(ReportFailures, UndeletableEarlierReportThrowsOutOfTheReportStep)
{
    CTempGameFolder folder;
    // A folder where the earlier report should be: it exists and cannot be deleted as a file.
    fs::create_directories("Data/temp.txt/inside");
    fs::create_directories("Data/temp.html/inside");
    CRecordingServices services;
    const CQuestion question = MakeQuestion("題", { "選択" }, "見出し", "", { "結果" });

    for (const char* name : { "Data/temp.txt", "Data/temp.html" }) {
        SCOPED_TRACE(name);
        try {
            if (name == std::string("Data/temp.txt"))
                ShowTextReport(&question, 1);
            else
                ShowHtmlReport(&question, 1);
            // Reaching this line means the report function returned instead of throwing
            // CFileError.
            ADD_FAILURE() << "no CFileError";
        } catch (const CFileError& error) {
            EXPECT_EQ(error.m_strFileName, GamePath(name));
        }
    }
    // The throw comes before any launch or message.
    EXPECT_TRUE(services.Launched().empty());
    EXPECT_TRUE(services.Messages().empty());
    EXPECT_TRUE(fs::is_directory("Data/temp.txt/inside"));
}

TEST(ReportFailures, FullDiskShowsTheFullPathAndDiskFull)
{
    // Only written to, never deleted: the writer takes the path as it is and deletes nothing.
    const std::string device = "/dev/full";
    // /dev/full is a Linux character device whose writes fail for lack of space, so the writer
    // reports it as a full disk.
    struct stat st { };
    if (::stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    CRecordingServices services;
    EXPECT_FALSE(WriteReportFile(device, CString(100000, 'x')));
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].textUtf8, "/dev/full: ディスクが一杯です");
    EXPECT_EQ(services.Messages()[0].icon, MessageIcon::Error);
    // The device is still a character device afterwards, so the writer neither deleted it nor
    // replaced it.
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(ReportFailures, WriterTruncatesAnExistingFileInPlace)
{
    CTempGameFolder folder;
    CRecordingServices services;
    WriteBytes("report.txt", "old and long content");
    EXPECT_TRUE(WriteReportFile("report.txt", "new\n"));
    // The LF written comes out as CR LF, and none of the longer old content remains.
    EXPECT_EQ(ReadBytes("report.txt"), "new\r\n");
}

} // namespace
