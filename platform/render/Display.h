#pragma once
// The surface every frame is drawn on: a real window or an offscreen picture.
//
// Everything draws in logical pixels of a portrait frame 1080 wide; the display
// scales that frame to the window with letterboxing (SDL's logical size), so game
// and UI code never see the window's real size. The frame is 1920 high (9:16), or
// taller when the output is (a phone of 9:19.5 gets 1080 x 2337), up to 9:20: the
// height is chosen once, when the display opens (`LogicalHeight()`); the cameras keep
// their width of view and see more above and below, and the screens anchored to the
// top and bottom go with the frame's edges. Headless displays draw into an
// SDL surface through SDL's software renderer and need no video device.
// Owned by the app (one per scene thread); reached through `Display::Current()`.
//
// A frame: `BeginFrame` (clears the bars and the frame), drawing (the scene's
// render system), then `EndFrame` (presents a window). An offscreen display makes its
// picture at the first frame drawn or read, so a headless run that draws nothing never
// opens the drawing library. Pictures of the frame
// (`SaveScreenshot`, `ReadPixel`) read the frame drawn so far while it is open, and
// after `EndFrame` the last frame: always offscreen, and in a window when
// `keepLastFrame` was asked for (reading a window back costs a copy per frame).
#include <string>
#include <unordered_map>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tp {

class Display {
public:
    static constexpr int kLogicalWidth = 1080;
    static constexpr int kLogicalHeight = 1920;         // the reference frame's height
    static constexpr int kTallestLogicalHeight = 2400;  // 9:20

    /// The frame's height for an output of `width` x `height` real pixels.
    static int FrameHeightFor(int width, int height);
    /// The logical height of the calling thread's display (the reference height when
    /// it has none: simulations draw nothing).
    static int LogicalHeight();
    int logicalHeight() const { return logicalHeight_; }

    struct Options {
        bool headless = true;
        int width = 540;    // window or offscreen size in real pixels
        int height = 960;
        bool vsync = true;
        bool keepLastFrame = false;  // windowed: copy each frame back for screenshots
        bool placed = false;         // windowed: open at x, y (if that is on a screen), else centred
        int x = 0, y = 0;
        bool fullscreen = false;     // windowed: start on the whole desktop
        /// Windowed: a size larger than the screen's usable area (a kept size from a
        /// bigger screen, or a damaged file) is scaled down to fit it, keeping its shape.
        bool fitToScreen = false;
        std::string title = "tidepush";
    };

    /// Opens the window or the offscreen surface; on failure `ok()` is false and
    /// `error()` says why (for example no display). The first display opened on a
    /// thread becomes that thread's current one.
    explicit Display(const Options& o);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return headless_ ? !openFailed_ : renderer_ != nullptr; }
    /// Whether fitToScreen made the window smaller than asked (the size asked in `asked`).
    bool fitted(int* askedWidth = nullptr, int* askedHeight = nullptr) const {
        if (askedWidth) *askedWidth = askedWidth_;
        if (askedHeight) *askedHeight = askedHeight_;
        return fitted_;
    }
    const std::string& error() const { return error_; }
    bool headless() const { return headless_; }
    /// The renderer (offscreen: made now if it was not yet); null when it cannot be made.
    SDL_Renderer* renderer() const {
        if (headless_ && !renderer_) openOffscreen();
        return renderer_;
    }
    SDL_Window* window() const { return window_; }
    /// Where a point of the logical frame (y down, as mouse events give it) lies in
    /// the window's own coordinates; the point itself without a window.
    void LogicalToWindow(float lx, float ly, int& wx, int& wy) const;
    /// Windowed: whether the window covers the desktop now.
    bool fullscreen() const;
    /// Windowed: switches between the window and the whole desktop (no mode change).
    void SetFullscreen(bool on);

    /// Clears the letterbox bars to black and the logical frame to a colour (0..1
    /// channels) at the start of drawing.
    void BeginFrame(float r, float g, float b);
    /// Shows the frame (windowed) or keeps it (offscreen).
    void EndFrame();
    /// Whether a frame was begun and not yet ended.
    bool frameOpen() const { return frameOpen_; }
    /// Writes the last drawn frame as a PNG; false with `error()` set on failure.
    bool SaveScreenshot(const std::string& path);
    /// Reads one pixel of the last frame in real-pixel coordinates (tests), as
    /// 0xRRGGBBAA; 0 outside the output or when no frame can be read.
    unsigned ReadPixel(int x, int y);
    /// Reads the pixel under a logical point (origin bottom-left, y up).
    unsigned ReadLogicalPixel(float lx, float ly);
    /// Real pixels of the output (window drawable or surface).
    int outputWidth() const;
    int outputHeight() const;
    /// Converts a window position (SDL window coordinates, origin top-left) to logical
    /// pixels with the origin at the bottom-left (letterbox aware).
    void WindowToLogical(float wx, float wy, float& lx, float& ly) const;
    /// Converts the position of an SDL mouse event to logical pixels with the origin at
    /// the bottom-left. SDL has already mapped mouse events into the logical frame
    /// (origin top-left) because the renderer has a logical size, so this only turns
    /// y over; do not pass such positions through WindowToLogical as well.
    static void MouseEventToLogical(float ex, float ey, float& lx, float& ly);
    /// Converts an SDL finger position (fractions of the logical frame, as SDL maps
    /// them for a renderer with a logical size) to logical pixels, origin bottom-left.
    static void FingerToLogical(float fx, float fy, float& lx, float& ly);
    /// Converts a logical point (origin bottom-left) to real output pixels (origin
    /// top-left), the inverse of the letterbox scaling.
    void LogicalToOutput(float lx, float ly, float& px, float& py) const;

    /// The picture at `path` as a texture of this display, loaded on first use and
    /// freed with the display; null (after one error line) when it cannot be loaded.
    SDL_Texture* Texture(const std::string& path);

    /// The display of the calling thread, or null.
    static Display* Current();
    static void SetCurrent(Display* d);

private:
    bool fitted_ = false;
    int askedWidth_ = 0, askedHeight_ = 0;
    SDL_Surface* readableFrame();  // the surface that holds the frame to read, or null
    void openOffscreen() const;    // the offscreen surface and its renderer, once
    void letterbox(float& scale, float& offX, float& offY) const;

    SDL_Window* window_ = nullptr;
    mutable SDL_Renderer* renderer_ = nullptr;
    mutable SDL_Surface* surface_ = nullptr;  // offscreen target
    int width_ = 540, height_ = 960;          // offscreen size
    mutable bool openFailed_ = false;
    SDL_Surface* lastFrame_ = nullptr;  // windowed: the logical frame read back
    int lastFrameX_ = 0, lastFrameY_ = 0;  // where that frame sat in the output
    int logicalHeight_ = kLogicalHeight;
    bool headless_ = true;
    bool keepLastFrame_ = false;
    bool frameOpen_ = false;
    bool videoInit_ = false;
    mutable std::string error_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace tp
