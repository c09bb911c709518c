#pragma once
// How a looping tween repeats: from the start again, back and forth, or each loop
// continuing from where the previous one ended.

namespace tp {

enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace tp
