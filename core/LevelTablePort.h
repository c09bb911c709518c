#pragma once
// What the pure data asks of the match above it: the level table in force. A port
// (see platform/runtime/Ports.h): a null default, filled while its owner lives.

namespace tp {

struct LevelData;

/// The level manager's table in force, for the upgrade levels (filled by
/// LevelManager_Game). Without it every size is at level 1.
struct LevelTablePort {
    virtual ~LevelTablePort() = default;
    virtual const LevelData* TableInForce() const { return nullptr; }
};

}  // namespace tp
