#pragma once
// SDL2_image, SDL2_ttf and SDL2_mixer are opened when first needed instead of being linked:
// with what they pull in (codecs, font shaping, sound formats) they are some sixty libraries,
// and loading them would cost a headless run, which never shows a picture, a text or plays a
// sound, more than the rest of its start-up. The window loop's backends reach them here.
//
// Each table holds the library's functions the game calls, typed as the library declares
// them; a function the game starts to use is added to its list below.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/core/LoadedLibrary.h"

namespace engine {

// clang-format off
#define CANOPY_IMAGE_FUNCTIONS(X) \
    X(IMG_Linked_Version) X(IMG_Load_RW) X(IMG_LoadSizedSVG_RW) X(IMG_SavePNG)
#define CANOPY_TEXT_FUNCTIONS(X) \
    X(TTF_Init) X(TTF_Quit) X(TTF_OpenFontIndex) X(TTF_CloseFont) X(TTF_SetFontScriptName) \
    X(TTF_FontAscent) X(TTF_FontDescent) X(TTF_GlyphIsProvided32) X(TTF_GlyphMetrics32) \
    X(TTF_SizeUTF8) X(TTF_RenderUTF8_Blended)
#define CANOPY_SOUND_FUNCTIONS(X) \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) \
    X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Pause) \
    X(Mix_Resume) X(Mix_Volume) X(Mix_Playing) X(Mix_Paused) X(Mix_LoadMUS) X(Mix_FreeMusic) \
    X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_VolumeMusic) \
    X(Mix_PlayingMusic) X(Mix_PausedMusic)
// clang-format on

struct ImageFunctions {
    CANOPY_IMAGE_FUNCTIONS(CANOPY_FUNCTION_POINTER)
};
struct TextFunctions {
    CANOPY_TEXT_FUNCTIONS(CANOPY_FUNCTION_POINTER)
};
struct SoundFunctions {
    CANOPY_SOUND_FUNCTIONS(CANOPY_FUNCTION_POINTER)
};

class MediaLibraries {
public:
    // The library's functions, loaded on the first call; null when the library or one of its
    // functions cannot be found (the reason is logged once).
    static const ImageFunctions* image();
    static const TextFunctions* text();
    static const SoundFunctions* sound();
    // How many of the three this process has opened (a headless run opens none).
    static int opened();
};

}  // namespace engine
