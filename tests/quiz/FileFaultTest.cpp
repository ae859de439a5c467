// Every file the game touches, under every fault the disk can give it: the player sees the right
// message, the game goes on, and the option file is never lost.
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Target { Question, OptionRead, OptionWrite, TextReport, HtmlReport, Picture };

enum class Fault {
    MissingData, // no Data folder at all
    FolderInPlace, // a folder where the file should be
    DataIsAFile, // a path through a regular file
    FullDisk, // Data on a tmpfs with no room left
    CutShort, // a write that gets only part of its bytes onto the disk
};

enum class Name { None, Relative, Full };
enum class After { Title, Reporting };

constexpr int kPictureColour = RGB(30, 160, 90);

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A tmpfs mounted over the game folder's Data, in a mount namespace of this process's own so that
// nothing stays mounted whatever happens to the test. What Data held is copied onto it first.
class CTinyDisk {
public:
    explicit CTinyDisk(const std::string& kilobytes)
    {
        if (!EnterPrivateNamespace())
            return;
        const bool hadData = fs::exists("Data");
        if (hadData)
            fs::rename("Data", "Data.saved");
        fs::create_directory("Data");
        m_strDir = fs::absolute("Data").string();
        if (::mount("tmpfs", m_strDir.c_str(), "tmpfs", 0, ("size=" + kilobytes).c_str()) != 0) {
            m_strWhyNot = std::string("mount tmpfs: ") + std::strerror(errno);
            return;
        }
        m_bMounted = true;
        if (hadData) {
            fs::copy("Data.saved", "Data", fs::copy_options::recursive);
            fs::remove_all("Data.saved");
        }
    }
    ~CTinyDisk()
    {
        if (m_bMounted)
            ::umount2(m_strDir.c_str(), MNT_DETACH);
    }
    CTinyDisk(const CTinyDisk&) = delete;
    CTinyDisk& operator=(const CTinyDisk&) = delete;

    bool Mounted() const { return m_bMounted; }
    const std::string& WhyNot() const { return m_strWhyNot; }

    // Takes every free page but `leavePages`.
    void Fill(int leavePages) const
    {
        const std::string filler = m_strDir + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string chunk(4096, 'f');
        off_t size = 0;
        for (ssize_t n; (n = ::write(fd, chunk.data(), chunk.size())) > 0;)
            size += n;
        size = std::max<off_t>(0, size / 4096 * 4096 - off_t(leavePages) * 4096);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }

private:
    bool EnterPrivateNamespace()
    {
        static bool s_entered = false;
        if (s_entered)
            return true;
        if (::unshare(CLONE_NEWNS) != 0) {
            m_strWhyNot = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
            return false;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_strWhyNot = std::string("making / private: ") + std::strerror(errno);
            return false;
        }
        s_entered = true;
        return true;
    }

    std::string m_strDir;
    std::string m_strWhyNot;
    bool m_bMounted = false;
};

// Lets the process write only the first `bytes` of any file; later writes fail with EFBIG instead
// of raising the signal that would end the process.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_oldHandler)(int) = nullptr;
};

std::string RelativePath(Target target)
{
    switch (target) {
    case Target::OptionRead:
    case Target::OptionWrite:
        return OptionFilePath();
    case Target::TextReport:
        return GamePath("Data/temp.txt");
    case Target::HtmlReport:
        return GamePath("Data/temp.html");
    case Target::Picture:
        return NumberedPath(GamePath("Data/picture"), 0, "bmp");
    case Target::Question:
        break;
    }
    return {};
}

struct Case {
    const char* why;
    Target target;
    Fault fault;
    Name name; // how the message names the file; None: no message at all
    const char* cause;
    After after;
};

