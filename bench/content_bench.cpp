// The question reader on the pool's own file size and on a 10 MB file of very long lines, beside
// reading the same 10 MB into a string with std::ifstream, the floor any line reader stands on.

#include "content/CQuestion.h"
#include "platform/Sjis.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each line gets its own CRLF, the last one included. For example, {"a", "b"} becomes
// "a\r\nb\r\n".
std::string Lines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A Shift-JIS text of about `size` bytes made of whole characters.
std::string SjisText(size_t size)
{
    // Every character in this unit takes two bytes in Shift-JIS: 18 characters give 36 bytes.
    const std::string unit = ToSjis("あなたは休日の朝、まず何をしますか。");
    std::string text;
    // Only whole units are added, so the text never passes `size` and may fall short of it by less
    // than one unit. For example, SjisText(200) holds 5 units, which is 180 bytes.
    while (text.size() + unit.size() <= size)
        text += unit;
    return text;
}

// A question file the size of the pool's: about 2 KB, six choices.
std::string PoolSizedFile()
{
    std::vector<std::string> lines = { ToSjis("休日の過ごし方"), "\\", SjisText(200), SjisText(100), "\\" };
    for (int i = 0; i < 6; ++i)
        lines.push_back(SjisText(60));
    lines.insert(lines.end(), { "\\", ToSjis("あなたの休日タイプ"), "\\", SjisText(120), "\\" });
    for (int i = 0; i < 6; ++i)
        lines.push_back(SjisText(200));
    return Lines(lines);
}

// About 10 MB in lines of hundreds of kilobytes to a megabyte.
std::string LongLineFile()
{
    const size_t mb = 1024 * 1024;
    // Four lines of 1 MB plus twelve of half a megabyte come to about 10 MB.
    std::vector<std::string> lines = { SjisText(mb), "\\", SjisText(mb), SjisText(mb), "\\" };
    for (int i = 0; i < 6; ++i)
        lines.push_back(SjisText(mb / 2));
    lines.insert(lines.end(), { "\\", SjisText(100), "\\", SjisText(mb), "\\" });
    for (int i = 0; i < 6; ++i)
        lines.push_back(SjisText(mb / 2));
    return Lines(lines);
}

class CFixtures {
public:
    CFixtures()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvik-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer. Every benchmark
        // depends on these files, so a failure here aborts.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
        m_pool = Write("pool.txt", PoolSizedFile());
        m_long = Write("long.txt", LongLineFile());
    }
    // The fixtures live in a function-local static, so the folder is removed when the program
    // exits.
    ~CFixtures() { std::filesystem::remove_all(m_folder); }

    const std::string& Pool() const { return m_pool; }
    const std::string& Long() const { return m_long; }

private:
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = m_folder + "/" + name;
        // Binary mode keeps the CRLF line ends byte for byte.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::string m_folder, m_pool, m_long;
};

const CFixtures& Fixtures()
{
    // The files are written once, on first use, and shared by every benchmark that follows.
    static const CFixtures fixtures;
    return fixtures;
}

void LoadQuestion(benchmark::State& state, const std::string& path)
{
    CQuestion q;
    for (auto _ : state) {
        q.Load(path);
        benchmark::DoNotOptimize(q.m_strResult[5].data());
    }
    // Iterations times the file size lets the library report the throughput in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void BM_LoadPoolSizedQuestion(benchmark::State& state)
{
    LoadQuestion(state, Fixtures().Pool());
}
BENCHMARK(BM_LoadPoolSizedQuestion);

void BM_LoadTenMegabyteQuestion(benchmark::State& state)
{
    LoadQuestion(state, Fixtures().Long());
}
BENCHMARK(BM_LoadTenMegabyteQuestion)->Unit(benchmark::kMillisecond);

void BM_ReadLinesTenMegabytes(benchmark::State& state)
{
    const std::string& path = Fixtures().Long();
    std::string line;
    // The reader is opened anew in every iteration, so the cost of opening the file is measured
    // together with the reading.
    for (auto _ : state) {
        CTextFileReader reader;
        reader.Open(path);
        size_t total = 0;
        while (reader.ReadLine(line))
            total += line.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadLinesTenMegabytes)->Unit(benchmark::kMillisecond);

void BM_IfstreamTenMegabytes(benchmark::State& state)
{
    const std::string& path = Fixtures().Long();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(0, std::ios::end);
        // The file size comes from seeking to the end. One read then fills the string without any
        // splitting into lines.
        std::string bytes(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_IfstreamTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
