// Plays thousands of whole tests in a row with the real question pool: random counts, random
// answers by mouse and keyboard, back and restart commands mixed in, every text and HTML report
// written. After every step it checks the invariants of the test flow; at the end it compares the
// process's memory after the last test with after the 100th.
//
// Usage: zelvik-soak [tests=10000] [seed=1]
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

[[noreturn]] void Fail(long test, const char* what)
{
    std::fprintf(stderr, "test %ld: invariant broken: %s\n", test, what);
    std::exit(1);
}

// The rules every step must keep.
void CheckInvariants(const CQuestionView& view, long test)
{
    const int state = view.GetState();
    if (state < STATE_TITLE || state > STATE_REPORTING)
        Fail(test, "state out of range");
    const int count = view.GetQuestionCount();
    if (count < 1 || count > CQuestionView::kMaxQuestions)
        Fail(test, "question count out of range");
    if (state != STATE_ASKING)
        return;
    const int current = view.GetCurrent();
    if (current < 0 || current >= count)
        Fail(test, "current question out of range");
    for (int i = 0; i < count; ++i) {
        const CQuestion& q = view.GetQuestion(i);
        if (q.m_nAnswer < -1 || q.m_nAnswer > q.m_nLastChoice)
            Fail(test, "answer is not a choice of its question");
        if (i < current && q.m_nAnswer == -1)
            Fail(test, "a question before the current one is unanswered");
        if (i > current && q.m_nAnswer != -1)
            Fail(test, "a question after the current one is answered");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const long tests = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

    CHeadlessPlayer player;
    for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
        const std::string path
            = std::string(ZELVIK_SOURCE_DIR) + "/Data/question/" + std::to_string(n) + ".txt";
        player.WriteQuestionBytes(n, ReadFile(path));
    }
    CQuestionView& view = player.View();
    player.Pass();

    const auto start = std::chrono::steady_clock::now();
    long rssAfter100 = 0;
    long steps = 0;
    long reports = 0;
    for (long test = 1; test <= tests; ++test) {
        const int count = 1 + static_cast<int>(random() % 25);
        view.SetOptions(count, 1, 1, 0);
        player.SetClock(static_cast<std::time_t>(test));
        player.Pass(); // the title is on screen before the player starts
        if (chance(50))
            player.ClickStart();
        else
            player.Key(VK_RETURN);
        player.Pass();
        CheckInvariants(view, test);

        while (view.GetState() == STATE_ASKING) {
            const CQuestion& q = view.GetQuestion(view.GetCurrent());
            const int roll = static_cast<int>(random() % 100);
            if (roll < 3) {
                view.BackOneQuestion();
            } else if (roll < 4) {
                view.RestartSameQuestions();
            } else if (roll == 4 && chance(50)) {
                view.RestartOtherQuestions();
            } else if (q.m_nAnswer == -1 || roll < 30) {
                const int choice = static_cast<int>(random() % static_cast<unsigned>(q.m_nLastChoice + 1));
                if (chance(70)) {
                    player.ClickChoice(choice);
                } else {
                    // Down moves the highlight from none to the first choice, then on.
                    for (int i = 0; i <= choice; ++i)
                        player.Key(VK_DOWN);
                    player.Key(VK_RETURN);
                }
            } else if (chance(60)) {
                player.ClickButton();
            } else {
                player.Key(VK_UP); // from no highlight: the button takes the focus
                player.Key(VK_RETURN);
            }
            player.Pass();
            ++steps;
            CheckInvariants(view, test);
        }
        // The report pass has run inside the steps above; the game is back on the title.
        if (view.GetState() != STATE_TITLE)
            Fail(test, "the test did not come back to the title");
        if (player.Launches().targets.size() != 2)
            Fail(test, "the two reports were not both opened");
        if (!player.Messages().messages.empty())
            Fail(test, "a message box was shown");
        player.Launches().targets.clear();
        ++reports;
        if (test == 100)
            rssAfter100 = ResidentKilobytes();
    }
    const long rssAtEnd = ResidentKilobytes();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "tests: %ld, steps: %ld, reports written: %ld, time: %.1f s\n", tests, steps, reports, seconds);
    std::printf("resident memory: after test 100: %ld kB, after the last: %ld kB", rssAfter100, rssAtEnd);
    if (rssAfter100 > 0)
        std::printf(" (%+.2f %%)",
            100.0 * static_cast<double>(rssAtEnd - rssAfter100) / static_cast<double>(rssAfter100));
    std::printf("\n");
    return 0;
}
