// Costs of the game's drawing pass, each beside the plain copy of the 630 x 460 picture that every
// pass makes anyway, so the figures can be read as "so many picture copies". The pass and its floor
// take the screen's scale in tenths (/10, /15, /20: 100, 150 and 200 percent); bench/pass_cost.sh
// puts them side by side in time and in instructions.
#include "bench/HeavyGame.h"
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/DeviceScale.h"
#include "canvas/WrappedText.h"
#include "canvas/raster/CRasterDC.h"
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "platform/TextFile.h"
#include "quiz/CQuestionView.h"
#include "quiz/CYButton.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using bench_game::CHeavyGame;
using bench_game::Picture;
using bench_game::Repeat;

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

// A 200-character Japanese text.
CString TwoHundredCharacters()
{
    return ToSjis(Repeat("今日はどこへ行きたいですか。海、山、それとも街の中？", 200));
}

void CopyPicture(CDC* dc, CBitmap* picture)
{
    auto memory = dc->CreateCompatibleDC();
    CBitmap* old = memory->SelectObject(picture);
    dc->BitBlt(0, 0, 630, 460, memory.get(), 0, 0, SRCCOPY);
    memory->SelectObject(old);
}

void BM_ButtonDraw(benchmark::State& state)
{
    CBitmap canvas(kCanvasWidth, kCanvasHeight);
    CRasterDC dc(&canvas);
    CFont font;
    font.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    CYButton button;
    button.Init(450, 360, 150, 40, RGB(255, 240, 245), RGB(255, 20, 148));
    button.SetKeyFocus(TRUE);
    const CString caption = ToSjis("スタート");
    for (auto _ : state)
        button.Draw(&dc, caption, &font);
}
BENCHMARK(BM_ButtonDraw);

void BM_WrappedText200Characters(benchmark::State& state)
{
    CBitmap canvas(kCanvasWidth, kCanvasHeight);
    CRasterDC dc(&canvas);
    CFont font;
    font.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const CString text = TwoHundredCharacters();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawWrappedText(&dc, text, 50, 220, 590));
}
BENCHMARK(BM_WrappedText200Characters);

void BM_ButtonAndWrappedText(benchmark::State& state)
{
    CBitmap canvas(kCanvasWidth, kCanvasHeight);
    CRasterDC dc(&canvas);
    CFont large;
    large.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    CFont small;
    small.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    CYButton button;
    button.Init(450, 360, 150, 40, RGB(255, 240, 245), RGB(255, 20, 148));
    const CString caption = ToSjis("スタート");
    const CString text = TwoHundredCharacters();
    for (auto _ : state) {
        button.Draw(&dc, caption, &large);
        CFont* old = dc.SelectObject(&small);
        benchmark::DoNotOptimize(DrawWrappedText(&dc, text, 50, 220, 590));
        dc.SelectObject(old);
    }
}
BENCHMARK(BM_ButtonAndWrappedText);

void BM_PictureCopyTwice(benchmark::State& state)
{
    CBitmap canvas(kCanvasWidth, kCanvasHeight);
    CRasterDC dc(&canvas);
    auto picture = Picture();
    for (auto _ : state) {
        CopyPicture(&dc, picture.get());
        CopyPicture(&dc, picture.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PictureCopyTwice);

// The body of each measured loop below is a function of its own, so that an instruction count
// (callgrind's --toggle-collect, see pass_cost.sh) picks out the iterations from the setup around them.
[[gnu::noinline]] void ClearAndCopyOnce(CBitmap* picture, double scale)
{
    CBitmap canvas(DeviceEdge(kCanvasWidth, scale), DeviceEdge(kCanvasHeight, scale));
    CRasterDC dc(&canvas, scale);
    CopyPicture(&dc, picture);
    benchmark::ClobberMemory();
}

double ScaleOf(const benchmark::State& state)
{
    return static_cast<double>(state.range(0)) / 10;
}

// A pass's floor: a fresh canvas (cleared white) and the picture copied onto it (at a scale, the
// picture's copy scaled once and kept, as in the game).
void BM_PictureCopyAndClear(benchmark::State& state)
{
    auto picture = Picture();
    const double scale = ScaleOf(state);
    {
        CBitmap canvas(DeviceEdge(kCanvasWidth, scale), DeviceEdge(kCanvasHeight, scale));
        CRasterDC dc(&canvas, scale);
        CopyPicture(&dc, picture.get()); // scales the picture once
    }
    for (auto _ : state)
        ClearAndCopyOnce(picture.get(), scale);
}
BENCHMARK(BM_PictureCopyAndClear)->Arg(10)->Arg(15)->Arg(20);

void BM_TitlePass(benchmark::State& state)
{
    CHeavyGame game;
    for (auto _ : state)
        game.Pass();
}
BENCHMARK(BM_TitlePass)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void HeaviestPassOnce(CHeavyGame& game, double scale)
{
    game.PassAtScale(scale);
}

void BM_HeaviestQuestionPass(benchmark::State& state)
{
    CHeavyGame game;
    game.PlayToTheLastQuestion();
    if (game.view->GetState() != STATE_ASKING || game.view->GetCurrent() != 24
        || game.view->GetQuestion(24).m_nAnswer < 0) {
        state.SkipWithError("the game did not reach the answered 25th question");
        return;
    }
    // The first pass at a scale renders the glyphs and scales the backdrop; the figure is for the
    // passes after it.
    const double scale = ScaleOf(state);
    game.PassAtScale(scale);
    for (auto _ : state)
        HeaviestPassOnce(game, scale);
}
BENCHMARK(BM_HeaviestQuestionPass)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
