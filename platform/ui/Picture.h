#pragma once
// A picture for UI images: pixels in memory, independent of any renderer.
//
// Shared by every image that shows it (`std::shared_ptr`); the UI system uploads it
// once per renderer and drops the upload when the picture is gone. Pictures come
// from a file (PNG and the other formats of SDL_image) or from a surface drawn in
// code.
#include <cstdint>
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
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const std::string& name() const { return name_; }
    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    /// Unique for the life of the process (never reused, unlike an address).
    uint64_t id() const { return id_; }

private:
    Picture(SDL_Surface* s, std::string name);
    SDL_Surface* surface_;
    std::string name_;
    uint64_t id_;
};

}  // namespace tp
