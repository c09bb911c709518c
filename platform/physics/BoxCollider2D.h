#pragma once
// A rectangle collider, `size` wide and high in the object's local units.
#include "platform/physics/Collider2D.h"

namespace tp {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Sets the size; a live fixture is refitted in place (contacts go on).
    void setSize(Vec2 s);
    bool ResetAsBuilt(const Component& built) override;

protected:
    void BuildShape(b2PolygonShape& out, Vec2 scale, Vec2 pos, float angle) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace tp
