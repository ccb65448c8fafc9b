/*
 * Asks the X server directly about a window, through libX11 functions looked up at run time. Both
 * queries first pass x11Info, which yields the display and window handles and confirms the
 * function table loaded; when it fails, or the build lacks SDL's X11 driver, they return nullopt.
 */
#include "app/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "engine/core/LoadedLibrary.h"

namespace canopy {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// SDL has libX11 loaded already when it drives an X display; nothing new loads.
#define CANOPY_X11_FUNCTIONS(X) X(XInternAtom) X(XGetWindowProperty) X(XFree) X(XGetWindowAttributes)
struct X11Functions {
    CANOPY_X11_FUNCTIONS(CANOPY_FUNCTION_POINTER)
};

// The lookup runs once, on the first call, and its outcome is kept, a null table included.
const X11Functions* x11() {
    static const X11Functions* table =
        engine::LoadedLibrary::open<X11Functions>("libX11.so.6", [](X11Functions& t, void* handle) {
            CANOPY_X11_FUNCTIONS(CANOPY_LOAD_FUNCTION)
            return std::string();
        });
    return table;
}

// The X display and window behind `window`, when SDL drives it through X11.
bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && x11();
}

}  // namespace

std::optional<bool> X11Window::windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return std::nullopt;
    const X11Functions& x = *x11();
    Display* display = info.info.x11.display;
    // True means look up only: an atom no client has created comes back as None instead of being
    // made.
    Atom check = x.XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = x.XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                      &format, &count, &after, &data) == Success &&
                 data && count == 1;
    // Xlib allocated the buffer, so it is freed even when the count did not match.
    if (data) x.XFree(data);
    return found;
}

std::optional<engine::Vec2> X11Window::size(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return std::nullopt;
    XWindowAttributes a;
    if (!x11()->XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return std::nullopt;
    return engine::Vec2{static_cast<float>(a.width), static_cast<float>(a.height)};
}

#else

std::optional<bool> X11Window::windowManagerRuns(SDL_Window*) { return std::nullopt; }
std::optional<engine::Vec2> X11Window::size(SDL_Window*) { return std::nullopt; }

#endif

}  // namespace canopy
