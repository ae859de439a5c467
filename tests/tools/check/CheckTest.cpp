/*
 * Runs the question checker as its own process and checks its exit status and every line it
 * prints, for sound and faulty pools of question files. RunChecker forks, sends the child's
 * standard output and error into one pipe, changes to the given folder and runs ZELVIK_CHECK_EXE,
 * optionally behind a wrapper command; the parent reads everything, waits, and splits the output
 * into lines. Each pool is first written sound by WritePool from SoundLines in CR LF, and each
 * test then replaces or removes some of its files. The tests expect status 0 for a clean pool, 1
 * when there are findings and 2 for a usage error; the last test calls CheckQuestionFile and
 * FormatFinding directly.
 */
#include "tools/check/QuestionCheck.h"

#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::CTempFolder;
using testing_support::S;
using testing_support::WriteBytes;

namespace {

// A status of -1 means the pipe failed or the child did not exit normally.
struct CheckerRun {
    int status = -1;
    std::vector<std::string> lines; // standard output and standard error, UTF-8
};

// Runs the checker as a player's helper would, in `cwd`, and collects what it prints.
CheckerRun RunChecker(const std::vector<std::string>& args, const std::string& cwd,
    const std::vector<std::string>& wrapper = {})
{
    // Without a pipe the run comes back with status -1 and no lines.
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    // In the child both streams go to the pipe's write end, so output and error arrive in one
    // stream.
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // A failed chdir or exec exits with 127, which the unreadable-file test treats as unable
        // to run.
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        // argv holds the wrapper words, then the checker, then the arguments; execv does no PATH
        // search, so argv[0] must be a full path, as /usr/bin/setpriv is.
        std::vector<char*> argv;
        for (const std::string& w : wrapper)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(const_cast<char*>(ZELVIK_CHECK_EXE));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its own copy of the write end, so read returns 0 once the child's side
    // is closed and the loop ends.
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    CheckerRun run;
    // A child ended by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    // getline splits on LF only, so a CR before an LF would stay in the line and fail the
    // comparisons.
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    return run;
}

// A line holding only a backslash ends each section of a question file.
const std::string T = "\\";

// A sound question of three choices; a trail byte 5C and a backslash with a blank are in it on
// purpose, as text the checker must accept. The style check compares files, so what they share
// stays short (the results) and the diagnosis heading is the file's number.
std::vector<std::string> SoundLines(int n)
{
    // Five backslash lines mark the sections: heading, question text, choices, diagnosis heading
    // and an empty one; the results follow, one per choice.
    return { S("問題") + std::to_string(n), T, S("ソ"), S("朝と夜、\\ どちらが好きですか。"), T, S("朝"),
        S("夜"), S("どちらでもない"), T, std::to_string(n), T, T, S("朝型です。"), S("夜型です。"),
        S("表裏のない人。") };
}

std::string CrLf(const std::vector<std::string>& lines)
{
    // Every line ends in CR LF, the last one included.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

void WritePool(const std::string& folder)
{
    // Each file of the pool, from kFirstQuestionFile to kLastQuestionFile, gets a sound question
    // under its own number.
    for (int n = kFirstQuestionFile; n <= kLastQuestionFile; ++n)
        WriteBytes(folder + "/" + std::to_string(n) + ".txt", CrLf(SoundLines(n)));
}

std::string Utf16LeWithBom(const std::string& ascii)
{
    // FF FE is the UTF-16 little-endian byte-order mark; each ASCII byte is followed by a zero
    // byte.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(Checker, SoundPoolPasses)
{
    CTempFolder folder;
    WritePool(folder.Path());
    // Blank lines after the last result are never read; the checker lets them pass.
    WriteBytes(folder / "9.txt", CrLf(SoundLines(9)) + "\r\n\r\n");
    // Seven one-line choices fit the panel.
    WriteBytes(folder / "7.txt",
        CrLf({ S("見出し"), T, S("問題文"), T, "1", "2", "3", "4", "5", "6", "7", T, "RT", T, T, "a", "b",
            "c", "d", "e", "f", "g" }));
    // The working folder is / and the pool path is absolute, so the result does not depend on the
    // test's own folder.
    const CheckerRun run = RunChecker({ folder.Path() }, "/");
    EXPECT_EQ(run.status, 0);
    // A clean pool prints only the one summary line.
    EXPECT_EQ(run.lines, std::vector<std::string> { "問題なし: 155 個の問題ファイルを調べました" });
}

// Each case replaces file 12 of a sound pool; the checker must report exactly the listed
// findings, by file and line, and nothing else.
TEST(Checker, FaultyFileIsReportedByFileAndLine)
{
    // Eight choices and eight results, one more choice than the seven that fit the panel.
    std::vector<std::string> eightChoices = { "H", T, "Q", T, "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8",
        T, "RT", T, T, "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8" };
    const std::vector<std::string> threeChoices
        = { "H", T, "Q", T, "A", "B", "C", T, "RT", T, T, "ra", "rb", "rc" };
    auto with = [&](size_t index, const std::string& text) {
        std::vector<std::string> lines = threeChoices;
        lines[index] = text;
        return CrLf(lines);
    };
    auto without = [&](size_t index) {
        std::vector<std::string> lines = threeChoices;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
        return CrLf(lines);
    };
    std::string lfOnly;
    for (const std::string& line : threeChoices)
        lfOnly += line + "\n";
    std::string oneLf = CrLf(threeChoices);
    oneLf.replace(oneLf.find("A\r\n"), 3, "A\n");

    struct Case {
        const char* what;
        std::string bytes;
        // Each finding must match the checker's line after the file path.
        std::vector<std::string> findings; // after "<folder>/12.txt"
    };
    const Case cases[] = {
        { "more than seven choices", CrLf(eightChoices), { ":12: 選択肢が8個以上あります (最大7個)" } },
        { "a section missing", CrLf({ "H", T, "Q", T, "A", "B", T, "RT" }),
            { ":8: ファイルが途中で終わっています (区切りの \\ が 3 個しかありません。5 個必要です)" } },
        { "empty file", "",
            { ":1: ファイルが途中で終わっています (区切りの \\ が 0 個しかありません。5 個必要です)" } },
        { "no choice", CrLf({ "H", T, "Q", T, T, "RT", T, T }), { ":5: 選択肢がありません" } },
        { "fewer results than choices", without(13),
            { ":13: 結果の行が足りません (選択肢 3 個に結果 2 行)" } },
        { "more results than choices", CrLf({ "H", T, "Q", T, "A", "B", T, "RT", T, T, "ra", "rb", "rc" }),
            { ":13: 結果の行が選択肢より多く、余りは読まれません (選択肢 2 個に結果 3 行)" } },
        { "more results, then blank lines", CrLf(threeChoices) + "rd\r\n\r\n",
            { ":15: 結果の行が選択肢より多く、余りは読まれません (選択肢 3 個に結果 4 行)" } },
        { "empty choice", with(5, ""), { ":6: 選択肢が空です" } },
        { "empty result", with(12, ""), { ":13: 結果が空です" } },
        { "empty heading and question", CrLf({ T, T, "A", T, "RT", T, T, "ra" }),
            { ":1: 見出しが空です", ":2: 問題文が空です" } },
        { "a byte that is not code page 932", with(5, "B\x80"),
            { ":6: コードページ 932 の文字でないバイト 0x80 があります (2 バイト目): B\xEF\xBF\xBD" } },
        { "a lone lead byte", with(11, S("あ") + "\x82"),
            { ":12: コードページ 932 の文字でないバイト 0x82 があります (3 バイト目): あ\xEF\xBF\xBD" } },
        { "UTF-8 byte-order mark", "\xEF\xBB\xBF" + CrLf(threeChoices),
            { ":1: UTF-8 の BOM (EF BB BF) があります (Shift-JIS で BOM なしにしてください)" } },
        { "UTF-16 byte-order mark", Utf16LeWithBom(CrLf(threeChoices)),
            { ":1: UTF-16 の BOM があります (Shift-JIS で保存してください)" } },
        { "UTF-8 text without a mark", CrLf({ "見出し", T, "問題", T, "はい", T, "診断", T, T, "結果" }),
            { ": UTF-8 で書かれているようです (Shift-JIS で保存してください)" } },
        { "LF line ends", lfOnly, { ":1: 改行が LF だけです (CR LF にしてください。LF だけの行は 14 行)" } },
        { "one LF line end", oneLf, { ":5: 改行が LF だけです (CR LF にしてください。LF だけの行は 1 行)" } },
        { "a terminator with a blank", CrLf({ "H", "\\ ", T, "Q", T, "A", T, "RT", T, T, "ra" }),
            { ":2: \\ の前後に空白があり、区切りになりません" } },
        { "a full-width backslash", CrLf({ "H", T, "Q", S("＼"), T, "A", T, "RT", T, T, "ra" }),
            { ":4: 全角の ＼ は区切りになりません (半角の \\ だけの行にしてください)" } },
        { "a lone backslash among the results", with(12, T),
            { ":13: 結果が \\ だけです (区切りではなく結果として読まれます)" } },
        { "text after 0x1A", CrLf(threeChoices) + "\x1A" + "rd\r\n",
            { ":15: 0x1A (ファイルの終わりの印) より後ろは読まれません" } },
        { "a control byte", with(4, "A\x01"), { ":5: 制御文字 0x01 があります (2 バイト目)" } },
        { "a lone CR", with(6, "C\rD"), { ":7: 行の途中に CR があります (2 バイト目)" } },
        { "several findings in line order",
            CrLf({ "H", T, "Q", T, "", "c2", "c3", "c4", "c5", "c6", "c7", "c8", T, "RT", T, T, "r1" }),
            { ":5: 選択肢が空です", ":12: 選択肢が8個以上あります (最大7個)",
                ":17: 結果の行が足りません (選択肢 8 個に結果 1 行)" } },
    };
    // All cases share one pool and each overwrites 12.txt, so the other 154 files stay sound and
    // only file 12 is reported.
    CTempFolder folder;
    WritePool(folder.Path());
    const std::string file = folder / "12.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file, c.bytes);
        const CheckerRun run = RunChecker({ folder.Path() }, "/");
        // Findings make the checker exit with 1.
        EXPECT_EQ(run.status, 1);
        std::vector<std::string> expected;
        for (const std::string& finding : c.findings)
            expected.push_back(file + finding);
        // The summary counts findings, then files with findings, out of the 155 checked.
        expected.push_back(std::to_string(c.findings.size()) + " 件の問題 (1 個のファイル、155 個中)");
        EXPECT_EQ(run.lines, expected);
    }
}

// Choices that end below the white panel may leave the window, where no click reaches them. The
// layout is the game's own, with its fonts, so only the line and the start of the message are fixed.
TEST(Checker, ChoicesBelowThePanelAreReported)
{
    // 60 wide characters make one choice take two lines, and 1500 leave no room below the question
    // for any choice.
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += S("い");
    std::string veryLongText;
    for (int i = 0; i < 1500; ++i)
        veryLongText += S("あ");
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // The line of the first choice that ends below the panel: A in the first case, 7 in the
        // second.
        int line;
    };
    const Case cases[] = {
        { "a question text so long that no choice fits",
            { "H", T, veryLongText, T, "A", "B", T, "RT", T, T, "ra", "rb" }, 5 },
        { "seven choices, one of them on two lines: the last one ends below",
            { "H", T, "Q", T, "1", "2", "3", "4", "5", longText, "7", T, "RT", T, T, "a", "b", "c", "d", "e",
                "f", "g" },
            11 },
    };
    CTempFolder folder;
    WritePool(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(folder / "12.txt", CrLf(c.lines));
        const CheckerRun run = RunChecker({ folder.Path() }, "/");
        EXPECT_EQ(run.status, 1);
        // One finding and the summary line.
        ASSERT_EQ(run.lines.size(), 2u);
        const std::string prefix = folder / "12.txt:" + std::to_string(c.line)
            + ": 選択肢が画面の白い枠の下にはみ出します (下端 y=";
        // rfind(prefix, 0) == 0 tests that the line starts with prefix; the y value after it
        // depends on the game's fonts.
        EXPECT_EQ(run.lines[0].rfind(prefix, 0), 0u) << run.lines[0];
    }
}

TEST(Checker, MissingFileAndFolderInItsPlace)
{
    CTempFolder folder;
    WritePool(folder.Path());
    // Two files go missing, 77.txt becomes a folder and an extra 156.txt appears; the extra file
    // is not reported, and findings come in file-number order rather than the order of these
    // steps.
    std::filesystem::remove(folder / "1.txt");
    std::filesystem::remove(folder / "155.txt");
    std::filesystem::remove(folder / "77.txt");
    std::filesystem::create_directory(folder / "77.txt");
    WriteBytes(folder / "156.txt", "not part of the pool");
    // The trailing slash must not be doubled in the reported paths.
    const CheckerRun run = RunChecker({ folder.Path() + "/" }, "/");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines,
        (std::vector<std::string> { folder / "1.txt: ファイルがありません",
            folder / "77.txt: ファイルではありません", folder / "155.txt: ファイルがありません",
            "3 件の問題 (3 個のファイル、155 個中)" }));
}