const Case kCases[] = {
    // A question that cannot be opened is named as the game built its path; the test goes on with
    // an empty question.
    { "question, no Data", Target::Question, Fault::MissingData, Name::Relative, "パスが間違っています",
        After::Title },
    { "question, folder in its place", Target::Question, Fault::FolderInPlace, Name::Relative,
        "アクセス禁止ファイルです", After::Title },
    { "question, Data is a file", Target::Question, Fault::DataIsAFile, Name::Relative,
        "パスが間違っています", After::Title },
    // Reading needs no room.
    { "question, full disk", Target::Question, Fault::FullDisk, Name::None, "", After::Title },

    // No option file means the defaults, silently; one that cannot be read is named.
    { "option read, no Data", Target::OptionRead, Fault::MissingData, Name::None, "", After::Title },
    { "option read, folder in its place", Target::OptionRead, Fault::FolderInPlace, Name::Relative,
        "アクセス禁止ファイルです", After::Title },
    { "option read, Data is a file", Target::OptionRead, Fault::DataIsAFile, Name::None, "", After::Title },
    { "option read, full disk", Target::OptionRead, Fault::FullDisk, Name::None, "", After::Title },

    // A failed create names the path as built; a failed write the full path. The old file stays.
    { "option write, no Data", Target::OptionWrite, Fault::MissingData, Name::Relative,
        "パスが間違っています", After::Title },
    { "option write, folder in its place", Target::OptionWrite, Fault::FolderInPlace, Name::Relative,
        "アクセス禁止ファイルです", After::Title },
    { "option write, Data is a file", Target::OptionWrite, Fault::DataIsAFile, Name::Relative,
        "パスが間違っています", After::Title },
    { "option write, full disk", Target::OptionWrite, Fault::FullDisk, Name::Full, "ディスクが一杯です",
        After::Title },
    { "option write, cut short", Target::OptionWrite, Fault::CutShort, Name::Full, "ディスクが一杯です",
        After::Title },

    // The editor opens whatever reached the disk; an earlier report that cannot be deleted ends the
    // report step until the player returns to the title.
    { "text report, no Data", Target::TextReport, Fault::MissingData, Name::Relative, "パスが間違っています",
        After::Title },
    { "text report, undeletable earlier report", Target::TextReport, Fault::FolderInPlace, Name::Relative,
        "アクセス禁止ファイルです", After::Reporting },
    { "text report, Data is a file", Target::TextReport, Fault::DataIsAFile, Name::Relative,
        "パスが間違っています", After::Title },
    { "text report, full disk", Target::TextReport, Fault::FullDisk, Name::Full, "ディスクが一杯です",
        After::Title },
    { "text report, cut short", Target::TextReport, Fault::CutShort, Name::Full, "ディスクが一杯です",
        After::Title },

    // The browser opens only a page that was written whole.
    { "HTML report, no Data", Target::HtmlReport, Fault::MissingData, Name::Relative, "パスが間違っています",
        After::Title },
    { "HTML report, undeletable earlier report", Target::HtmlReport, Fault::FolderInPlace, Name::Relative,
        "アクセス禁止ファイルです", After::Reporting },
    { "HTML report, Data is a file", Target::HtmlReport, Fault::DataIsAFile, Name::Relative,
        "パスが間違っています", After::Title },
    { "HTML report, full disk", Target::HtmlReport, Fault::FullDisk, Name::Full, "ディスクが一杯です",
        After::Title },
    { "HTML report, cut short", Target::HtmlReport, Fault::CutShort, Name::Full, "ディスクが一杯です",
        After::Title },

    // A picture that cannot be loaded is left out without a word.
    { "picture, no Data", Target::Picture, Fault::MissingData, Name::None, "", After::Title },
    { "picture, folder in its place", Target::Picture, Fault::FolderInPlace, Name::None, "", After::Title },
    { "picture, Data is a file", Target::Picture, Fault::DataIsAFile, Name::None, "", After::Title },
    { "picture, full disk", Target::Picture, Fault::FullDisk, Name::None, "", After::Title },
};

// One run of the game with one fault.
class CFaultRun {
public:
    explicit CFaultRun(const Case& c)
        : m_case(c)
    {
    }

    void Run()
    {
        WriteGameFolder();
        if (IsBeforeStart()) {
            ASSERT_NO_FATAL_FAILURE(Apply());
        }
        CQuestionView& view = m_player.View();
        m_player.Pass();
        switch (m_case.target) {
        case Target::Question:
            ASSERT_NO_FATAL_FAILURE(Apply());
            m_player.PlayWholeTestByMouse(0);
            ASSERT_EQ(view.GetState(), STATE_FINISHED) << "an empty question takes an answer";
            m_player.Pass();
            break;
        case Target::OptionRead:
            EXPECT_EQ(view.GetQuestionCount(), m_case.fault == Fault::FullDisk ? 3 : 10);
            break;
        case Target::OptionWrite:
            ASSERT_NO_FATAL_FAILURE(Apply());
            view.SetOptions(7, 0, 1, 0);
            WriteOptionsUnderFault();
            EXPECT_EQ(view.GetQuestionCount(), 7) << "the new options stay in effect";
            EXPECT_EQ(view.GetShowHtml(), 1);
            break;
        case Target::TextReport:
        case Target::HtmlReport:
            m_player.PlayWholeTestByMouse(0);
            ASSERT_EQ(view.GetState(), STATE_FINISHED);
            ASSERT_NO_FATAL_FAILURE(Apply());
            m_player.Pass();
            break;
        case Target::Picture:
            EXPECT_EQ(
                m_player.Pixel(5, 5), m_case.fault == Fault::FullDisk ? kPictureColour : RGB(255, 255, 255))
                << "the title shows its picture, or white without it";
            break;
        }
        ExpectMessages();
        ExpectLaunches();
        ExpectOptionFileIntact();
        ExpectTheGameGoesOn();
    }

private:
    bool IsBeforeStart() const
    {
        return m_case.target == Target::OptionRead || m_case.target == Target::Picture;
    }
    bool IsReport() const
    {
        return m_case.target == Target::TextReport || m_case.target == Target::HtmlReport;
    }

