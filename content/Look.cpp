#include "content/Look.h"

#include "content/FieldLayout.h"

namespace tp {

// Model space of flat pieces: local XY is the ground, -z is up.

ModelPtr Look::Tile() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Tile");
        const float w = FieldLayout::kLaneWidth, l = FieldLayout::kTileSpacing;
        model->Add(PrimitiveKind::Box, {0, 0, 0.09f}, {w, l - 0.02f, 0.18f}, 1);
        model->Add(PrimitiveKind::Box, {0, 0, -0.01f}, {w - 0.16f, l - 0.16f, 0.04f}, 0);
        return model;
    }();
    return m;
}

ModelPtr Look::Platform() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Platform");
        model->Add(PrimitiveKind::Box, {0, 0, 0.1f}, {FieldLayout::kLaneWidth + 0.1f, 1.4f, 0.2f}, 0);
        return model;
    }();
    return m;
}

ModelPtr Look::Bridge() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Bridge");
        model->Add(PrimitiveKind::Box, {0, 0, 0.12f}, {FieldLayout::kLaneWidth * 0.55f, FieldLayout::kBridgeLength, 0.16f}, 0);
        return model;
    }();
    return m;
}

ModelPtr Look::Stand() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Stand");
        model->Add(PrimitiveKind::Box, {0, 0, -0.15f}, {FieldLayout::kLaneWidth + 0.3f, 0.5f, 0.6f}, 0);
        return model;
    }();
    return m;
}

ModelPtr Look::TroopBody(int size) {
    static const ModelPtr models[3] = {
        [] {
            auto m = std::make_shared<Model>("TroopBody_S");
            m->Add(PrimitiveKind::Capsule, {0, 0, -0.45f}, {0.45f, 0.7f, 0.45f}, 0, {90, 0, 0});
            m->Add(PrimitiveKind::Sphere, {0, 0, -1.0f}, {0.4f, 0.4f, 0.4f}, 1);
            return ModelPtr(m);
        }(),
        [] {
            auto m = std::make_shared<Model>("TroopBody_M");
            m->Add(PrimitiveKind::Capsule, {0, 0, -0.55f}, {0.56f, 0.9f, 0.56f}, 0, {90, 0, 0});
            m->Add(PrimitiveKind::Sphere, {0, 0, -1.25f}, {0.48f, 0.48f, 0.48f}, 1);
            return ModelPtr(m);
        }(),
        [] {
            auto m = std::make_shared<Model>("TroopBody_L");
            m->Add(PrimitiveKind::Capsule, {0, 0, -0.7f}, {0.72f, 1.15f, 0.72f}, 0, {90, 0, 0});
            m->Add(PrimitiveKind::Sphere, {0, 0, -1.6f}, {0.6f, 0.6f, 0.6f}, 1);
            return ModelPtr(m);
        }(),
    };
    return models[size < 0 ? 0 : size > 2 ? 2 : size];
}

}  // namespace tp
