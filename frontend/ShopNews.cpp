/*
 * Polls the reward list and turns it into a badge on the shop button and a hint on the locked
 * tiles. Start loads the seen sets from the settings text; from then on `seen_` is the working
 * copy, written back whenever it grows. Update marks sets as seen first and decides the badge
 * afterwards, so a set marked in a frame no longer counts in that same frame. Tiles are labelled
 * on the frame the shop goes from closed to open.
 */
#include "frontend/ShopNews.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/GameSettings.h"
#include "frontend/RewardInfo.h"
#include "frontend/RewardManager.h"
#include "frontend/RewardObject.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

// Reads the comma-separated ids that WriteSeen produces. The limit of three digits keeps std::stoi
// from overflowing, and ids outside 1 to 12 are dropped: "3,,x,15,7" gives 3 and 7.
std::vector<AccessoriesType> ReadSeen(const std::string& text) {
    std::vector<AccessoriesType> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        // A part that is not a set's number is left out: the badge may show once more.
        if (!part.empty() && part.size() <= 3 && std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            const int id = std::stoi(part);
            if (id > 0 && id <= 12) out.push_back(AccessoriesType(id));
        }
        // Steps over the comma. After the last part `end` is the text's size, so `at` passes it
        // and the loop ends.
        at = end + 1;
    }
    return out;
}

std::string WriteSeen(const std::vector<AccessoriesType>& seen) {
    std::string out;
    for (AccessoriesType id : seen) {
        if (!out.empty()) out += ',';
        out += std::to_string(int(id));
    }
    return out;
}

bool Contains(const std::vector<AccessoriesType>& seen, AccessoriesType id) {
    return std::find(seen.begin(), seen.end(), id) != seen.end();
}

}  // namespace

// Each locked set adds its own wins to a running sum. With one set unlocked, the next at Progress
// 0.4 and a third at 0, the own wins are 3 and 5, so the result is 0, 3, 8. A set short of full by
// less than the rounding margin still counts as one win.
std::vector<int> ShopNews::WinsNeeded(const RewardInfo& info) {
    std::vector<int> out;
    int before = 0;  // the wins the sets ahead in the list still take
    for (const RewardInfo::Reward& r : info.allRewards) {
        if (r.Unlocked || r.Progress >= 1) {
            out.push_back(0);
            continue;
        }
        // A step is a fifth of the bar (a bar of 0.2 steps may sit a rounding below one).
        const int own = std::max(1, int(std::ceil((1 - std::max(r.Progress, 0.0f)) * 5 - 1e-3f)));
        before += own;
        out.push_back(before);
    }
    return out;
}

bool ShopNews::HasUnseen(const RewardInfo& info, const std::vector<AccessoriesType>& seen) {
    return std::any_of(info.allRewards.begin(), info.allRewards.end(), [&](const RewardInfo::Reward& r) {
        return r.Unlocked && r.ID != AccessoriesType::Default && !Contains(seen, r.ID);
    });
}

void ShopNews::Start() { seen_ = ReadSeen(GameSettings::ShopSeen()); }

void ShopNews::Update() {
    const RewardManager* rewards = RewardManager::Instance;
    // Returning here also leaves `shopWasOpen_` alone, so a shop already open when the rewards
    // start still counts as just opened.
    if (!rewards || !rewards->started()) return;
    const RewardInfo& info = rewards->currentRewardInfo;
    const bool open = shop && shop->activeInHierarchy();
    if (open && !shopWasOpen_) {
        SeeAll(info, false);
        LabelTiles(info);
    } else {
        SeeAll(info, true);  // a set put on straight from the reward screen has been seen
    }
    // Stored after the comparison above; set earlier, the opening would never be noticed.
    shopWasOpen_ = open;
    if (badge) {
        const bool show = !open && HasUnseen(info, seen_);
        if (badge->activeSelf() != show) badge->SetActive(show);
    }
}

void ShopNews::SeeAll(const RewardInfo& info, bool wornOnly) {
    bool added = false;
    for (const RewardInfo::Reward& r : info.allRewards)
        if (r.Unlocked && (r.Selected || !wornOnly) && r.ID != AccessoriesType::Default && !Contains(seen_, r.ID)) {
            seen_.push_back(r.ID);
            added = true;
        }
    // Update comes here almost every frame, so the settings are written only when a set was really
    // added.
    if (added) GameSettings::SetShopSeen(WriteSeen(seen_));
}

// Uses RewardManager::Instance without a null check; Update has made that check before calling.
void ShopNews::LabelTiles(const RewardInfo& info) {
    const RewardManager* rewards = RewardManager::Instance;
    const std::vector<int> wins = WinsNeeded(info);
    for (RewardObject* tile : rewards->allRewardObject) {
        if (!tile) continue;
        Transform* hint = tile->transform()->Find("Hint");
        Text* text = hint ? hint->gameObject()->GetComponent<Text>() : nullptr;
        if (!text) continue;
        // Stays 0 for an unlocked set and for a tile whose ID is not in the list; both get an
        // empty text and a hidden hint.
        int need = 0;
        for (size_t i = 0; i < info.allRewards.size(); ++i)
            if (info.allRewards[i].ID == tile->ID) {
                need = wins[i];
                break;
            }
        std::string line;
        if (need == 1) line = oneWinText;
        else if (need > 1) {
            line = winsText;
            // Replaces the first "{}" only; a text without it is shown as it stands.
            if (const size_t at = line.find("{}"); at != std::string::npos) line.replace(at, 2, std::to_string(need));
        }
        text->text = line;
        hint->gameObject()->SetActive(need > 0);
    }
}

}  // namespace tp
