/*
 * Keeps opened faces in a per-thread map in front of SDL_ttf. A hit takes no lock; a miss opens
 * the face under the process-wide mutex, which also guards the font path.
 */
#include "platform/ui/FontCache.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/runtime/Log.h"

namespace tp {

namespace {
// SDL_ttf shares one FreeType library between threads: opening and closing faces
// must not overlap.
std::mutex g_ftMutex;
std::string g_fontPath = FontCache::kDefaultFontPath;

struct ThreadFonts {
    std::map<std::pair<int, int>, TTF_Font*> faces;
    bool failed = false;
    ~ThreadFonts() {
        std::lock_guard lock(g_ftMutex);
        for (auto& [key, f] : faces) TTF_CloseFont(f);
    }
};
thread_local ThreadFonts t_fonts;
}  // namespace

void FontCache::SetFontPath(std::string path) {
    std::lock_guard lock(g_ftMutex);
    g_fontPath = std::move(path);
}

std::string FontCache::fontPath() {
    std::lock_guard lock(g_ftMutex);
    return g_fontPath;
}

TTF_Font* FontCache::Get(int pixelSize, int style) {
    // Clamped before the key is built, so sizes 400 and 500 share one face.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto key = std::make_pair(pixelSize, style);
    auto it = t_fonts.faces.find(key);
    if (it != t_fonts.faces.end()) return it->second;
    // A failed open stops further attempts on this thread, which keeps the log to one line; faces
    // cached earlier are still returned above.
    if (t_fonts.failed) return nullptr;
    TTF_Font* f = nullptr;
    std::string error;
    {
        std::lock_guard lock(g_ftMutex);
        if (!TTF_WasInit() && TTF_Init() != 0) error = TTF_GetError();
        if (error.empty()) {
            f = TTF_OpenFontIndex(g_fontPath.c_str(), pixelSize, 0);
            if (!f) error = "cannot open font " + g_fontPath + ": " + TTF_GetError();
        }
    }
    if (!f) {
        t_fonts.failed = true;
        Log::Problem(error);
        return nullptr;
    }
    // The style is state of the face itself, which is why it belongs in the key.
    TTF_SetFontStyle(f, style);
    t_fonts.faces[key] = f;
    return f;
}

}  // namespace tp
