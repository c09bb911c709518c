#pragma once
// The lane scenery: three rows of pavement tiles from the local end (tile 0) to the
// bot's end, a stand at each end of every row, and the level's obstacles.
//
// The bot side's start sequence shapes one row per bot lane (HandleLaneModels: a
// narrow lane shows fewer tiles and its stands move to the ends of what is left),
// then scatters the level's obstacles over the visible rows (PlaceObstacle). Both
// happen once per match. The tiles and stands are children of this object and live
// as long as the match world; obstacles are created at the root of the scene.
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tp {

class Obstacle;

class TerrainBackground : public Component {
public:
    static constexpr int kRows = 3;

    // ---- authored fields, in declaration order ---------------------------------------
    /// Tiles of rows 1, 2 and 3, from the local end (index 0) to the bot's end. The
    /// rows have the same number of tiles; row 1's count is used for all three.
    std::vector<GameObject*> Lane1_Pavements, Lane2_Pavements, Lane3_Pavements;
    GameObject* Lane1_Stand_P = nullptr;  ///< stand at the local end (P) and the bot's end (B) of each row
    GameObject* Lane1_Stand_B = nullptr;
    GameObject* Lane2_Stand_P = nullptr;
    GameObject* Lane2_Stand_B = nullptr;
    GameObject* Lane3_Stand_P = nullptr;
    GameObject* Lane3_Stand_B = nullptr;
    Template Obstacle_M;  ///< the medium and the large obstacle
    Template Obstacle_L;

    /// One place an obstacle may stand, on scenery row `row`.
    struct Spot {
        Vec3 position;
        int row = 0;
    };

    /// Head and tail cut of a row for a width class ("S", "M", anything else as "L").
    static std::pair<int, int> Cuts(const std::string& size);

    /// Shapes row `index` (0..2) for width `size`: tiles before the head cut and in the
    /// tail cut go off, the bot's stand moves onto the first removed tile at the bot's
    /// end (at row 1's bot-stand depth), the local stand to 0.5 below the first visible
    /// tile (at row 1's local-stand depth). `laneNo` is carried for the record only;
    /// an `index` outside 0..2 does nothing.
    void HandleLaneModels(const std::string& size, int index, int laneNo);

    /// Creates `M_ObsCount` medium and then `L_ObsCount` large obstacles, each on a
    /// spot drawn from the front and back half of the remaining spots in turn.
    void PlaceObstacle(int M_ObsCount, int L_ObsCount);

    /// The spots the visible rows offer, in row order: for every row with at least
    /// four tiles active, the midpoint of its visible tiles 1 and 2, then its
    /// second-to-last visible tile.
    std::vector<Spot> CandidateSpots() const;

    /// Tiles of row `index` (0..2); null outside.
    const std::vector<GameObject*>* Row(int index) const;
    /// First and last tile of a row that are active in the hierarchy; {-1, -1} when none.
    std::pair<int, int> VisibleTiles(int index) const;
    /// The row a bot lane's width was given to (by its laneNo), or -1.
    int RowOfLane(int laneNo) const;

    /// The obstacles placed this match, in placing order.
    const std::vector<Obstacle*>& Obstacles() const { return obstacles_; }

private:
    GameObject* StandP(int index) const;
    GameObject* StandB(int index) const;

    std::vector<Obstacle*> obstacles_;
    std::vector<std::pair<int, int>> shaped_;  // (laneNo, row) per HandleLaneModels call
};

}  // namespace tp
