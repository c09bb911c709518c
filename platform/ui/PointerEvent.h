#pragma once
// One pointer event in the logical frame (1080 x 1920, origin bottom-left, y up).
namespace tp {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    float x = 0;
    float y = 0;
};

}  // namespace tp
