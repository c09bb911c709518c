/*
 * Hands out shared pictures made from files, surfaces or a delayed drawing function. Loaded files
 * are found again through weak references, so the map keeps no pixels alive. A deferred picture
 * starts with a null surface, which the first surface() call fills.
 */
#include "platform/ui/Picture.h"

#include "platform/runtime/SdlLibrary.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/render/ImageFiles.h"
#include "platform/runtime/Log.h"

namespace tp {

namespace {
std::atomic<uint64_t> g_nextPictureId{1};
std::mutex g_loadedMutex;
std::map<std::string, std::weak_ptr<Picture>> g_loaded;  // pixels are shared, read-only
}

Picture::Picture(SDL_Surface* s, std::string name) : surface_(s), name_(std::move(name)), id_(g_nextPictureId++) {}

Picture::~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Picture> Picture::Load(const std::string& path) {
    // Held through the decode too, so two threads asking for one path cannot both load it.
    std::lock_guard lock(g_loadedMutex);
    if (auto it = g_loaded.find(path); it != g_loaded.end())
        if (auto p = it->second.lock()) return p;
    SDL_Surface* s = ImageFiles::Load(path);
    if (!s) {
        Log::Problem("cannot load picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    auto p = FromSurface(s, path);
    g_loaded[path] = p;
    return p;
}

std::shared_ptr<Picture> Picture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    return std::shared_ptr<Picture>(new Picture(surface, std::move(name)));
}

std::shared_ptr<Picture> Picture::Deferred(int width, int height, std::string name,
                                           std::function<std::shared_ptr<Picture>()> draw) {
    std::shared_ptr<Picture> p(new Picture(nullptr, std::move(name)));
    p->width_ = width;
    p->height_ = height;
    p->draw_ = std::move(draw);
    return p;
}

void Picture::realize() const {
    std::shared_ptr<Picture> drawn = draw_();
    // Asking through surface() makes a result that is itself deferred draw first.
    if (!drawn || !drawn->surface()) return;
    surface_ = drawn->surface_;
    // Ownership has moved here; left in place, the pointer would be freed by the other picture's
    // destructor as well.
    drawn->surface_ = nullptr;
}

// A deferred picture answers with its declared size, so measuring does not trigger the drawing.
int Picture::width() const { return draw_ ? width_ : surface_->w; }
int Picture::height() const { return draw_ ? height_ : surface_->h; }

}  // namespace tp
