#pragma once
// A picture for UI images: pixels in memory, independent of any renderer.
//
// Shared by every image that shows it (`std::shared_ptr`); the UI system uploads it
// once per renderer and drops the upload when the picture is gone. Pictures come
// from a file (PNG and the other formats of SDL_image) or from a surface drawn in
// code.
#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <string>

struct SDL_Surface;

namespace tp {

class Picture {
public:
    /// Loads a picture file, or shares the one already loaded from that path while
    /// it is in use; null, with an error line, when it cannot be read.
    static std::shared_ptr<Picture> Load(const std::string& path);
    /// Takes ownership of `surface` (null gives null).
    static std::shared_ptr<Picture> FromSurface(SDL_Surface* surface, std::string name);
    /// A picture of a known size whose pixels are drawn by `draw` the first time
    /// anything asks for them (from any thread, once): a picture that a run never
    /// shows (a headless simulation) is never drawn.
    static std::shared_ptr<Picture> Deferred(int width, int height, std::string name,
                                             std::function<std::shared_ptr<Picture>()> draw);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const std::string& name() const { return name_; }
    int width() const;
    int height() const;
    SDL_Surface* surface() const {
        if (draw_) std::call_once(drawn_, [this] { realize(); });
        return surface_;
    }
    /// Unique for the life of the process (never reused, unlike an address).
    uint64_t id() const { return id_; }

private:
    Picture(SDL_Surface* s, std::string name);
    void realize() const;
    mutable SDL_Surface* surface_;
    int width_ = 0, height_ = 0;  // of a deferred picture
    std::function<std::shared_ptr<Picture>()> draw_;
    mutable std::once_flag drawn_;
    std::string name_;
    uint64_t id_;
};

}  // namespace tp
