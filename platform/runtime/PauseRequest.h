#pragma once
// A pause asked for from inside the game (its pause button): the program around the
// frame loop takes it after the frame and clears it. Per thread, like the scene.
namespace tp {

struct PauseRequest {
    static inline thread_local bool pending = false;
    /// With `pending`: open the card on its settings page.
    static inline thread_local bool settingsPage = false;
    /// With `pending`: open the card on its how-to-play card.
    static inline thread_local bool howToPlay = false;
};

}  // namespace tp
