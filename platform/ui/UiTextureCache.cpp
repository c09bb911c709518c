/*
 * Makes SDL textures for strings, pictures and quarter discs on first request and hands back the
 * stored one afterwards. Each kind has its own map, and the cache keeps ownership of every pointer
 * it returns. Failed attempts are stored too, as null or empty entries, so a request that cannot
 * succeed is not repeated on each draw. Text use is stamped with the frame counter that `EndFrame`
 * advances, and its sweeps compare against that stamp; corners stay until the destructor.
 */
#include "platform/ui/UiTextureCache.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>

#include "platform/ui/FontCache.h"
#include "platform/ui/Picture.h"

namespace tp {

UiTextureCache::UiTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

UiTextureCache::~UiTextureCache() {
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, e] : pictures_) SDL_DestroyTexture(e.texture);
    for (auto& [k, t] : corners_) SDL_DestroyTexture(t);
}

SDL_Texture* UiTextureCache::Corner(int radius, int corner) {
    // Clamped before the key is built, so radii 0 and 1 share one entry. With `corner` in 0 to 3,
    // radius * 4 + corner is unique.
    radius = std::clamp(radius, 1, 1024);
    int key = radius * 4 + corner;
    auto it = corners_.find(key);
    if (it != corners_.end()) return it->second;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = nullptr;
    if (s) {
        // The disc's centre is the square's inner corner; 4 x 4 samples per pixel.
        bool left = corner == 0 || corner == 1, top = corner == 1 || corner == 2;
        float r = float(radius);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < radius; ++y)
            for (int x = 0; x < radius; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        float fx = float(x) + (float(sx) + 0.5f) / 4, fy = float(y) + (float(sy) + 0.5f) / 4;
                        float dx = left ? r - fx : fx, dy = top ? r - fy : fy;
                        if (dx * dx + dy * dy <= r * r) ++inside;
                    }
                // The 0 to 16 samples inside become alpha 0 to 255: at radius 1, 13 of 16 fall
                // inside, giving 13 * 255 / 16 = 207.
                Uint32 a = Uint32(inside * 255 / 16);
                // The pitch is in bytes and may include row padding, hence the division by 4.
                // Colour stays white even at alpha 0, so linear filtering does not darken the
                // edge.
                px[y * (s->pitch / 4) + x] = (a << 24) | 0xFFFFFFu;
            }
        t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    }
    corners_[key] = t;
    return t;
}

SDL_Texture* UiTextureCache::PictureTexture(const std::shared_ptr<Picture>& picture) {
    if (!picture) return nullptr;
    auto it = pictures_.find(picture->id());
    if (it != pictures_.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, picture->surface());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // Only a weak reference is kept: the cache does not prolong the picture's life, and `EndFrame`
    // can tell when it is gone.
    pictures_[picture->id()] = {t, picture};
    return t;
}

UiTextureCache::TextTexture UiTextureCache::Text(std::string_view text, int pixelSize, int style) {
    key_.assign(text);
    // The separators keep keys apart: without this one, "A1" at size 2 and "A" at size 12 would
    // both begin "A12".
    key_.push_back('\0');
    key_.append(std::to_string(pixelSize));
    key_.push_back('/');
    key_.append(std::to_string(style));
    auto it = texts_.find(key_);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    TextTexture tex;
    if (TTF_Font* font = FontCache::Get(pixelSize, style)) {
        // A string_view need not end in a null character, which the C call below relies on.
        std::string s(text);
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255})) {
            tex.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            tex.width = surf->w;
            tex.height = surf->h;
            SDL_FreeSurface(surf);
            if (tex.texture) {
                SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // If the upload failed after rendering, this clears the width and height already set.
    if (!tex.texture) tex = {};
    // Drops every string not used in the current frame. Textures already handed out this frame
    // survive, so the map can grow past `kMaxTexts`.
    if (texts_.size() >= kMaxTexts) evictTexts(frame_);  // a flood of one-off strings
    texts_[key_] = {tex, frame_};
    return tex;
}

void UiTextureCache::evictTexts(uint64_t olderThan) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < olderThan) {
            SDL_DestroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    // The guard keeps the unsigned subtraction from wrapping. At frame 150 strings last used
    // before frame 30 go; one used at frame 30 stays until the sweep at 180.
    if (frame_ > uint64_t(kKeepFrames)) evictTexts(frame_ - kKeepFrames);
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tp
