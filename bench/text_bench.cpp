// What drawing a text costs through the font chain: splitting it into runs by font and
// rendering a new line (the backend caches rendered lines, so this is the cost of a text
// seen for the first time), for a Latin line, a Japanese line and a Hindi line.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "engine/render/TextRasterizer.h"

namespace {

const char* const kLines[] = {
    "Not enough gold! Visit the shop to get more.",
    "ゴールドが足りません！ショップで手に入れましょう。",
    "पर्याप्त सोना नहीं है! और पाने के लिए दुकान पर जाएँ।",
};

void BM_Runs(benchmark::State& state) {
    TTF_Init();
    {
        engine::TextRasterizer raster;
        const char* line = kLines[state.range(0)];
        for (auto _ : state) benchmark::DoNotOptimize(raster.runs(line));
    }
    TTF_Quit();
}
BENCHMARK(BM_Runs)->Arg(0)->Arg(1)->Arg(2);

void BM_Render(benchmark::State& state) {
    TTF_Init();
    {
        engine::TextRasterizer raster;
        const char* line = kLines[state.range(0)];
        for (auto _ : state) {
            SDL_Surface* s = raster.render(line, 28);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
    TTF_Quit();
}
BENCHMARK(BM_Render)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
