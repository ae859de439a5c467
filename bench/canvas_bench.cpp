#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/Resources.h"
#include "canvas/WrappedText.h"
#include "canvas/raster/CRasterDC.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Every redraw pass starts from a fresh 640 x 480 canvas.
void BM_CreateAndFillCanvas(benchmark::State& state)
{
    for (auto _ : state) {
        CBitmap canvas(640, 480);
        CRasterDC dc(&canvas);
        CBrush brush(RGB(255, 255, 255));
        RECT all { 0, 0, 640, 480 };
        dc.FillRect(&all, &brush);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_CreateAndFillCanvas);

// The backdrop picture copied to the canvas.
void BM_BlitPicture(benchmark::State& state)
{
    CBitmap canvas(640, 480);
    CRasterDC dc(&canvas);
    CBitmap picture(630, 460, 0x00336699);
    for (auto _ : state) {
        auto memory = dc.CreateCompatibleDC();
        CBitmap* previous = memory->SelectObject(&picture);
        dc.BitBlt(0, 0, 630, 460, memory.get(), 0, 0, SRCCOPY);
        memory->SelectObject(previous);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_BlitPicture);

// One heart as the game draws it: the image loaded at every call, a memory context, the mask
// and the coloured cell.
void BM_DrawHeartCell(benchmark::State& state)
{
    CBitmap canvas(640, 480);
    CRasterDC dc(&canvas);
    for (auto _ : state) {
        std::unique_ptr<CBitmap> hearts = LoadBitmapResource(IDB_HEARTS);
        auto memory = dc.CreateCompatibleDC();
        CBitmap* previous = memory->SelectObject(hearts.get());
        dc.BitBlt(25, 100, 16, 16, memory.get(), 16, 0, SRCPAINT);
        dc.BitBlt(25, 100, 16, 16, memory.get(), 16, 48, SRCAND);
        memory->SelectObject(previous);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_DrawHeartCell);

// A question's text of 200 Japanese characters, between 20 and 590 in the 16-pixel font.
CString TwoHundredCharacters()
{
    const std::string unit
        = "今日はとても良い天気ですね。あなたなら、どこへ出かけますか？「海」と答えた人は少なくない。";
    std::string utf8;
    while (utf8.size() < 200 * 3)
        utf8 += unit;
    CString text = ToSjis(utf8);
    text.resize(400); // every character here takes two bytes
    return text;
}

struct TextCanvas {
    CBitmap canvas { 640, 480 };
    CRasterDC dc { &canvas };
    CFont font;
    CString text = TwoHundredCharacters();
    TextCanvas()
    {
        font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        DrawWrappedText(&dc, text, 20, 100, 590); // warm the glyph cache
    }
};

// Measured, then drawn, as every question screen does for its texts.
void BM_DrawWrappedText(benchmark::State& state)
{
    TextCanvas t;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawWrappedText(&t.dc, t.text, 20, 100, 590));
}
BENCHMARK(BM_DrawWrappedText);

// Only the measuring step: the layout without drawing.
void BM_MeasureWrappedText(benchmark::State& state)
{
    TextCanvas t;
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureWrappedText(&t.dc, t.text, 20, 100, 590));
}
BENCHMARK(BM_MeasureWrappedText);

} // namespace

BENCHMARK_MAIN();
