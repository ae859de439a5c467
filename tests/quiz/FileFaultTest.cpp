// Every file the game touches, under every fault the disk can give it: the player sees the right
// message, the game goes on, and the option file is never lost.
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "platform/TextFile.h"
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
    ReadOnlyFile, // the file may be read but not written
    ReadOnlyFolder, // the file's folder may be read but not written
    ModeOfItsOwn, // the file has permission bits other than the usual ones
    Link, // the file is a symbolic link to a file in another folder
    LinkToReadOnly, // ... to a file that may not be written
    DanglingLink, // ... to a file that does not exist yet
};

// How the message names the file; None: no message at all.
enum class Name { None, Relative, Full, Folder };
enum class After { Title, Reporting };
// Permission bits do not stop root: such rows run in a child process that has given them up.
enum class Privilege { Any, None };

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
    Privilege privilege = Privilege::Any;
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
    // A read-only file is kept as a plain write would keep it, not replaced by a rename.
    { "option write, read-only file", Target::OptionWrite, Fault::ReadOnlyFile, Name::Relative,
        "アクセス禁止ファイルです", After::Title, Privilege::None },
    // No new file can be made beside it, so the file is written in place, as a plain write would.
    { "option write, read-only folder", Target::OptionWrite, Fault::ReadOnlyFolder, Name::None, "",
        After::Title, Privilege::None },
    // Replaced, keeping the file's own permission bits.
    { "option write, bits of its own", Target::OptionWrite, Fault::ModeOfItsOwn, Name::None, "",
        After::Title },
    // A link is written through: the link stays, its target gets the new text.
    { "option write, link", Target::OptionWrite, Fault::Link, Name::None, "", After::Title },
    { "option write, link to a read-only file", Target::OptionWrite, Fault::LinkToReadOnly, Name::Relative,
        "アクセス禁止ファイルです", After::Title, Privilege::None },
    { "option write, dangling link", Target::OptionWrite, Fault::DanglingLink, Name::None, "", After::Title },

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
    // The player's folder must be writable again to be removed.
    ~CFaultRun()
    {
        if (m_case.fault == Fault::ReadOnlyFolder)
            ::chmod(GamePath("Data/question").c_str(), 0755);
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
        ExpectOptionFileAttributes();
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
        case Fault::ReadOnlyFile:
            ::chmod(file.c_str(), 0444);
            break;
        case Fault::ReadOnlyFolder:
            ::chmod(fs::path(file).parent_path().c_str(), 0555);
            break;
        case Fault::ModeOfItsOwn:
            ::chmod(file.c_str(), 0640);
            break;
        case Fault::Link:
        case Fault::LinkToReadOnly:
        case Fault::DanglingLink:
            fs::create_directories(GamePath("Data/elsewhere"));
            if (m_case.fault == Fault::DanglingLink)
                fs::remove(file);
            else
                fs::rename(file, LinkTarget());
            if (m_case.fault == Fault::LinkToReadOnly)
                ::chmod(LinkTarget().c_str(), 0444);
            fs::create_symlink("../elsewhere/options.dds", file);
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

    static std::string LinkTarget() { return GamePath("Data/elsewhere/options.dds"); }
    bool IsLink() const
    {
        return m_case.fault == Fault::Link || m_case.fault == Fault::LinkToReadOnly
            || m_case.fault == Fault::DanglingLink;
    }
    // The options written by a write that went through.
    bool OptionsReplaced() const { return m_case.target == Target::OptionWrite && m_case.name == Name::None; }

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
        if (m_case.name == Name::Folder) {
            texts.push_back(
                fs::path(RelativePath(m_case.target)).parent_path().string() + ": " + m_case.cause);
        } else if (m_case.target == Target::Question) {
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

    // Whatever failed, the option file is the one written before, byte for byte; a write that went
    // through wrote the new options. No temporary file is left beside it or beside a link's target.
    void ExpectOptionFileIntact()
    {
        if (!fs::is_directory(GamePath("Data/question")))
            return;
        if (OptionsReplaced()) {
            COptions written;
            written.m_nQuestionCount = 7;
            written.m_bShowText = 0;
            written.m_bShowHtml = 1;
            EXPECT_EQ(ReadAll(OptionFilePath()), CTextFileWriter::ToDiskText(OptionFileText(written)));
        } else if (fs::is_regular_file(OptionFilePath())) {
            EXPECT_EQ(ReadAll(OptionFilePath()), m_strOldOptions);
        }
        for (const char* folder : { "Data/question", "Data/elsewhere" }) {
            if (!fs::is_directory(GamePath(folder)))
                continue;
            for (const auto& entry : fs::directory_iterator(GamePath(folder)))
                EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        }
    }

    // A replace changes the content alone: a link stays a link, the bits stay the file's own.
    void ExpectOptionFileAttributes()
    {
        if (m_case.target != Target::OptionWrite)
            return;
        if (IsLink()) {
            EXPECT_TRUE(fs::is_symlink(OptionFilePath())) << "the link stays";
            EXPECT_TRUE(fs::is_regular_file(LinkTarget())) << "its target is a file";
        }
        struct stat st { };
        const std::string file = IsLink() ? LinkTarget() : OptionFilePath();
        if (m_case.fault == Fault::ModeOfItsOwn || m_case.fault == Fault::ReadOnlyFile
            || m_case.fault == Fault::LinkToReadOnly) {
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, m_case.fault == Fault::ModeOfItsOwn ? 0640u : 0444u);
        }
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
        if (c.privilege == Privilege::None)
            continue;
        SCOPED_TRACE(c.why);
        CFaultRun run(c);
        run.Run();
    }
}

