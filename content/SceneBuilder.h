#pragma once
// Builds the match world at every scene load, in the order the match relies on:
//   1. the main camera on its mount, in the menu view;
//   2. the match core (GameManager) with its authored fields and templates;
//   3. the places (ground, every theme's scenery, built inactive) and the theme
//      manager, whose variant materials join the core's asset;
//   4. the level manager with both tuning tables;
//   5. the scenery: lane tile rows with their stands, and the water;
//   6. the queue display anchors and the front-end models the core refers to;
//   7. the front end: its canvas with every screen, and its managers, then the
//      screen element animator over its loading cover.
// Objects start in creation order, so the match core's start sequence runs before
// the level manager's, which creates the local side and then the bot.
#include "platform/runtime/Scene.h"

namespace tp {

class Content;
struct Levels;

class SceneBuilder {
public:
    /// Builds the match world from `content`; call from the scene's builder.
    static void Build(Scene& scene, const Content& content);
    /// Builds from the installed content (the default folder when none is); an empty
    /// world, with an error line, when no content can be had.
    static void Build(Scene& scene);
    /// Makes `scene` build the match world at every load (from the installed content).
    static void Install(Scene& scene);
    /// The level row the next load will play, as the level manager will choose it.
    static const Levels* RowAtLoad(const Content& content);
};

}  // namespace tp
