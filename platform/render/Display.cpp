/*
 * Owns the picture a game draws into, either a window's renderer or an offscreen surface with a
 * software renderer, and maps between output pixels and a logical frame of fixed width. The
 * constructor picks the logical height from the requested shape, and letterbox() then places that
 * frame in the real output for the coordinate conversions, the clearing and the readback. Drawing
 * belongs between BeginFrame and EndFrame, because a window's pixels can be copied only while the
 * frame is open. The static conversions have no object to ask, so they use the thread's current
 * display.
 */
#include "platform/render/Display.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>
#include <cstring>
#include <cmath>

#include "platform/render/ImageFiles.h"
#include "platform/runtime/Log.h"

namespace tp {

namespace {
// The first display on a thread to open without an error claims this slot; later ones leave it
// alone unless SetCurrent is called.
thread_local Display* t_current = nullptr;

// Returns the pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF, and 0 for a null surface or a
// point outside it. The bounds check must come first, as the address is computed straight from x
// and y.
unsigned PackPixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 px = 0;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return (unsigned(r) << 24) | (unsigned(g) << 16) | (unsigned(b) << 8) | unsigned(a);
}
}  // namespace

// Scales the height to the fixed logical width: 540 x 960 gives 1080 * 960 / 540 = 1920. A square
// window would give 1080, which the clamp raises to kLogicalHeight, leaving bars at the sides. The
// tiny addition keeps a quotient that lands just under a whole number from losing a pixel to
// floor.
int Display::FrameHeightFor(int width, int height) {
    if (width <= 0 || height <= 0) return kLogicalHeight;
    const double tall = double(kLogicalWidth) * height / width;
    return std::clamp(int(std::floor(tall + 1e-6)), kLogicalHeight, kTallestLogicalHeight);
}

int Display::LogicalHeight() { return t_current ? t_current->logicalHeight_ : kLogicalHeight; }

Display::Display(const Options& o) : headless_(o.headless), keepLastFrame_(o.keepLastFrame) {
    int w = o.width > 0 ? o.width : 540;
    int h = o.height > 0 ? o.height : 960;
    // Taken from the requested size, before any shrinking to fit the screen below, so the amount
    // of world in view does not depend on the monitor.
    logicalHeight_ = FrameHeightFor(w, h);
    if (headless_) {
        width_ = w;
        height_ = h;
        if (!t_current) t_current = this;
        return;  // the picture comes with the first frame (openOffscreen)
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("no display: ") + SDL_GetError();
            return;
        }
        videoInit_ = true;
        // SDL reads this hint when a texture is created, so it must be set before Texture() makes
        // the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // A place kept from a screen that is gone (or moved) would open the window out
        // of sight: it is used only when its top-left corner lies on some screen.
        int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
        if (o.placed)
            for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
                SDL_Rect r;
                if (SDL_GetDisplayBounds(d, &r) == 0 && o.x >= r.x && o.y >= r.y && o.x < r.x + r.w && o.y < r.y + r.h) {
                    x = o.x, y = o.y;
                    break;
                }
            }
        if (o.fitToScreen) {
            // The screen it opens on: the one holding its kept place, else the first.
            int d = 0;
            if (x != int(SDL_WINDOWPOS_CENTERED))
                for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
                    if (SDL_Rect r; SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) d = i;
            SDL_Rect area;
            // One factor for both axes keeps the shape: 1080 x 1920 on a usable area of 1920 x
            // 1040 gets k = 0.5417 and opens at 585 x 1040. The size asked for is kept in
            // askedWidth_ and askedHeight_.
            if (SDL_GetDisplayUsableBounds(d, &area) == 0 && area.w > 0 && area.h > 0 && (w > area.w || h > area.h)) {
                askedWidth_ = w, askedHeight_ = h;
                const double k = std::min(double(area.w) / w, double(area.h) / h);
                // Not thinner than the game's smallest window (100 px) where the screen allows.
                w = std::clamp(int(std::lround(w * k)), std::min(100, area.w), area.w);
                h = std::clamp(int(std::lround(h * k)), std::min(100, area.h), area.h);
                fitted_ = true;
                // A window that now sticks out past the screen's edge comes back onto it.
                if (x != int(SDL_WINDOWPOS_CENTERED)) {
                    x = std::max(area.x, std::min(x, area.x + area.w - w));
                    y = std::max(area.y, std::min(y, area.y + area.h - h));
                }
            }
        }
        window_ = SDL_CreateWindow(o.title.c_str(), x, y, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window_) { error_ = std::string("window: ") + SDL_GetError(); return; }
        Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        // Falls back to software drawing where no accelerated renderer can be made.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) { error_ = std::string("renderer: ") + SDL_GetError(); return; }
    }
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, logicalHeight_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!t_current) t_current = this;
}

