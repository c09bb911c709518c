/*
 * Reads and writes picture files through two SDL2_image functions, looked up once and kept in a
 * table. Both public calls fetch that table first; when it holds no functions, they pass its
 * stored reason to SDL's error and fail.
 */
#include "platform/render/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include "platform/runtime/SdlLibrary.h"

namespace tp::ImageFiles {
namespace {

struct ImageCalls {
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
    std::string error;  // why the library is unusable
};

#ifdef __EMSCRIPTEN__
const ImageCalls& Calls() {
    static const ImageCalls linked{&::IMG_Load, &::IMG_SavePNG, {}};
    return linked;
}
#else
// Opened once per process, at the first picture file; a library that opened stays
// mapped until the program ends.
const ImageCalls& Calls() {
    // A failed opening is kept too, so later calls fail without trying again.
    static const ImageCalls opened = [] {
        constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";
        ImageCalls c;
        void* lib = SDL_LoadObject(kLibrary);
        if (!lib) {
            c.error = std::string("no image library: ") + SDL_GetError();
            return c;
        }
        c.load = reinterpret_cast<decltype(c.load)>(SDL_LoadFunction(lib, "IMG_Load"));
        c.savePng = reinterpret_cast<decltype(c.savePng)>(SDL_LoadFunction(lib, "IMG_SavePNG"));
        if (!c.load || !c.savePng) {
            // Clears both pointers when either is missing, so none is left pointing into the
            // library unloaded below.
            c = {};
            c.error = std::string(kLibrary) + " lacks IMG_Load or IMG_SavePNG";
            SDL_UnloadObject(lib);
        }
        return c;
    }();
    return opened;
}
#endif

}  // namespace

SDL_Surface* Load(const std::string& path) {
    const ImageCalls& c = Calls();
    if (!c.load) {
        // Set on every call, since SDL's own error from the opening may have been overwritten
        // since.
        SDL_SetError("%s", c.error.c_str());
        return nullptr;
    }
    return c.load(path.c_str());
}

bool SavePng(SDL_Surface* surface, const std::string& path) {
    const ImageCalls& c = Calls();
    if (!c.savePng) {
        SDL_SetError("%s", c.error.c_str());
        return false;
    }
    // IMG_SavePNG returns 0 on success.
    return c.savePng(surface, path.c_str()) == 0;
}

}  // namespace tp::ImageFiles
