/*
 * Shaping a row switches off tiles at both ends, moves its two stands to the new ends and records
 * which lane it was cut for. Obstacle placement then reads which tiles are still active, so the
 * rows must be shaped first. It collects the candidate spots once and uses up one per obstacle,
 * alternating between the front and back of what remains. The lookups at the end report the result
 * from the tiles' active state and the record.
 */
#include "battlefield/TerrainBackground.h"

#include <string>

#include "battlefield/Obstacle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"

namespace tp {

// Tiles removed at the local end, then at the bot's end. Of 12 tiles, "S" keeps 3 to 7, "M" keeps
// 2 to 9 less the last cut, that is 2 to 8, and the widest keeps 1 to 9.
std::pair<int, int> TerrainBackground::Cuts(const std::string& size) {
    if (size == "S") return {3, 4};
    if (size == "M") return {2, 3};
    return {1, 2};
}

const std::vector<GameObject*>* TerrainBackground::Row(int index) const {
    switch (index) {
        case 0: return &Lane1_Pavements;
        case 1: return &Lane2_Pavements;
        case 2: return &Lane3_Pavements;
        default: return nullptr;
    }
}

GameObject* TerrainBackground::StandP(int index) const {
    GameObject* const stands[kRows] = {Lane1_Stand_P, Lane2_Stand_P, Lane3_Stand_P};
    return index >= 0 && index < kRows ? stands[index] : nullptr;
}

GameObject* TerrainBackground::StandB(int index) const {
    GameObject* const stands[kRows] = {Lane1_Stand_B, Lane2_Stand_B, Lane3_Stand_B};
    return index >= 0 && index < kRows ? stands[index] : nullptr;
}

void TerrainBackground::HandleLaneModels(const std::string& size, int index, int laneNo) {
    const std::vector<GameObject*>* tiles = Row(index);
    if (!tiles) return;
    const int n = int(Lane1_Pavements.size());
    const auto [h, t] = Cuts(size);
    // Every row is cut by row 1's count; a shorter row or one too short to keep a
    // tile is authored wrongly, and is left as it is rather than read past its end.
    if (int(tiles->size()) != n || n - t < h || n - t >= n) {
        Log::Error("TerrainBackground: row " + std::to_string(index + 1) + " has " + std::to_string(tiles->size()) +
                   " tiles, row 1 has " + std::to_string(n) + "; cannot cut it for \"" + size + "\"");
        return;
    }
    // Recorded only once the row has passed the check, so RowOfLane gives -1 for a lane whose row
    // was refused.
    shaped_.emplace_back(laneNo, index);
    for (int i = 0; i < n; ++i)
        if ((i < h || i >= n - t) && (*tiles)[size_t(i)]) (*tiles)[size_t(i)]->SetActive(false);

    // Index n - t is the first tile of the tail cut: with 12 tiles and "S" it is tile 8, just past
    // the last visible tile 7. The tile is inactive by now, but its position can still be read.
    const Vec3 botEnd = (*tiles)[size_t(n - t)]->transform()->position();
    if (GameObject* stand = StandB(index))
        stand->transform()->setPosition(
            {botEnd.x, botEnd.y, Lane1_Stand_B ? Lane1_Stand_B->transform()->position().z : botEnd.z});
    const Vec3 localEnd = (*tiles)[size_t(h)]->transform()->position();
    if (GameObject* stand = StandP(index))
        stand->transform()->setPosition(
            {localEnd.x, localEnd.y - 0.5f, Lane1_Stand_P ? Lane1_Stand_P->transform()->position().z : localEnd.z});
}

std::vector<TerrainBackground::Spot> TerrainBackground::CandidateSpots() const {
    std::vector<Spot> spots;
    for (int r = 0; r < kRows; ++r) {
        std::vector<Vec3> active;
        for (GameObject* tile : *Row(r))
            if (tile && tile->activeInHierarchy()) active.push_back(tile->transform()->position());
        if (active.size() < 4) continue;
        // With tiles 3 to 7 visible, the two spots are midway between tiles 4 and 5, and on tile
        // 6. The outermost visible tiles are never offered.
        spots.push_back({(active[2] + active[1]) * 0.5f, r});
        spots.push_back({active[active.size() - 2], r});
    }
    return spots;
}

void TerrainBackground::PlaceObstacle(int M_ObsCount, int L_ObsCount) {
    std::vector<Spot> spots = CandidateSpots();
    if (M_ObsCount <= 0 && L_ObsCount <= 0) return;
    int c = 1;
    while (L_ObsCount > 0 || M_ObsCount > 0) {
        // The level table is checked against the spots its rows offer; should it ask
        // for more anyway, the extra obstacles are not made.
        if (spots.empty()) {
            Log::Error("TerrainBackground: no spot left for " + std::to_string(M_ObsCount + L_ObsCount) +
                       " more obstacles");
            return;
        }
        const bool medium = M_ObsCount > 0;
        const Template& tmpl = medium ? Obstacle_M : Obstacle_L;
        (medium ? M_ObsCount : L_ObsCount)--;

        const int s = int(spots.size());
        // Each row offers two spots and each pass removes one, so a front draw (c is 1) meets an
        // even count and half is at least 1. From 6 spots the first draw takes index 0 to 2; the
        // second, from the 5 left, takes 2 to 4.
        const int half = int(float(s) * 0.5f);
        const int index = c == 1 ? Random::Range(0, half) : Random::Range(half, s);
        const Spot spot = spots[size_t(index)];
        spots.erase(spots.begin() + index);
        c = 1 - c;
        // The count and the spot are already used up here, so a missing template skips one
        // obstacle and the loop still ends.
        if (!tmpl.valid()) {
            Log::Error(std::string("TerrainBackground: no template for the ") + (medium ? "medium" : "large") +
                       " obstacle");
            continue;
        }

        GameObject* go = scene()->Instantiate(tmpl);
        Obstacle* obstacle = go->GetComponentInChildren<Obstacle>(true);
        if (!obstacle) Log::Error("TerrainBackground: obstacle template \"" + tmpl.name + "\" has no Obstacle");
        go->transform()->setPosition(
            {spot.position.x, spot.position.y, Obstacle::DepthFor(obstacle ? obstacle->myType : 0)});
        go->SetActive(true);
        if (obstacle) {
            obstacle->row = spot.row;
            obstacles_.push_back(obstacle);
        }
    }
}

std::pair<int, int> TerrainBackground::VisibleTiles(int index) const {
    const std::vector<GameObject*>* tiles = Row(index);
    std::pair<int, int> range{-1, -1};
    if (!tiles) return range;
    for (int i = 0; i < int(tiles->size()); ++i) {
        GameObject* tile = (*tiles)[size_t(i)];
        if (!tile || !tile->activeInHierarchy()) continue;
        // The first index is set once and the second moves along with each active tile, so an
        // inactive tile between them still lies inside the range.
        if (range.first < 0) range.first = i;
        range.second = i;
    }
    return range;
}

int TerrainBackground::RowOfLane(int laneNo) const {
    // If a lane number was recorded more than once, the earliest row is returned.
    for (const auto& [lane, row] : shaped_)
        if (lane == laneNo) return row;
    return -1;
}

}  // namespace tp