// Creates the headless picture once. openFailed_ is raised before the attempt and lowered only at
// the end, so any early return leaves it set and a failing setup is not tried again on later
// calls.
void Display::openOffscreen() const {
    if (renderer_ || openFailed_) return;
    openFailed_ = true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) { error_ = std::string("offscreen surface: ") + SDL_GetError(); return; }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) { error_ = std::string("software renderer: ") + SDL_GetError(); return; }
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, logicalHeight_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    openFailed_ = false;
}

bool Display::fullscreen() const {
    // The desktop flag contains the bit of exclusive fullscreen too, so the whole mask is
    // compared; a plain non-zero test would accept either mode.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Display::SetFullscreen(bool on) {
    if (window_ && on != fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Order matters: textures belong to the renderer, and the renderer draws into the surface or
// window, so each goes before what it depends on.
Display::~Display() {
    if (t_current == this) t_current = nullptr;
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    for (auto& [path, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Loads each path once. The cache owns the texture, so callers must not destroy it. A failed load
// is stored as null as well, which means one log line per bad path and no further disk access.
SDL_Texture* Display::Texture(const std::string& path) {
    if (path.empty() || !renderer()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = ImageFiles::Load(path)) {
        tex = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (!tex) Log::Problem("cannot load image: " + path + ": " + SDL_GetError());
    else SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures_.emplace(path, tex);
    return tex;
}

Display* Display::Current() { return t_current; }
void Display::SetCurrent(Display* d) { t_current = d; }

int Display::outputWidth() const {
    if (headless_) return width_;  // (the software renderer's output is its surface)
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Display::outputHeight() const {
    if (headless_) return height_;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// The same letterbox arithmetic as SDL's logical size (not integer-scaled): the
// frame fills one axis and is centred on the other at a whole-pixel offset.
void Display::letterbox(float& scale, float& offX, float& offY) const {
    // A 540 x 1000 output with a 1920-high frame gets scale 0.5 and offY (1000 - 960) / 2 = 20. An
    // output without size leaves scale at 1, so callers can still divide by it.
    const int w = outputWidth(), h = outputHeight();
    scale = 1;
    offX = offY = 0;
    if (w <= 0 || h <= 0) return;
    const float want = float(kLogicalWidth) / logicalHeight_;
    const float real = float(w) / h;
    if (std::fabs(want - real) < 0.0001f) {
        scale = float(w) / kLogicalWidth;
    } else if (want > real) {
        scale = float(w) / kLogicalWidth;
        offY = float((h - int(std::floor(logicalHeight_ * scale))) / 2);
    } else {
        scale = float(h) / logicalHeight_;
        offX = float((w - int(std::floor(kLogicalWidth * scale))) / 2);
    }
}

// Window units can be coarser than output pixels on high-density screens, so the point is scaled
// to output pixels before the bars are taken off and y is flipped. Points on a bar come out beyond
// the frame's range; nothing is clamped.
void Display::WindowToLogical(float wx, float wy, float& lx, float& ly) const {
    float px = wx, py = wy;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            px = wx * float(outputWidth()) / ww;
            py = wy * float(outputHeight()) / wh;
        }
    }
    float s, ox, oy;
    letterbox(s, ox, oy);
    lx = (px - ox) / s;
    ly = logicalHeight_ - (py - oy) / s;
}

// With a logical size set, SDL has already scaled mouse event positions and removed the bars, so
// only the y axis needs turning.
void Display::MouseEventToLogical(float ex, float ey, float& lx, float& ly) {
    lx = ex;
    ly = float(LogicalHeight()) - ey;
}

void Display::LogicalToWindow(float lx, float ly, int& wx, int& wy) const {
    wx = int(lx), wy = int(ly);
    if (!renderer_ || !window_) return;
    SDL_RenderLogicalToWindow(renderer_, lx, ly, &wx, &wy);
}

// Takes fractions of the frame counted from the top-left: (0.5, 0.25) in a 1920-high frame becomes
// (540, 1440).
void Display::FingerToLogical(float fx, float fy, float& lx, float& ly) {
    lx = fx * kLogicalWidth;
    ly = float(LogicalHeight()) * (1 - fy);
}

void Display::LogicalToOutput(float lx, float ly, float& px, float& py) const {
    float s, ox, oy;
    letterbox(s, ox, oy);
    px = ox + lx * s;
    py = oy + (logicalHeight_ - ly) * s;
}

void Display::BeginFrame(float r, float g, float b) {
    if (!renderer()) return;
    frameOpen_ = true;
    float scale, ox, oy;
    letterbox(scale, ox, oy);
    // The offsets alone would miss a single spare pixel, since 1 / 2 rounds down to 0; comparing
    // the floored frame size with the output catches it.
    const bool bars = ox > 0 || oy > 0 || std::floor(kLogicalWidth * scale) < outputWidth() ||
                      std::floor(logicalHeight_ * scale) < outputHeight();
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the whole target, bars included
    }
    auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawColor(renderer_, ch(r), ch(g), ch(b), 255);
    SDL_Rect frame{0, 0, kLogicalWidth, logicalHeight_};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // a plain fill, much faster in software
    SDL_RenderFillRect(renderer_, &frame);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Display::EndFrame() {
    if (!renderer_) return;
    if (!headless_) {
        if (keepLastFrame_) {
            // Dropped before the new copy is made, so a failed read leaves no picture instead of
            // an outdated one. The read must precede the present, after which the back buffer's
            // content is undefined.
            if (lastFrame_) { SDL_FreeSurface(lastFrame_); lastFrame_ = nullptr; }
            readableFrame();
        }
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    frameOpen_ = false;
}

// The surface stays owned by the display and must not be freed by the caller. Headless it is the
// live target, bars included; for a window it is a copy of the frame area, replaced by the next
// successful read.
SDL_Surface* Display::readableFrame() {
    if (!renderer()) return nullptr;
    if (headless_) {
        SDL_RenderFlush(renderer_);
        return surface_;
    }
    if (!frameOpen_) return lastFrame_;
    // A window's back buffer is read while the frame is still open; SDL reads the
    // logical frame's area (the viewport), not the bars.
    float s, ox, oy;
    letterbox(s, ox, oy);
    const int w = int(std::floor(kLogicalWidth * s)), h = int(std::floor(logicalHeight_ * s));
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    lastFrame_ = copy;
    // Kept with the copy so ReadPixel can turn output coordinates into positions inside it.
    lastFrameX_ = int(ox);
    lastFrameY_ = int(oy);
    return lastFrame_;
}

bool Display::SaveScreenshot(const std::string& path) {
    SDL_Surface* s = readableFrame();
    if (!s) {
        error_ = "screenshot: no frame to save";
        return false;
    }
    if (!ImageFiles::SavePng(s, path)) {
        error_ = "screenshot: cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

// Counts from the output's top-left. A result of 0 means outside or nothing to read, while a bar
// reads as opaque black, as it does on the headless surface.
unsigned Display::ReadPixel(int x, int y) {
    SDL_Surface* s = readableFrame();
    if (!s) return 0;
    if (headless_) return PackPixel(s, x, y);
    if (x < 0 || y < 0 || x >= outputWidth() || y >= outputHeight()) return 0;
    const int fx = x - lastFrameX_, fy = y - lastFrameY_;
    if (fx < 0 || fy < 0 || fx >= s->w || fy >= s->h) return 0x000000FFu;  // a bar
    return PackPixel(s, fx, fy);
}

unsigned Display::ReadLogicalPixel(float lx, float ly) {
    float px, py;
    LogicalToOutput(lx, ly, px, py);
    // Floor, not truncation, keeps -0.5 outside at -1 instead of pulling it onto pixel 0. As y is
    // flipped, a logical y of exactly 0 falls one row below the frame.
    return ReadPixel(int(std::floor(px)), int(std::floor(py)));
}

}  // namespace tp
