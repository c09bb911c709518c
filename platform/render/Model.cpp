/*
 * Builds models from primitives; both factories return one centred primitive in material slot 0,
 * behind a pointer to const.
 */
#include "platform/render/Model.h"

namespace tp {

Model& Model::Add(PrimitiveKind kind, Vec3 position, Vec3 size, int material, Vec3 euler, std::string bone) {
    primitives.push_back({kind, position, euler, size, material, std::move(bone)});
    return *this;
}

ModelPtr Model::Box(Vec3 size, std::string name) {
    auto m = std::make_shared<Model>(std::move(name));
    m->Add(PrimitiveKind::Box, {}, size);
    return m;
}

ModelPtr Model::Quad(Vec2 size, std::string name) {
    auto m = std::make_shared<Model>(std::move(name));
    // The z size of 1 changes nothing visible, as quad corners lie at local z 0.
    m->Add(PrimitiveKind::Quad, {}, {size.x, size.y, 1});
    return m;
}

}  // namespace tp