// A file the user may not read: run as nobody, since root reads everything.
TEST(Checker, UnreadableFileIsReportedWithTheGamesMessage)
{
    // Only root can switch to nobody through setpriv; without both, the test is skipped.
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to run as another user";
    CTempFolder folder;
    WritePool(folder.Path());
    // The folder and every file are made readable by everyone, so only 12.txt, with no permission
    // bits, fails to open for nobody.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        std::filesystem::permissions(entry.path(), std::filesystem::perms(0644));
    std::filesystem::permissions(folder / "12.txt", std::filesystem::perms::none);
    const CheckerRun probe = RunChecker({ folder.Path() }, "/",
        { "/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups" });
    // 126 or 127 means the wrapped command could not be run as nobody, so the test is skipped
    // rather than failed.
    if (probe.status == 126 || probe.status == 127)
        GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(probe.status, 1);
    // The finding gives the path, then the read error, which itself repeats the path before the
    // game's message.
    EXPECT_EQ(probe.lines,
        (std::vector<std::string> {
            folder / "12.txt: 読み込めません: " + folder / "12.txt: アクセス禁止ファイルです",
            "1 件の問題 (1 個のファイル、155 個中)" }));
}

TEST(Checker, DefaultFolderIsDataQuestionUnderTheCurrentFolder)
{
    CTempFolder folder;
    // With no folder argument the checker reads Data/question under the working folder and reports
    // paths relative to it.
    WritePool(folder / "Data/question");
    CheckerRun run = RunChecker({}, folder.Path());
    EXPECT_EQ(run.status, 0);
    WriteBytes(folder / "Data/question/3.txt", "");
    run = RunChecker({}, folder.Path());
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0].rfind("Data/question/3.txt:1: ", 0), 0u) << run.lines[0];
}

