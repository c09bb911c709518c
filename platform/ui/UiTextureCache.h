#pragma once
// Textures the UI made on one renderer: uploaded pictures and rendered strings.
//
// Strings are rendered white once per (content, pixel size, style) and tinted by
// vertex colour when drawn, so a colour change or a fade costs nothing. Strings
// unused for a while and uploads of pictures that are gone are dropped by
// `EndFrame`. The cache destroys its textures when it goes, so the renderer must
// outlive it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace tp {

class Picture;

class UiTextureCache {
public:
    explicit UiTextureCache(SDL_Renderer* renderer);
    ~UiTextureCache();
    UiTextureCache(const UiTextureCache&) = delete;
    UiTextureCache& operator=(const UiTextureCache&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    /// The picture's texture on this renderer (uploaded on first use), or null.
    SDL_Texture* PictureTexture(const std::shared_ptr<Picture>& picture);

    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // real pixels
    };
    /// `text` rendered white at `pixelSize` with a TTF_STYLE_* mix; empty on failure.
    TextTexture Text(std::string_view text, int pixelSize, int style);

    /// A white quarter disc of `radiusPx` real pixels, anti-aliased, filling the
    /// square toward corner `corner` (0 bottom-left, 1 top-left, 2 top-right,
    /// 3 bottom-right); null on failure.
    SDL_Texture* Corner(int radiusPx, int corner);

    /// Ages the entries; drops strings unused for `kKeepFrames` and gone pictures.
    void EndFrame();
    size_t textCount() const { return texts_.size(); }

    static constexpr int kKeepFrames = 120;
    static constexpr size_t kMaxTexts = 2000;

private:
    struct TextEntry { TextTexture tex; uint64_t lastUsed; };
    struct PictureEntry { SDL_Texture* texture; std::weak_ptr<Picture> picture; };
    void evictTexts(uint64_t olderThan);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<uint64_t, PictureEntry> pictures_;
    std::unordered_map<int, SDL_Texture*> corners_;  // radius * 4 + corner
    std::string key_;  // reused lookup key
    uint64_t frame_ = 0;
};

}  // namespace tp
