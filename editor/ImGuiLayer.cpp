#include "editor/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "editor/ImGuiRenderer.h"

namespace canopy::editor {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Dark panels with the leaf green of the game's buttons.
void applyStyle(float scale) {
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowRounding = 6;
    s.FrameRounding = 4;
    s.GrabRounding = 4;
    s.TabRounding = 4;
    s.WindowBorderSize = 0;
    s.FramePadding = {6, 4};
    s.ItemSpacing = {8, 5};
    ImVec4* c = s.Colors;
    const ImVec4 leaf{0.36f, 0.62f, 0.23f, 1}, leafDark{0.25f, 0.45f, 0.16f, 1}, leafLight{0.47f, 0.74f, 0.31f, 1};
    c[ImGuiCol_WindowBg] = {0.11f, 0.12f, 0.10f, 0.94f};
    c[ImGuiCol_MenuBarBg] = {0.16f, 0.17f, 0.14f, 1};
    c[ImGuiCol_Header] = leafDark;
    c[ImGuiCol_HeaderHovered] = leaf;
    c[ImGuiCol_HeaderActive] = leafLight;
    c[ImGuiCol_Button] = leafDark;
    c[ImGuiCol_ButtonHovered] = leaf;
    c[ImGuiCol_ButtonActive] = leafLight;
    c[ImGuiCol_FrameBg] = {0.22f, 0.24f, 0.20f, 1};
    c[ImGuiCol_FrameBgHovered] = {0.30f, 0.34f, 0.26f, 1};
    c[ImGuiCol_FrameBgActive] = {0.34f, 0.40f, 0.28f, 1};
    c[ImGuiCol_CheckMark] = leafLight;
    c[ImGuiCol_SliderGrab] = leaf;
    c[ImGuiCol_SliderGrabActive] = leafLight;
    c[ImGuiCol_Tab] = leafDark;
    c[ImGuiCol_TabHovered] = leaf;
    c[ImGuiCol_TabActive] = leaf;
    c[ImGuiCol_TitleBg] = {0.16f, 0.17f, 0.14f, 1};
    c[ImGuiCol_TitleBgActive] = {0.20f, 0.24f, 0.16f, 1};
    s.ScaleAllSizes(scale);
}

}  // namespace

ImGuiLayer::ImGuiLayer() = default;
ImGuiLayer::~ImGuiLayer() { close(); }

void ImGuiLayer::open(SDL_Window* window, SDL_Renderer* renderer) {
    if (window_) return;
    window_ = window;
    sdlRenderer_ = renderer;
}

// ImGui starts when the interface first shows: its fonts, cursors and context cost a game
// that never opens the map tool nothing at start.
void ImGuiLayer::start() {
    if (started_ || !window_) return;
    started_ = true;
    SDL_Window* window = window_;
    SDL_Renderer* renderer = sdlRenderer_;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panels lay themselves out; nothing to keep between runs
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    pixelsPerPoint_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    applyStyle(1.0f);
    std::error_code ec;
    ImFontConfig font;
    // Rasterised for the pixels it lands on, shown at its size in points.
    font.RasterizerMultiply = 1.1f;
    if (std::filesystem::is_regular_file(kFont, ec) &&
        io.Fonts->AddFontFromFileTTF(kFont, 15.0f * pixelsPerPoint_, &font))
        io.FontGlobalScale = 1.0f / pixelsPerPoint_;
    else
        io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    renderer_ = std::make_unique<ImGuiRenderer>(renderer);
    renderer_->makeFontTexture();
}

void ImGuiLayer::close() {
    if (!window_) return;
    if (started_) {
        renderer_.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        started_ = false;
    }
    window_ = nullptr;
    sdlRenderer_ = nullptr;
    framed_ = false;
}

bool ImGuiLayer::handleEvent(const SDL_Event& event) {
    if (!window_) return false;
    if (!started_) {
        if (!shown()) return false;
        start();
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Kept until the next frame: a tap shorter than a frame is still a press.
    if (event.type == SDL_KEYDOWN)
        keys_.push_back({static_cast<int>(event.key.keysym.scancode), static_cast<int>(event.key.keysym.mod),
                         event.key.repeat != 0});
    if (!shown()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        // A release always reaches the game too, so a press it saw never sticks.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard || io.WantTextInput;
        default:
            return false;
    }
}

void ImGuiLayer::beforeFrame() {
    framed_ = false;
    if (!window_ || !shown()) {
        keys_.clear();
        return;
    }
    start();
    ImGui_ImplSDL2_NewFrame();
    // The backend reads the desktop's pointer, which some servers report late while a button
    // is held; the window's own pointer, kept from its motion events, is always current.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    ImGuiIO& io = ImGui::GetIO();
    if (SDL_GetMouseFocus() == window_ || io.MouseDown[0] || io.MouseDown[1] || io.MouseDown[2])
        io.MousePos = ImVec2(static_cast<float>(mx), static_cast<float>(my));
    ImGui::NewFrame();
    buildInterface();
    keys_.clear();
    ImGui::Render();
    framed_ = true;
}

bool ImGuiLayer::keyPressed(int scancode, int modifiers, bool repeats) const {
    const int relevant = KMOD_CTRL | KMOD_SHIFT | KMOD_ALT;
    for (const Key& k : keys_) {
        if (k.scancode != scancode || (k.repeat && !repeats)) continue;
        int mods = k.mod & relevant;
        // Either Ctrl, Shift or Alt key counts as the one asked for.
        auto has = [&](int m) { return (mods & m) != 0; };
        if (has(KMOD_CTRL) == ((modifiers & KMOD_CTRL) != 0) && has(KMOD_SHIFT) == ((modifiers & KMOD_SHIFT) != 0) &&
            has(KMOD_ALT) == ((modifiers & KMOD_ALT) != 0))
            return true;
    }
    return false;
}

void ImGuiLayer::draw() {
    if (framed_ && renderer_) renderer_->render(*ImGui::GetDrawData());
}

}  // namespace canopy::editor
