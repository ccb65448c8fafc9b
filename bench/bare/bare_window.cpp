// A bare SDL program's windowed start-up: video, a window (1280x720, or the size asked),
// the renderer SDL picks, one cleared frame presented, and everything closed again.
//   bare_window [WIDTHxHEIGHT]
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width < 64 || height < 64)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
