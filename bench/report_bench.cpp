// The report step's file work for a full 25-question test with long texts, each beside the plain
// cost of writing the same bytes with one fwrite; and WrapText's growth with the text's length.

#include "platform/EditorText.h"
#include "platform/Sjis.h"
#include "platform/TextFile.h"
#include "report/ReportFile.h"
#include "report/Reports.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

CString Characters(const char* utf8Piece, int count)
{
    const CString piece = ToSjis(utf8Piece);
    CString out;
    out.reserve(piece.size() * size_t(count));
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// 25 answered questions; every diagnosis is 2,000 characters.
const std::vector<CQuestion>& LongTest()
{
    static const std::vector<CQuestion> questions = [] {
        std::vector<CQuestion> qs(25);
        for (int i = 0; i < 25; ++i) {
            CQuestion& q = qs[size_t(i)];
            q.m_strTitle = ToSjis("長い診断の質問 ") + std::to_string(i + 1);
            q.m_strChoice[0] = ToSjis("はい");
            q.m_strChoice[1] = ToSjis("いいえ");
            q.m_nLastChoice = 1;
            q.m_nAnswer = i % 2;
            q.m_strResultTitle = Characters("見", 40);
            q.m_strResultIntro = Characters("前", 200);
            q.m_strResult[q.m_nAnswer] = Characters("診", 2000);
        }
        return qs;
    }();
    return questions;
}

// A scratch game folder, the current folder while the benchmarks run.
class CScratchFolder {
public:
    CScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_path = pattern;
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
        std::filesystem::create_directory("Data");
    }
    ~CScratchFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_path, ec);
    }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

// The baseline replaces the file as the report does: the old one goes first, then one fwrite.
void FwriteOnce(const std::string& path, const std::string& bytes)
{
    std::remove(path.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The text report's bytes on disk: in the platform editor's form, converted from Shift-JIS on Linux.
std::string TextReportBytes(const std::vector<CQuestion>& questions)
{
    return EditorTextBytes(TextReportContent(questions.data(), 25), PlatformEditorTextForm());
}

void BM_TextReport(benchmark::State& state)
{
    CScratchFolder folder;
    const auto& questions = LongTest();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteTextReport(questions.data(), 25));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TextReportBytes(questions).size()));
}
BENCHMARK(BM_TextReport)->Unit(benchmark::kMicrosecond);

void BM_TextReportBytesFwrite(benchmark::State& state)
{
    CScratchFolder folder;
    const std::string bytes = TextReportBytes(LongTest());
    for (auto _ : state)
        FwriteOnce(TextReportPath(), bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_TextReportBytesFwrite)->Unit(benchmark::kMicrosecond);

void BM_HtmlReport(benchmark::State& state)
{
    CScratchFolder folder;
    const auto& questions = LongTest();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteHtmlReport(questions.data(), 25));
    state.SetBytesProcessed(int64_t(state.iterations())
        * int64_t(CTextFileWriter::ToDiskText(HtmlReportContent(questions.data(), 25)).size()));
}
BENCHMARK(BM_HtmlReport)->Unit(benchmark::kMicrosecond);

void BM_HtmlReportBytesFwrite(benchmark::State& state)
{
    CScratchFolder folder;
    const std::string bytes = CTextFileWriter::ToDiskText(HtmlReportContent(LongTest().data(), 25));
    for (auto _ : state)
        FwriteOnce(HtmlReportPath(), bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_HtmlReportBytesFwrite)->Unit(benchmark::kMicrosecond);

// Mixed full-width, half-width katakana and ASCII, wrapped at the diagnosis width.
void BM_WrapText(benchmark::State& state)
{
    const int length = int(state.range(0));
    CString text;
    const CString pieces[] = { ToSjis("診"), ToSjis("ｱ"), "a" };
    for (int i = 0; i < length; ++i)
        text += pieces[i % 7 == 0 ? 1 : (i % 11 == 0 ? 2 : 0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(WrapText(text, 30));
    state.SetItemsProcessed(int64_t(state.iterations()) * length);
}
BENCHMARK(BM_WrapText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
