#pragma once

// The heaviest game the benchmarks draw: four pictures and a pool of questions with a long title and
// text and seven choices of two lines each, played to the answered 25th question.
#include "bench/BenchGame.h"
#include "canvas/CBitmap.h"
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "platform/TextFile.h"
#include "quiz/CQuestionView.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace bench_game {

inline std::string Repeat(const std::string& s, size_t chars)
{
    std::string out;
    while (out.size() < chars * 3) // UTF-8 kana and kanji are three bytes
        out += s;
    return out;
}

// A 630 x 460 picture of busy pixels, like a photograph for the copy's cost. Like a picture file, it
// scales smoothly on a screen of a higher resolution.
inline std::unique_ptr<CBitmap> Picture()
{
    auto picture = std::make_unique<CBitmap>(630, 460);
    std::uint32_t* p = picture->MutablePixels();
    for (int i = 0; i < 630 * 460; ++i)
        p[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    picture->SetScaling(CBitmap::Scaling::Smooth);
    return picture;
}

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

} // namespace bench_game