// With --style the checker looks at the house style instead: here a word the orthography table
// rules out, in file 12 of a pool that is otherwise sound; the folder may come before or after.
TEST(Checker, StyleOptionReportsTheHouseStyle)
{
    CTempFolder folder;
    WritePool(folder.Path());
    // The folder before or after --style must give the same clean result.
    for (const std::vector<std::string>& args : { std::vector<std::string> { "--style", folder.Path() },
             std::vector<std::string> { folder.Path(), "--style" } }) {
        const CheckerRun run = RunChecker(args, "/");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.lines, std::vector<std::string> { "問題なし: 155 個の問題ファイルを調べました" });
    }
    std::vector<std::string> lines = SoundLines(12);
    lines[13] = S("一番よく眠れる人です。");
    WriteBytes(folder / "12.txt", CrLf(lines));
    const CheckerRun run = RunChecker({ "--style", folder.Path() }, "/");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines,
        (std::vector<std::string> { folder / "12.txt:14: 「一番」は使わない表記です: 「いちばん」と書きます",
            "1 件の問題 (1 個のファイル、155 個中)" }));
    // The structural check does not look at the style.
    EXPECT_EQ(RunChecker({ folder.Path() }, "/").status, 0);
}

TEST(Checker, UsageErrors)
{
    CTempFolder folder;
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Every usage error gives status 2 and --help gives 0; the empty temporary folder has no
    // Data/question, so running with no folder argument fails.
    const Case cases[] = {
        { { "a", "b" }, 2 }, // one folder at most
        { { "--bogus" }, 2 },
        { { folder / "none" }, 2 }, // no such folder
        { {}, 2 }, // no Data/question under the current folder
        { { "--help" }, 0 },
        { { "--style", "a", "b" }, 2 },
        { { "--style", "--style" }, 2 },
        { { "--style" }, 2 }, // no Data/question under the current folder
        { { "--style", "--help" }, 0 },
    };
    for (const Case& c : cases) {
        // Every run uses the empty temporary folder as its working folder.
        const CheckerRun run = RunChecker(c.args, folder.Path());
        EXPECT_EQ(run.status, c.status) << (c.args.empty() ? "" : c.args[0]);
        // Each run prints at least one line.
        EXPECT_FALSE(run.lines.empty()) << "says why";
    }
}

// The library gives the same findings the tool prints.
TEST(CheckQuestionFile, FindingsCarryFileAndLine)
{
    CTempFolder folder;
    WriteBytes(folder / "q.txt", CrLf({ "H", T, "Q", T, "A", "", T, "RT", T, T, "ra", "rb" }));
    const std::vector<CFinding> findings = CheckQuestionFile(folder / "q.txt");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, folder / "q.txt");
    EXPECT_EQ(findings[0].line, 6);
    EXPECT_EQ(FormatFinding(findings[0]), folder / "q.txt:6: 選択肢が空です");
    EXPECT_EQ(FormatFinding({ "f.txt", 0, "m" }), "f.txt: m");
    // A missing file gives exactly one finding.
    EXPECT_TRUE(CheckQuestionFile(folder / "none.txt").size() == 1u);
}

} // namespace
