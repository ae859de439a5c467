// Drawing passes over content no question writer should produce but a player may still have on
// disk: a choice one megabyte long. A pass must stay well inside the 100 ms timer period.
#include "bench/BenchGame.h"
#include "canvas/CBitmap.h"
#include "canvas/raster/CRasterDC.h"
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "quiz/CQuestionView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kChoiceBytes = 1024 * 1024;

// Shift-JIS prose with the usual break opportunities, `bytes` long.
std::string JapaneseLine(size_t bytes)
{
    const CString sentence = ToSjis("夕焼けの海辺で友だちと貝殻を集めたこと、今でも思い出します。");
    std::string out;
    while (out.size() + sentence.size() <= bytes)
        out += sentence;
    out.append(bytes - out.size(), 'a');
    return out;
}

// One word with no break opportunity, `bytes` long: broken between characters.
std::string OneWord(size_t bytes)
{
    return std::string(bytes, 'W');
}

// A game whose every question has a short first choice and the long one second.
class CLongChoiceGame : public CBenchGame {
public:
    explicit CLongChoiceGame(const std::string& longChoice, const std::string& heading = ToSjis("長い選択肢"))
    {
        const std::string text = heading + ToSjis("\r\n\\\r\nどれを選びますか。\r\n\\\r\n短い選択肢\r\n")
            + longChoice + ToSjis("\r\n\\\r\n診断\r\n\\\r\n\\\r\n結果1\r\n結果2\r\n");
        // One file under every number of the pool: the big ones are written once.
        const std::string first = NumberedPath(GamePath("Data/question"), 1, "txt");
        std::ofstream(first, std::ios::binary) << text;
        for (int n = 2; n <= CQuestionView::kPoolSize; ++n)
            std::filesystem::create_hard_link(first, NumberedPath(GamePath("Data/question"), n, "txt"));
        COptions options;
        options.m_nQuestionCount = 2;
        WriteOptionFile(options);
        Start();
    }

    // Start, then answer the first question with the long choice: its heart and the button show.
    bool ReachTheLongChoice()
    {
        Pass();
        Click(525, 380);
        if (view->GetState() != STATE_ASKING || view->GetQuestion(0).m_strChoice[1].size() != kChoiceBytes)
            return false;
        Pass(); // the first question's screen and its hit rectangles
        const RECT rc = view->GetChoiceRect(1);
        Click(rc.left + 5, rc.top + 5);
        return view->GetQuestion(0).m_nAnswer == 1;
    }
};

void RunPasses(benchmark::State& state, const std::string& longChoice)
{
    CLongChoiceGame game(longChoice);
    if (!game.ReachTheLongChoice()) {
        state.SkipWithError("the game did not show the answered long choice");
        return;
    }
    for (auto _ : state)
        game.Pass();
}

void BM_PassWithOneMegabyteJapaneseChoice(benchmark::State& state)
{
    RunPasses(state, JapaneseLine(kChoiceBytes));
}
BENCHMARK(BM_PassWithOneMegabyteJapaneseChoice)->Unit(benchmark::kMillisecond);

void BM_PassWithOneMegabyteWordChoice(benchmark::State& state)
{
    RunPasses(state, OneWord(kChoiceBytes));
}
BENCHMARK(BM_PassWithOneMegabyteWordChoice)->Unit(benchmark::kMillisecond);

// The same game with a 50 MB heading instead: the whole screen lies below it.
void BM_PassWithFiftyMegabyteHeading(benchmark::State& state)
{
    CLongChoiceGame game(JapaneseLine(1000), JapaneseLine(50 * kChoiceBytes));
    game.Pass();
    game.view->OnLButtonDown(525, 380);
    game.view->OnLButtonUp(525, 380);
    game.Pass();
    if (game.view->GetState() != STATE_ASKING) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.Pass(); // the first pass measures the heading whole; the figure is for the passes after it
    for (auto _ : state)
        game.Pass();
}
BENCHMARK(BM_PassWithFiftyMegabyteHeading)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
