#pragma once
// A pavement tile that takes the colour of the side whose troop stands on it.
//
// The tile is a zone over the tile: troops are 2D bodies, so their footprint on the
// tile is exactly what the 2D world reports. The scene's tiles are checked together
// once a physics step, after it (when a trigger zone would hear who stays), against
// the few moving bodies: a trigger body per tile would make the world test every
// troop against every tile near it, every step.
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SceneSystem.h"

namespace tp {

class MeshRenderer;
class Troop;

class Pavement : public Component {
public:
    MeshRenderer* mesh = nullptr;  ///< the tile's renderer, taken when the tile is created
    Vec2 zoneSize{1, 1};           ///< the zone's width and depth, centred on the tile

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// A troop stands on the tile: show its side's pavement material unless shown already.
    void TroopStaying(const Troop& troop);
};

/// The active tiles of a scene, checked after every physics step.
class PavementZones : public SceneSystem {
public:
    explicit PavementZones(Scene& scene) : scene_(scene) {}
    void FixedStep() override;
    int order() const override { return -10; }  // after the physics step (-20)
    void Add(Pavement* p);
    void Remove(Pavement* p);

private:
    struct Zone {
        Pavement* tile;
        uint64_t placedAt;  // the tile's transform stamp when the box was taken
        float x0, x1, y0, y1;
    };
    // Tiles that share their x extent form a row, kept in y order, so that a body
    // is tested against the few tiles under it rather than against every tile.
    struct Row {
        float x0, x1;
        std::vector<size_t> byY;  // indices into zones_
    };
    void rebuildRows();

    Scene& scene_;
    std::vector<Zone> zones_;  // in the order the tiles were enabled
    std::vector<Row> rows_;
    float widest_ = 0;  // the deepest zone, how far below a body a zone may start
    bool rowsStale_ = true;
    std::vector<std::pair<Pavement*, Collider2D*>> hits_;  // this step's, scratch
};

}  // namespace tp
