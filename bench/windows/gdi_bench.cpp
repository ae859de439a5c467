// The redraw pass on the GDI canvas beside the floor every pass stands on: a fresh 640 x 480 canvas
// and the 630 x 460 picture copied onto it, at scale 1 and for screens at 150 and 200 percent.
// Google Benchmark is not built for Windows here, so this times each case itself: the median of many
// runs after a warm-up.
#include "bench/HeavyGame.h"
#include "canvas/CBitmap.h"
#include "canvas/DeviceScale.h"
#include "canvas/gdi/CGdiDC.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double MedianMicroseconds(const std::function<void()>& run, int runs)
{
    for (int i = 0; i < runs / 10 + 1; ++i)
        run();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(11, std::atoi(argv[1])) : 301;
    auto picture = bench_game::Picture();
    bench_game::CHeavyGame game;
    const double scales[] = { 1.0, 1.5, 2.0 };
    double title[3] = {};
    for (int i = 0; i < 3; ++i)
        title[i] = MedianMicroseconds([&] { game.CanvasPassAtScale(scales[i]); }, runs);
    game.PlayToTheLastQuestion();
    if (game.view->GetState() != STATE_ASKING || game.view->GetCurrent() != 24
        || game.view->GetQuestion(24).m_nAnswer < 0) {
        std::fprintf(stderr, "the game did not reach the answered 25th question\n");
        return 1;
    }

    std::printf("%-62s %10s %8s\n", "median of each case on the GDI canvas", "time", "ratio");
    for (int i = 0; i < 3; ++i) {
        const double scale = scales[i];
        // The floor at this scale: a fresh canvas of its device pixels and the picture copied onto it
        // (on a scaled canvas from its smoothly scaled copy, made once).
        const double floor = MedianMicroseconds(
            [&] {
                CBitmap canvas(DeviceEdge(640, scale), DeviceEdge(480, scale));
                CGdiDC dc(&canvas, scale);
                CGdiDC memory;
                memory.SelectObject(picture.get());
                dc.BitBlt(0, 0, 630, 460, &memory, 0, 0, SRCCOPY);
                memory.SelectObject(static_cast<CBitmap*>(nullptr));
            },
            runs);
        const double heaviest = MedianMicroseconds([&] { game.CanvasPassAtScale(scale); }, runs);
        std::printf(
            "scale %.1f (%d x %d device pixels)\n", scale, DeviceEdge(640, scale), DeviceEdge(480, scale));
        std::printf("  %-60s %8.1f us %8s\n", "fresh canvas and a 630 x 460 picture copy", floor, "1.00");
        std::printf("  %-60s %8.1f us %8.2f\n", "title pass", title[i], title[i] / floor);
        std::printf("  %-60s %8.1f us %8.2f\n", "heaviest question pass (25 answered, 7 long choices)",
            heaviest, heaviest / floor);
    }
    return 0;
}
