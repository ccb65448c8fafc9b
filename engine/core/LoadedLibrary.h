#pragma once
// A shared library opened when first needed instead of linked, with a table of its functions
// typed as the library declares them. Linked libraries load at every start with all they pull
// in; a run that never needs one should not pay for it.
//
//   #define MY_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct MyFunctions { MY_FUNCTIONS(CANOPY_FUNCTION_POINTER) };
//   static const MyFunctions* table = LoadedLibrary::open<MyFunctions>("libfoo.so.1",
//       [](MyFunctions& t, void* handle) { MY_FUNCTIONS(CANOPY_LOAD_FUNCTION) return std::string(); });
#include <SDL_loadso.h>

#include <string>

#include "engine/core/Log.h"

#define CANOPY_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
#ifdef __EMSCRIPTEN__
// A page loads no libraries at run time: the browser build links every one in, and the table
// takes the linked functions.
#define CANOPY_LOAD_FUNCTION(name) \
    (void)handle;                  \
    t.name = &::name;
#else
#define CANOPY_LOAD_FUNCTION(name)                                                \
    t.name = reinterpret_cast<decltype(t.name)>(SDL_LoadFunction(handle, #name)); \
    if (!t.name) return std::string(#name);
#endif

namespace engine {

class LoadedLibrary {
public:
    // Loads `file` and every function of the table (`fill` names the first one missing); on a
    // miss logs why and gives null. The library stays loaded for the life of the process: what
    // it made (textures, fonts, connections) may outlive any one user. Call once per table,
    // from a function-local static.
    template <typename Table, typename Fill>
    static const Table* open(const char* file, Fill fill) {
#ifdef __EMSCRIPTEN__
        (void)file;
        static Table linked;
        fill(linked, nullptr);
        return &linked;
#endif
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
        return &table;
    }
};

}  // namespace engine
