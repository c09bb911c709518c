#pragma once
// The surface every frame is drawn on: a real window or an offscreen picture.
//
// Everything draws in logical pixels of a 1080 x 1920 portrait frame; the display
// scales that frame to the window with letterboxing (SDL's logical size), so game
// and UI code never see the window's real size. Headless displays draw into an
// SDL surface through SDL's software renderer and need no video device.
// Owned by the app (one per scene thread); reached through `Display::Current()`.
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace tp {

class Display {
public:
    static constexpr int kLogicalWidth = 1080;
    static constexpr int kLogicalHeight = 1920;

    struct Options {
        bool headless = true;
        int width = 540;    // window or offscreen size in real pixels
        int height = 960;
        bool vsync = true;
        std::string title = "tidepush";
    };

    /// Opens the window or the offscreen surface; on failure `ok()` is false and
    /// `error()` says why (for example no display).
    explicit Display(const Options& o);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    bool headless() const { return headless_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

    /// Clears the frame to a colour (0..1 channels) at the start of drawing.
    void BeginFrame(float r, float g, float b);
    /// Shows the frame (windowed) or keeps it (offscreen).
    void EndFrame();
    /// Writes the last drawn frame as a PNG; false with `error()` set on failure.
    bool SaveScreenshot(const std::string& path);
    /// Reads one pixel of the last frame in real-pixel coordinates (tests), as 0xRRGGBBAA.
    unsigned ReadPixel(int x, int y);
    /// Real pixels of the output (window drawable or surface).
    int outputWidth() const;
    int outputHeight() const;
    /// Converts a real-pixel window position to logical pixels (letterbox aware).
    void WindowToLogical(float wx, float wy, float& lx, float& ly) const;

    static Display* Current();
    static void SetCurrent(Display* d);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool headless_ = true;
    std::string error_;
};

}  // namespace tp
