/*
 * Builds the battlefield's tiles, platforms, stands and obstacles from boxes and spheres, giving
 * each piece a centre, a full size, a material slot and, where it is tilted, angles. Each builder
 * fills a function-local static on its first call and returns that same pointer afterwards, so
 * initialisation is thread-safe and callers share one instance. The models carry slot numbers
 * instead of colours, so materials must be supplied in the slot order used here.
 */
#include "content/Look.h"

#include "content/FieldLayout.h"

namespace tp {

// Model space of flat pieces: local XY is the ground, -z is up.

ModelPtr Look::Tile() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Tile");
        const float w = FieldLayout::kLaneWidth, l = FieldLayout::kTileSpacing;
        // With -z up, a centre of 0.09 and a thickness of 0.18 put the top at z = 0, the pivot's
        // height. The 0.02 taken off the length leaves a thin gap between tiles set kTileSpacing
        // apart.
        model->Add(PrimitiveKind::Box, {0, 0, 0.09f}, {w, l - 0.02f, 0.18f}, 1);
        // Spans z -0.03 to 0.01, so it stands 0.03 proud of the rim and sinks 0.01 into it; the
        // two top faces never coincide and flicker.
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
        // The top lies at z = 0.04, slightly below the pivot, whereas Platform's top is level with
        // its own.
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

ModelPtr Look::StandLocal() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("StandLocal");
        // Half a post's 0.22 width is taken off, which sets the outer faces flush with the ends of
        // the step.
        const float w = FieldLayout::kLaneWidth + 0.3f, post = w * 0.5f - 0.11f;
        model->Add(PrimitiveKind::Box, {0, -0.42f, 0.05f}, {w, 0.74f, 0.2f}, 1);
        model->Add(PrimitiveKind::Box, {0, -0.42f, -0.06f}, {w - 0.14f, 0.6f, 0.04f}, 0);
        for (float x : {-post, post}) {
            model->Add(PrimitiveKind::Box, {x, -0.42f, -0.45f}, {0.22f, 0.22f, 0.9f}, 0);
            // The cap's radius is 0.15, so its underside reaches z -0.83 and overlaps the post,
            // which ends at -0.9, leaving no gap.
            model->Add(PrimitiveKind::Sphere, {x, -0.42f, -0.98f}, {0.3f, 0.3f, 0.3f}, 2);
        }
        return model;
    }();
    return m;
}

ModelPtr Look::StandBot() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("StandBot");
        const float w = FieldLayout::kLaneWidth + 0.3f, post = w * 0.5f - 0.11f;
        model->Add(PrimitiveKind::Box, {0, -0.15f, 0.05f}, {w, 0.8f, 0.2f}, 1);
        model->Add(PrimitiveKind::Box, {0, -0.15f, -0.06f}, {w - 0.14f, 0.66f, 0.04f}, 0);
        // The rail's back face, at y 0.18 + 0.07 = 0.25, is flush with the step's back edge, and
        // its ends run into the posts.
        model->Add(PrimitiveKind::Box, {0, 0.18f, -0.2f}, {w - 0.2f, 0.14f, 0.32f}, 0);
        for (float x : {-post, post}) {
            model->Add(PrimitiveKind::Box, {x, 0.1f, -0.45f}, {0.22f, 0.22f, 0.9f}, 0);
            model->Add(PrimitiveKind::Sphere, {x, 0.1f, -0.98f}, {0.3f, 0.3f, 0.3f}, 2);
        }
        return model;
    }();
    return m;
}

ModelPtr Look::Crate() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Crate");
        const float w = 1.8f, d = 0.6f, h = 0.8f;
        model->Add(PrimitiveKind::Box, {0, 0, 0}, {w, d, h}, 0);
        // The frame: top rails, corner posts and a brace across the face the camera sees.
        for (float y : {-d * 0.5f + 0.05f, d * 0.5f - 0.05f})
            model->Add(PrimitiveKind::Box, {0, y, -h * 0.5f - 0.01f}, {w + 0.02f, 0.12f, 0.04f}, 1);
        for (float x : {-w * 0.5f + 0.06f, w * 0.5f - 0.06f}) {
            model->Add(PrimitiveKind::Box, {x, 0, -h * 0.5f - 0.01f}, {0.14f, d + 0.02f, 0.04f}, 1);
            model->Add(PrimitiveKind::Box, {x, -d * 0.5f - 0.01f, 0}, {0.14f, 0.04f, h + 0.02f}, 1);
        }
        model->Add(PrimitiveKind::Box, {0, -d * 0.5f - 0.01f, -h * 0.5f + 0.06f}, {w + 0.02f, 0.04f, 0.12f}, 1);
        // 24 degrees is close to the diagonal of the 1.8 by 0.8 face. The extra 0.01 forward keeps
        // the brace's face just in front of the corner posts where they cross.
        model->Add(PrimitiveKind::Box, {0, -d * 0.5f - 0.02f, 0}, {1.75f, 0.03f, 0.11f}, 1, {0, 24, 0});
        return model;
    }();
    return m;
}

ModelPtr Look::Barrier() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Barrier");
        const float w = 1.9f;
        model->Add(PrimitiveKind::Box, {0, 0, 0.6f}, {w, 0.9f, 0.6f}, 0);
        // Reaches down to z 0.31, while the lower tier starts at 0.3, so the tiers overlap
        // slightly instead of leaving a seam.
        model->Add(PrimitiveKind::Box, {0, 0, 0.0f}, {w - 0.1f, 0.62f, 0.62f}, 0);
        // A warning band across the upper tier's front, with dark chevrons on it.
        model->Add(PrimitiveKind::Box, {0, -0.32f, -0.02f}, {w - 0.1f, 0.03f, 0.3f}, 1);
        for (int i = 0; i < 5; ++i)
            model->Add(PrimitiveKind::Box, {-0.72f + 0.36f * float(i), -0.34f, -0.02f}, {0.1f, 0.03f, 0.34f}, 2,
                       {0, 35, 0});
        return model;
    }();
    return m;
}

ModelPtr Look::Board() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Board");
        model->Add(PrimitiveKind::Box, {0, 0, 0}, {0.55f, 0.16f, 0.1f}, 0);
        return model;
    }();
    return m;
}

ModelPtr Look::Chunk() {
    static const ModelPtr m = [] {
        auto model = std::make_shared<Model>("Chunk");
        model->Add(PrimitiveKind::Box, {0, 0, 0}, {0.36f, 0.3f, 0.28f}, 0, {12, 20, 8});
        return model;
    }();
    return m;
}

}  // namespace tp
