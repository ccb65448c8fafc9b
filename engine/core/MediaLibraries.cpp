/*
 * Opens the image, text and sound libraries on demand, each with its own table of function
 * pointers. The three accessors share one path through load(), which counts successes. Each result
 * sits in a function-local static, so loading is tried once per library and a null is remembered
 * like a table.
 */
#include "engine/core/MediaLibraries.h"

#include <string>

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

template <typename Table, typename Fill>
const Table* load(const char* file, Fill fill) {
    const Table* table = LoadedLibrary::open<Table>(file, fill);
    // A failed open leaves the count alone, so opened() ranges from 0 to 3.
    if (table) opened_++;
    return table;
}

}  // namespace

const ImageFunctions* MediaLibraries::image() {
    static const ImageFunctions* table = load<ImageFunctions>(kImageFile, [](ImageFunctions& t, void* handle) {
        // Expands to one lookup per function, using the parameter names t and handle; the first
        // miss returns that function's name, and the empty string below means all were found.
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
