// Costs of the game's drawing pass, each beside the plain copy of the 630 x 460 picture that every
// pass makes anyway, so the figures can be read as "so many picture copies".
#include "bench/BenchGame.h"
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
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

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

std::string Repeat(const std::string& s, size_t chars)
{
    std::string out;
    while (out.size() < chars * 3) // UTF-8 kana and kanji are three bytes
        out += s;
    return out;
}

// A 200-character Japanese text.
CString TwoHundredCharacters()
{
    return ToSjis(Repeat("今日はどこへ行きたいですか。海、山、それとも街の中？", 200));
}

std::unique_ptr<CBitmap> Picture()
{
    auto picture = std::make_unique<CBitmap>(630, 460);
    std::uint32_t* p = picture->MutablePixels();
    for (int i = 0; i < 630 * 460; ++i)
        p[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    return picture;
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
[[gnu::noinline]] void ClearAndCopyOnce(CBitmap* picture)
{
    CBitmap canvas(kCanvasWidth, kCanvasHeight);
    CRasterDC dc(&canvas);
    CopyPicture(&dc, picture);
    benchmark::ClobberMemory();
}

// A pass's floor: a fresh canvas (cleared white) and the picture copied onto it.
void BM_PictureCopyAndClear(benchmark::State& state)
{
    auto picture = Picture();
    for (auto _ : state)
        ClearAndCopyOnce(picture.get());
}
BENCHMARK(BM_PictureCopyAndClear);

// A game whose folder holds the four pictures and a pool of heavy questions: long title and text,
// seven choices of two lines each.
class CHeavyGame : public CBenchGame {
public:
    CHeavyGame()
    {
        WritePictures();
        WriteQuestions();
        COptions options;
        options.m_nQuestionCount = 25;
        WriteOptionFile(options);
        Start();
    }

    // Start, then answer every question and go on, stopping on the answered last one.
    void PlayToTheLastQuestion()
    {
        Pass();
        Click(525, 380);
        for (int i = 0; i < view->GetQuestionCount(); ++i) {
            Pass();
            const RECT rc = view->GetChoiceRect(i % 7);
            Click(rc.left + 5, rc.top + 5);
            if (i + 1 < view->GetQuestionCount())
                Click(525, 380);
        }
    }

private:
    void WritePictures()
    {
        auto picture = Picture();
        for (int i = 0; i < 4; ++i) {
            std::string bmp = "BM";
            auto put = [&bmp](std::uint32_t v, int n) {
                for (int b = 0; b < n; ++b)
                    bmp += static_cast<char>((v >> (8 * b)) & 0xFF);
            };
            const std::uint32_t rowBytes = 630 * 3 + 2;
            put(54 + rowBytes * 460, 4), put(0, 4), put(54, 4), put(40, 4), put(630, 4), put(460, 4);
            put(1, 2), put(24, 2), put(0, 4), put(rowBytes * 460, 4), put(0, 4), put(0, 4), put(0, 4),
                put(0, 4);
            for (int y = 459; y >= 0; --y) {
                for (int x = 0; x < 630; ++x) {
                    const std::uint32_t p = picture->Pixels()[y * 630 + x];
                    put(p & 0xFF, 1), put((p >> 8) & 0xFF, 1), put((p >> 16) & 0xFF, 1);
                }
                put(0, 2);
            }
            std::ofstream(NumberedPath(GamePath("Data/picture"), i, "bmp"), std::ios::binary) << bmp;
        }
    }
    void WriteQuestions()
    {
        const std::string title = Repeat("あなたが一番大切にしている思い出について", 60);
        const std::string question
            = Repeat("子どもの頃に見た景色の中で、今でもはっきり思い出せるのはどれですか。", 150);
        const std::string choice = Repeat("夕焼けの海辺で友だちと貝殻を集めたこと、", 60);
        std::string text = title + "\n\\\n" + question + "\n\\\n";
        for (int c = 0; c < 7; ++c)
            text += choice + "\n";
        text += "\\\n診断\n\\\n\\\n";
        for (int c = 0; c < 7; ++c)
            text += "結果\n";
        for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
            CTextFileWriter writer;
            writer.Open(NumberedPath(GamePath("Data/question"), n, "txt"));
            writer.Write(ToSjis(text));
            writer.Close();
        }
    }
};

void BM_TitlePass(benchmark::State& state)
{
    CHeavyGame game;
    for (auto _ : state)
        game.Pass();
}
BENCHMARK(BM_TitlePass)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void HeaviestPassOnce(CHeavyGame& game)
{
    game.Pass();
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
    for (auto _ : state)
        HeaviestPassOnce(game);
}
BENCHMARK(BM_HeaviestQuestionPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
