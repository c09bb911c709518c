#pragma once
// The battlefield's geometry, in world units. Lanes run along +y from the local
// end (low y) to the bot's end; the walkway surface lies at z = -1.5 and the water
// below it (+z is down into the water).
//
// Authored lane order is left, right, centre: a one-lane level plays on the third
// lane, so that lane sits in the middle, and two lanes sit either side of it.
namespace tp {

struct FieldLayout {
    static constexpr int kLanes = 3;
    static constexpr float kLaneX[kLanes] = {-2.4f, 2.4f, 0.0f};
    /// Lane ids count the lanes as the player sees them, from the left (the tutorial
    /// hand's moves "Hand_1" .. "Hand_3" are named by them; the first level's one lane,
    /// in the centre, is "Hand_2").
    static constexpr int kLaneId[kLanes] = {0, 2, 1};
    static constexpr float kLaneWidth = 2.0f;

    static constexpr float kSurfaceZ = -1.5f;
    static constexpr float kWaterZ = -1.0f;

    // Tile rows: tile i of a row is centred at (i - kCentreTile) * kTileSpacing, so the
    // tiles each width keeps (S 3..7, M 2..8, L 1..9 of 12) sit around the middle.
    static constexpr int kTilesPerRow = 12;
    static constexpr int kCentreTile = 5;
    static constexpr float kTileSpacing = 1.1f;
    static constexpr float TileY(int i) { return float(i - kCentreTile) * kTileSpacing; }

    // Start lines per width: the outer edge of the tiles that width keeps.
    static constexpr float kStartS = 2.75f;
    static constexpr float kStartM = 3.85f;
    static constexpr float kStartL = 4.95f;

    // The local lane platforms (drop points) and the bridges up to the tiles.
    static constexpr float kPlatformY = -5.88f;
    // A bridge runs from the platform up to the start of the shortest lane; longer
    // lanes cover it with their tiles.
    static constexpr float kBridgeLength = 2.8f;
    static constexpr float kBridgeY = kPlatformY + 0.6f + kBridgeLength * 0.5f;
    // The local queue row's authored place; the narrow-lane layout lifts it by 2.75.
    static constexpr float kPlayerQueueY = -10.6f;
};

}  // namespace tp
