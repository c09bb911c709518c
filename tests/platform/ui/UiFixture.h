/*
 * Draws UI into a surface in memory and reads the pixels back, so tests can check what was really
 * painted. Element and Box build objects under the canvas, Draw paints them, and PixelAt and Count
 * then inspect the result, so a change shows in them only after another Draw. Positions are given
 * in a logical 1080 x 1920 space with y up, twice the size of the real frame, whose rows run
 * downward.
 */
#pragma once
// A scene with one screen-space canvas and an offscreen 540 x 960 frame to draw it on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tp::test {

class UiFixture : public ::testing::Test {
protected:
    static constexpr int kW = 540, kH = 960;

    UiFixture() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_RenderSetLogicalSize(renderer_, 1080, 1920);
        scene_ = std::make_unique<Scene>();
        scene_->Load();
        canvas_ = scene_->CreateObject("Canvas")->AddComponent<Canvas>();
    }
    ~UiFixture() override {
        scene_.reset();  // its textures go before the renderer
        SDL_DestroyRenderer(renderer_);
        // The renderer paints into this surface, so the surface has to outlive it.
        SDL_FreeSurface(surface_);
    }

    Scene& scene() { return *scene_; }
    UiSystem& ui() { return scene_->GetSystem<UiSystem>(); }
    Transform* root() { return canvas_->transform(); }

    /// A centred element of `size` at `pos` (offset from the parent's centre).
    RectTransform* Element(const std::string& name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
        // A null parent means the canvas itself.
        RectTransform* rt = RectTransform::Create(*scene_, name, parent ? parent : root());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    Image* Box(const std::string& name, Vec2 pos, Vec2 size, Color c, Transform* parent = nullptr) {
        auto* img = Element(name, pos, size, parent)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }

    void Draw(Color background = Color::black()) {
        SDL_SetRenderDrawColor(renderer_, Uint8(background.r * 255), Uint8(background.g * 255),
                               Uint8(background.b * 255), 255);
        SDL_RenderClear(renderer_);
        ui().Draw(renderer_);
        // SDL may queue drawing commands; presenting carries them out, so the surface is complete
        // before it is read.
        SDL_RenderPresent(renderer_);
    }

    /// The pixel at a logical point (origin bottom-left, y up).
    SDL_Color PixelAt(float lx, float ly) const {
        int x = std::clamp(int(lx * kW / 1080), 0, kW - 1);
        // Halves the coordinate and flips y: logical (740, 1260) becomes pixel (370, 330). The
        // clamp keeps points on or past the border inside the buffer.
        int y = std::clamp(int((1920 - ly) * kH / 1920), 0, kH - 1);
        // The pitch is in bytes and a pixel takes four, so dividing gives the row length in
        // pixels, including any padding.
        Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    /// Pixels inside a logical rectangle that satisfy `pred`.
    int Count(UiRect logical, const std::function<bool(SDL_Color)>& pred) const {
        int n = 0;
        int x0 = int(logical.xMin() * kW / 1080), x1 = int(logical.xMax() * kW / 1080);
        // The flip swaps the edges: the logical top, yMax, gives the first row and yMin the end
        // row, which is excluded.
        int y0 = int((1920 - logical.yMax()) * kH / 1920), y1 = int((1920 - logical.yMin()) * kH / 1920);
        // Parts of the rectangle outside the frame are skipped, so a rectangle wholly outside
        // counts 0.
        for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) {
                Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
                SDL_Color c;
                SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
                if (pred(c)) ++n;
            }
        return n;
    }
    // The threshold of 40 ignores very faint edge pixels; alpha plays no part.
    static bool NotBlack(SDL_Color c) { return c.r > 40 || c.g > 40 || c.b > 40; }

    // Owned by the scene, so it is valid only while scene_ lives.
    Canvas* canvas_ = nullptr;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Scene> scene_;
};

}  // namespace tp::test
