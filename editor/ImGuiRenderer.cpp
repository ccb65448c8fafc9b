/*
 * Feeds ImGui's finished triangles to SDL straight from ImGui's own buffers, with one geometry
 * call per visible draw command. The constructor and makeFontTexture need a current ImGui context,
 * and the texture must exist before text is drawn, because its pointer becomes the id that draw
 * commands carry back to render. render borrows the renderer's scale, viewport and clip for the
 * frame and puts them back at the end.
 */
#include "editor/ImGuiRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cmath>

namespace canopy::editor {

static_assert(sizeof(ImDrawIdx) == 2 || sizeof(ImDrawIdx) == 4, "SDL takes 16- or 32-bit indices");
// Vertex colours go to SDL as they lie in memory: R, G, B, A bytes on a little-endian machine.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ImGui's packed colours read as SDL_Color only little-endian");

ImGuiRenderer::ImGuiRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "canopy_sdl_renderer";
    // Lets ImGui keep 16-bit indices in lists of more than 65536 vertices; render honours it by
    // adding each command's VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

ImGuiRenderer::~ImGuiRenderer() {
    // The atlas belongs to the context, so its id can be cleared only while a context still
    // exists.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    if (font_) SDL_DestroyTexture(font_);
}

bool ImGuiRenderer::makeFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (font_) SDL_DestroyTexture(font_);
    // ImGui hands over bytes in the order R, G, B, A.
    font_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!font_) return false;
    SDL_UpdateTexture(font_, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(font_, SDL_ScaleModeLinear);
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_));
    return true;
}

void ImGuiRenderer::render(const ImDrawData& data) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0 || outW <= 0 || outH <= 0) return;
    // ImGui lays out in window points; the renderer counts pixels (more of them on high-DPI).
    const float sx = static_cast<float>(outW) / data.DisplaySize.x;
    const float sy = static_cast<float>(outH) / data.DisplaySize.y;

    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer_, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    float oldScaleX = 1, oldScaleY = 1;
    SDL_RenderGetScale(renderer_, &oldScaleX, &oldScaleY);
    // With 2560 pixels over 1280 points the scale is 2, so vertices and clip rectangles can stay
    // in points.
    SDL_RenderSetScale(renderer_, sx, sy);
    SDL_RenderSetViewport(renderer_, nullptr);

    const ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // ImDrawCallback_ResetRenderState is a marker value, not a function, and must not be
            // called.
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = std::max(cmd.ClipRect.x - origin.x, 0.0f), y0 = std::max(cmd.ClipRect.y - origin.y, 0.0f);
            const float x1 = std::min(cmd.ClipRect.z - origin.x, data.DisplaySize.x);
            const float y1 = std::min(cmd.ClipRect.w - origin.y, data.DisplaySize.y);
            if (x1 <= x0 || y1 <= y0) continue;
            // Rounds outwards so no partly covered column is lost: x from 10.4 to 20.2 starts at
            // 10 and is 11 wide.
            SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                       static_cast<int>(std::ceil(x1 - std::floor(x0))),
                       static_cast<int>(std::ceil(y1 - std::floor(y0)))};
            SDL_RenderSetClipRect(renderer_, &r);
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // Indices count from VtxOffset, so the vertices left after it are the number SDL may
            // use.
            const int count = list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x,
                                  sizeof(ImDrawVert), count, indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                                  sizeof(ImDrawIdx));
        }
    }

    // The scale goes back first, since SDL reads the viewport and clip rectangles in the current
    // scale.
    SDL_RenderSetScale(renderer_, oldScaleX, oldScaleY);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

}  // namespace canopy::editor