    // A pool whose every choice is long enough that one report does not fit in one page.
    void WriteGameFolder()
    {
        for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
            CFixtureQuestion q;
            q.title = "質問" + std::to_string(n);
            q.question = "どれを選びますか。";
            q.choices = { "選択肢" + std::string(3000, 'a'), "二つ目" };
            q.results = { "結果" + std::string(3000, 'r'), "結果2" };
            m_player.WriteQuestion(n, q);
        }
        m_player.WritePicture(0, kPictureColour, 16, 16);
        const bool html = m_case.target == Target::HtmlReport;
        m_player.WriteOptions(IsReport() ? 1 : 3, m_case.target == Target::TextReport, html, 0);
        m_strOldOptions = ReadAll(OptionFilePath());
    }

    void Apply()
    {
        m_player.Messages().messages.clear();
        const std::string file = RelativePath(m_case.target);
        switch (m_case.fault) {
        case Fault::MissingData:
            fs::remove_all("Data");
            break;
        case Fault::DataIsAFile:
            fs::remove_all("Data");
            WriteAll("Data", "not a folder");
            break;
        case Fault::FolderInPlace:
            if (m_case.target == Target::Question) {
                // The numbers of the coming draw: the clock is fixed.
                m_player.SetClock(4242);
                m_player.View().ChooseQuestions();
                for (int i = 0; i < m_player.View().GetQuestionCount(); ++i) {
                    const std::string path
                        = NumberedPath(GamePath("Data/question"), m_player.View().GetFileNo(i), "txt");
                    fs::remove(path);
                    fs::create_directories(path + "/kept");
                }
            } else {
                fs::remove(file);
                fs::create_directories(file + "/kept");
            }
            break;
        case Fault::FullDisk:
        case Fault::CutShort:
            if (m_case.target == Target::OptionWrite && m_case.fault == Fault::CutShort)
                break; // a file size limit, set around the write itself
            m_pDisk = std::make_unique<CTinyDisk>("2m");
            if (!m_pDisk->Mounted())
                GTEST_SKIP() << "cannot mount a tmpfs here (" << m_pDisk->WhyNot() << ")";
            // A cut-short report finds one page free, less than the report needs.
            ASSERT_NO_FATAL_FAILURE(m_pDisk->Fill(m_case.fault == Fault::CutShort ? 1 : 0));
            break;
        }
        m_player.Messages().messages.clear();
    }

    void WriteOptionsUnderFault()
    {
        if (m_case.fault == Fault::CutShort) {
            CFileSizeLimit limit(5); // "7\r\n0\r" and no more
            m_player.View().WriteOptions();
        } else {
            m_player.View().WriteOptions();
        }
    }

    std::vector<std::string> ExpectedMessages()
    {
        std::vector<std::string> texts;
        if (m_case.name == Name::None)
            return texts;
        const std::string prefix = m_case.name == Name::Full ? fs::current_path().string() + "/" : "";
        if (m_case.target == Target::Question) {
            CQuestionView& view = m_player.View();
            for (int i = 0; i < view.GetQuestionCount(); ++i)
                texts.push_back(prefix + NumberedPath(GamePath("Data/question"), view.GetFileNo(i), "txt")
                    + ": " + m_case.cause);
        } else {
            texts.push_back(prefix + RelativePath(m_case.target) + ": " + m_case.cause);
        }
        return texts;
    }

    void ExpectMessages()
    {
        std::vector<std::string> shown;
        for (const CRecordedMessage& m : m_player.Messages().messages) {
            shown.push_back(ToUtf8(m.textSjis));
            EXPECT_EQ(m.icon, MessageIcon::Error) << shown.back();
        }
        EXPECT_EQ(shown, ExpectedMessages());
    }

    void ExpectLaunches()
    {
        std::vector<std::string> expected;
        // The editor starts even on a failed write; the browser only on a written page.
        if (m_case.target == Target::TextReport && m_case.after == After::Title)
            expected.push_back(fs::current_path().string() + "/" + GamePath("Data/temp.txt"));
        EXPECT_EQ(m_player.Launches().targets, expected);
        if (m_case.fault == Fault::CutShort && IsReport()) {
            const std::string written = ReadAll(RelativePath(m_case.target));
            EXPECT_GT(written.size(), 0u) << "a page of the report reached the disk";
            EXPECT_LT(written.size(), 6000u) << "but not all of it";
        }
    }

    // Whatever failed, the option file is the one written before, byte for byte, and no temporary
    // file is left beside it.
    void ExpectOptionFileIntact()
    {
        if (!fs::is_directory(GamePath("Data/question")))
            return;
        if (fs::is_regular_file(OptionFilePath())) {
            EXPECT_EQ(ReadAll(OptionFilePath()), m_strOldOptions);
        }
        for (const auto& entry : fs::directory_iterator(GamePath("Data/question")))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }

    void ExpectTheGameGoesOn()
    {
        CQuestionView& view = m_player.View();
        if (m_case.after == After::Reporting) {
            ASSERT_EQ(view.GetState(), STATE_REPORTING) << "the report step ended there";
            m_player.Pass();
            EXPECT_EQ(m_player.Messages().messages.size(), 1u) << "later passes start nothing";
            view.ResetToTitle(); // the return-to-title command
        }
        m_player.Pass();
        ASSERT_EQ(view.GetState(), STATE_TITLE);
        m_player.ClickStart();
        EXPECT_EQ(view.GetState(), STATE_ASKING) << "a new test starts";
    }

    const Case& m_case;
    CHeadlessPlayer m_player;
    std::unique_ptr<CTinyDisk> m_pDisk; // unmounted before the player removes the game folder
    std::string m_strOldOptions;
};

