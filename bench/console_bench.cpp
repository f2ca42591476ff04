// A full screen of text and a graph's worth of points: what every screen change costs.
#include <benchmark/benchmark.h>

#include "platform/console.h"

namespace {

void print_full_screen(benchmark::State& state) {
    kq::ScriptKeySource keys("");
    kq::Console console(keys);
    const std::string row(80, 'x');
    for (auto _ : state) {
        console.clear_screen();
        for (int r = 1; r <= kq::TEXT_ROWS; ++r) {
            console.print_at(r, 1, row);
        }
        benchmark::DoNotOptimize(console.framebuffer().data());
    }
}
BENCHMARK(print_full_screen);

void plot_points(benchmark::State& state) {
    kq::ScriptKeySource keys("");
    kq::Console console(keys);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const double x = 55 + (i % 500);
            const double y = 100 + (i * 7 % 300);
            console.set_pixel(x, y, 11);
            console.draw_circle(x, y, 1, 11);
        }
        benchmark::DoNotOptimize(console.framebuffer().data());
    }
}
BENCHMARK(plot_points);

}  // namespace
