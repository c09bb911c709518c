#include "battlefield/Pavement.h"

#include <algorithm>

#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"
#include "troops/Troop.h"

namespace tp {

void Pavement::Awake() {
    if (!mesh) mesh = GetComponent<MeshRenderer>();
}

void Pavement::OnEnable() { scene()->GetSystem<PavementZones>().Add(this); }

void Pavement::OnDisable() {
    if (auto* zones = scene()->FindSystem<PavementZones>()) zones->Remove(this);
}

void Pavement::TroopStaying(const Troop& troop) {
    const GameManager* gm = GameManager::_instance;
    if (!gm || !mesh || !troop.player) return;
    const MaterialPtr& wanted = troop.player->IsLocalPlayer ? gm->localPlayerPavementMat : gm->BOTPavementMat;
    if (!wanted) return;
    // The slot is compared where it is: a copy of the pointer costs more than the test.
    const std::vector<MaterialPtr>& slots = mesh->sharedMaterials();
    if (slots.empty() || slots.front() != wanted) mesh->setSharedMaterial(wanted);
}

void PavementZones::Add(Pavement* p) {
    for (const Zone& z : zones_)
        if (z.tile == p) return;
    zones_.push_back({p, 0, 0, 0, 0, 0});
    rowsStale_ = true;
}

void PavementZones::Remove(Pavement* p) {
    // Erasing shifts the later zones, so the indices held in byY are wrong until the rows are
    // rebuilt; the stale flag makes the next step do that before it uses them.
    std::erase_if(zones_, [p](const Zone& z) { return z.tile == p; });
    rowsStale_ = true;
}

void PavementZones::rebuildRows() {
    rows_.clear();
    widest_ = 0;
    for (size_t i = 0; i < zones_.size(); ++i) {
        const Zone& z = zones_[i];
        widest_ = std::max(widest_, z.y1 - z.y0);
        // The x extents must match exactly for tiles to share a row; a tile with a slightly
        // different x simply starts a row of its own.
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.x0 == z.x0 && r.x1 == z.x1; });
        if (it == rows_.end()) it = rows_.insert(rows_.end(), Row{z.x0, z.x1, {}});
        it->byY.push_back(i);
    }
    for (Row& r : rows_)
        std::stable_sort(r.byY.begin(), r.byY.end(), [&](size_t a, size_t b) { return zones_[a].y0 < zones_[b].y0; });
    rowsStale_ = false;
}

void PavementZones::FixedStep() {
    if (zones_.empty()) return;
    const auto* world = scene_.FindSystem<PhysicsWorld2D>();
    if (!world) return;
    // A tile's chainVersion, with the chain above walked once for each run of tiles that
    // share a parent.
    const Transform* lastParent = nullptr;
    uint64_t parentChain = 0;
    for (Zone& z : zones_) {
        const Transform* t = z.tile->transform();
        uint64_t v = t->version();
        if (const Transform* p = t->parent()) {
            if (p != lastParent) {
                lastParent = p;
                parentChain = p->chainVersion();
            }
            v = std::max(v, parentChain);
        }
        if (v != z.placedAt) {
            const Vec3 c = t->position();
            const float hx = z.tile->zoneSize.x / 2, hy = z.tile->zoneSize.y / 2;
            z = {z.tile, v, c.x - hx, c.x + hx, c.y - hy, c.y + hy};
            rowsStale_ = true;
        }
    }
    if (rowsStale_) rebuildRows();
    // Who stands where is taken first: a callback may disable tiles or move troops,
    // and each tile still hears the bodies where they stood after the step.
    hits_.clear();
    world->ForEachDynamicBox([&](Collider2D* c, const b2AABB& b) {
        for (const Row& r : rows_) {
            if (!(b.lowerBound.x < r.x1 && r.x0 < b.upperBound.x)) continue;
            // The first tile that may reach the body's lower edge, then up the row.
            auto it = std::lower_bound(r.byY.begin(), r.byY.end(), b.lowerBound.y - widest_,
                                       [&](size_t i, float y) { return zones_[i].y0 < y; });
            for (; it != r.byY.end() && zones_[*it].y0 < b.upperBound.y; ++it)
                if (b.lowerBound.y < zones_[*it].y1) hits_.push_back({zones_[*it].tile, c});
        }
    });
    // A body's hits are listed together: its troop is looked up once for them (telling a
    // tile changes only the tile's material).
    const Collider2D* looked = nullptr;
    const Troop* troop = nullptr;
    for (const auto& [tile, c] : hits_) {
        if (!c || !tile->isActiveAndEnabled()) continue;
        if (c != looked) {
            looked = c;
            troop = c->GetComponentInParent<Troop>();
        }
        if (troop) tile->TroopStaying(*troop);
    }
}

}  // namespace tp