TEST(FileFault, EveryFileUnderEveryFault)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        CFaultRun run(c);
        run.Run();
    }
}

// A Data folder the player may not write in. Permission bits do not stop root, so the game runs in
// a child process that has given up root for the user nobody.
void PlayInAFolderThatMayNotBeWritten()
{
    if (::geteuid() == 0) {
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
            || ::setresuid(nobody, nobody, nobody) != 0) {
            std::fprintf(stderr, "cannot become nobody\n");
            std::_Exit(2);
        }
    }
    std::vector<std::string> problems;
    {
        CHeadlessPlayer player;
        player.WriteQuestionPool();
        player.WriteOptions(1, 1, 1, 0);
        const std::string oldOptions = ReadAll(OptionFilePath());
        player.PlayWholeTestByMouse(0);
        ::chmod("Data/question", 0555);
        ::chmod("Data", 0555);
        player.Pass();
        player.View().SetOptions(3, 0, 0, 0);
        player.View().WriteOptions();

        std::vector<std::string> shown;
        for (const CRecordedMessage& m : player.Messages().messages)
            shown.push_back(ToUtf8(m.textSjis));
        const std::vector<std::string> expected = {
            GamePath("Data/temp.txt") + ": アクセス禁止ファイルです",
            GamePath("Data/temp.html") + ": アクセス禁止ファイルです",
            OptionFilePath() + ": アクセス禁止ファイルです",
        };
        if (shown != expected) {
            for (const std::string& text : shown)
                problems.push_back("shown: " + text);
        }
        if (player.Launches().targets.size() != 1)
            problems.push_back("the editor alone should have been started");
        if (player.View().GetState() != STATE_TITLE)
            problems.push_back("the game did not return to the title");
        if (ReadAll(OptionFilePath()) != oldOptions)
            problems.push_back("the option file changed");
        ::chmod("Data", 0755);
        ::chmod("Data/question", 0755);
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    std::fprintf(stderr, problems.empty() ? "all as expected\n" : "not as expected\n");
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(FileFaultDeathTest, FolderThatMayNotBeWrittenDeniesTheReportsAndTheOptionFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayInAFolderThatMayNotBeWritten(), testing::ExitedWithCode(0), "all as expected");
}

} // namespace