// Gives up root for the user nobody; false when that is not possible.
bool BecomeNobody()
{
    if (::geteuid() != 0)
        return true;
    const uid_t nobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0
        && ::setresuid(nobody, nobody, nobody) == 0;
}

// One row in a child process without root. The child's failures reach the parent on standard error.
void RunWithoutRoot(const Case& c)
{
    if (!BecomeNobody()) {
        std::fprintf(stderr, "cannot become nobody\n");
        std::_Exit(2);
    }
    {
        CFaultRun run(c);
        run.Run();
    }
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
    }
    const bool ok = !result->Failed();
    std::fprintf(stderr, ok ? "all as expected\n" : "not as expected\n");
    std::_Exit(ok ? 0 : 1);
}

TEST(FileFaultDeathTest, PermissionRowsWithoutRoot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : kCases) {
        if (c.privilege != Privilege::None)
            continue;
        SCOPED_TRACE(c.why);
        EXPECT_EXIT(RunWithoutRoot(c), testing::ExitedWithCode(0), "all as expected");
    }
}

// A Data folder the player may not write in. Permission bits do not stop root, so the game runs in
// a child process that has given up root for the user nobody.
void PlayInAFolderThatMayNotBeWritten()
{
    if (!BecomeNobody()) {
        std::fprintf(stderr, "cannot become nobody\n");
        std::_Exit(2);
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
        // The reports cannot be made afresh. The option file, which the player may write, is written
        // in place, since no new file can be made beside it.
        const std::vector<std::string> expected = {
            GamePath("Data/temp.txt") + ": アクセス禁止ファイルです",
            GamePath("Data/temp.html") + ": アクセス禁止ファイルです",
        };
        if (shown != expected) {
            for (const std::string& text : shown)
                problems.push_back("shown: " + text);
        }
        if (player.Launches().targets.size() != 1)
            problems.push_back("the editor alone should have been started");
        if (player.View().GetState() != STATE_TITLE)
            problems.push_back("the game did not return to the title");
        COptions written;
        written.m_nQuestionCount = 3;
        written.m_bShowText = 0;
        if (oldOptions == ReadAll(OptionFilePath())
            || ReadAll(OptionFilePath()) != CTextFileWriter::ToDiskText(OptionFileText(written)))
            problems.push_back("the option file does not hold the new options");
        ::chmod("Data", 0755);
        ::chmod("Data/question", 0755);
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    std::fprintf(stderr, problems.empty() ? "all as expected\n" : "not as expected\n");
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(FileFaultDeathTest, FolderThatMayNotBeWrittenDeniesTheReportsButNotTheOptionFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayInAFolderThatMayNotBeWritten(), testing::ExitedWithCode(0), "all as expected");
}

} // namespace
