// A bare SDL program's start-up without a window: SDL's timer and event parts started and
// stopped, what a headless run of the game would need of SDL at least.
#include <SDL.h>

int main() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Quit();
    return 0;
}
