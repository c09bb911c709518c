#pragma once
// What the game's screens ask of the program around the game: its pause, opened on
// one of its pages (the desktop's pause card). A port (platform/runtime/Ports.h),
// filled by the pause card while it lives; without one a press does nothing.
namespace tp {

enum class PausePage {
    Card,       ///< the card's first page (resume, settings, home)
    Settings,   ///< straight on its settings page
    HowToPlay,  ///< straight on the how-to-play card
};

struct PausePort {
    virtual ~PausePort() = default;
    /// Pauses once the frame is over, the card on `page`.
    virtual void AskPause(PausePage /*page*/) {}
};

}  // namespace tp
