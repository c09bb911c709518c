/*
 * Fills each library's function table on first use: the accessor's static is built by Load, which
 * opens the library and has the lambda look up every listed name. This define must precede the
 * include: with the header's redirects on, `a.name` would expand into a table call and not
 * compile. The libraries are not closed again, so the pointers hold until exit.
 */
#define TP_SDL_TABLE_ITSELF
#include "platform/runtime/SdlLibrary.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace tp::sdl {
namespace {

void* Open(const char* library) {
    // Global, so that the libraries opened later (SDL2_ttf, SDL2_image, SDL2_mixer)
    // find SDL's functions in it.
    void* lib = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        std::fprintf(stderr, "tidepush: cannot open %s: %s\n", library, dlerror());
        std::exit(1);
    }
    return lib;
}

template <typename F>
void Find(void* lib, const char* library, const char* name, F& out) {
    // dlsym knows no types: F is deduced from the table member, so the signature rests on the SDL
    // header's declaration alone.
    out = reinterpret_cast<F>(dlsym(lib, name));
    if (!out) {
        std::fprintf(stderr, "tidepush: %s has no %s\n", library, name);
        std::exit(1);
    }
}

template <typename Api, typename Fill>
Api Load(const char* library, Fill fill) {
    Api api;
    void* lib = Open(library);
    fill(api, lib, library);
    return api;
}

}  // namespace

const SdlApi& Sdl() {
    static const SdlApi api = Load<SdlApi>("libSDL2-2.0.so.0", [](SdlApi& a, void* lib, const char* library) {
#define TP_SDL_FIND(name) Find(lib, library, #name, a.name);
        TP_SDL_FUNCTIONS(TP_SDL_FIND)
    });
    return api;
}

const TtfApi& Ttf() {
    static const TtfApi api = Load<TtfApi>("libSDL2_ttf-2.0.so.0", [](TtfApi& a, void* lib, const char* library) {
        Sdl();  // (its library needs SDL's)
        TP_TTF_FUNCTIONS(TP_SDL_FIND)
#undef TP_SDL_FIND
    });
    return api;
}

}  // namespace tp::sdl
#endif
