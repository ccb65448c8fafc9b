#include "engine/core/MediaLibraries.h"

#include <SDL_loadso.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

#if defined(_WIN32)
constexpr const char* kImageFile = "SDL2_image.dll";
constexpr const char* kTextFile = "SDL2_ttf.dll";
constexpr const char* kSoundFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kImageFile = "libSDL2_image-2.0.0.dylib";
constexpr const char* kTextFile = "libSDL2_ttf-2.0.0.dylib";
constexpr const char* kSoundFile = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kImageFile = "libSDL2_image-2.0.so.0";
constexpr const char* kTextFile = "libSDL2_ttf-2.0.so.0";
constexpr const char* kSoundFile = "libSDL2_mixer-2.0.so.0";
#endif

int opened_ = 0;

// Loads `file` and every function of `table`; on a miss logs why and gives null. The library
// stays loaded for the life of the process (its textures, fonts and chunks may outlive any
// one user).
template <typename Table, typename Fill>
const Table* load(const char* file, Fill fill) {
    void* handle = SDL_LoadObject(file);
    if (!handle) {
        Log::error(std::string("cannot load ") + file + ": " + SDL_GetError());
        return nullptr;
    }
    static Table table;
    std::string missing = fill(table, handle);
    if (!missing.empty()) {
        Log::error(std::string(file) + " has no " + missing);
        SDL_UnloadObject(handle);
        return nullptr;
    }
    opened_++;
    return &table;
}

#define CANOPY_LOAD_FUNCTION(name)                                                \
    t.name = reinterpret_cast<decltype(t.name)>(SDL_LoadFunction(handle, #name)); \
    if (!t.name) return std::string(#name);

}  // namespace

const ImageFunctions* MediaLibraries::image() {
    static const ImageFunctions* table = load<ImageFunctions>(kImageFile, [](ImageFunctions& t, void* handle) {
        CANOPY_IMAGE_FUNCTIONS(CANOPY_LOAD_FUNCTION)
        return std::string();
    });
    return table;
}

const TextFunctions* MediaLibraries::text() {
    static const TextFunctions* table = load<TextFunctions>(kTextFile, [](TextFunctions& t, void* handle) {
        CANOPY_TEXT_FUNCTIONS(CANOPY_LOAD_FUNCTION)
        return std::string();
    });
    return table;
}

const SoundFunctions* MediaLibraries::sound() {
    static const SoundFunctions* table = load<SoundFunctions>(kSoundFile, [](SoundFunctions& t, void* handle) {
        CANOPY_SOUND_FUNCTIONS(CANOPY_LOAD_FUNCTION)
        return std::string();
    });
    return table;
}

int MediaLibraries::opened() { return opened_; }

}  // namespace engine
