// A bare SDL program with a known drawing load, the yardstick of the window benchmark: each
// frame one opaque picture over the whole window, then 1000 quads of 32x32 pixels (one
// translucent texture), on the renderer SDL picks. Prints the work of each frame (event
// polling to the end of the present, as the game's --stats counts it) as
// {"p50": ms, "p99": ms, "max": ms, "frames": n}.
//   bare_quads [FRAMES [WIDTHxHEIGHT]]      (600 frames at 1280x720 by default)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    int width = 1280, height = 720;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width < 64 || height < 64)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare quads", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int dx = x - 16, dy = y - 16;
            Uint32 alpha = dx * dx + dy * dy < 256 ? 255 : 96;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = alpha << 24 | (x * 8) << 16 | (y * 8) << 8 | 160;
        }
    SDL_Texture* quad = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(quad, SDL_BLENDMODE_BLEND);
    // The backdrop: a gradient at the window's size, drawn unblended as a game draws its sky.
    SDL_Surface* sky = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<Uint32*>(sky->pixels)[y * sky->pitch / 4 + x] =
                0xff000000u | Uint32(30 + 120 * y / height) << 16 | Uint32(60 + 100 * x / width) << 8 | 200;
    SDL_Texture* backdrop = SDL_CreateTextureFromSurface(renderer, sky);
    SDL_FreeSurface(sky);
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);

    std::vector<SDL_FPoint> at(1000);
    unsigned seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (SDL_FPoint& p : at)
        p = {static_cast<float>(next() % unsigned(width - 32)), static_cast<float>(next() % unsigned(height - 32))};
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::vector<double> work;
    for (int f = 0; f < frames; ++f) {
        Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (std::size_t i = 0; i < at.size(); ++i) {
            SDL_FRect r{at[i].x + static_cast<float>((f + i) % 32), at[i].y, 32, 32};
            SDL_RenderCopyF(renderer, quad, nullptr, &r);
        }
        SDL_RenderPresent(renderer);
        work.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency);
    }
    std::vector<double> sorted = work;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double q) {
        std::size_t k = static_cast<std::size_t>(q * static_cast<double>(sorted.size()) + 0.999999);
        return sorted[std::clamp<std::size_t>(k, 1, sorted.size()) - 1];
    };
    std::printf("{\"p50\": %.3f, \"p99\": %.3f, \"max\": %.3f, \"frames\": %d}\n", rank(0.5), rank(0.99), sorted.back(),
                frames);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyTexture(quad);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
