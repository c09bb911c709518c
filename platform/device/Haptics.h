#pragma once
// The device's haptics: four pulse kinds. Whether the player wants pulses at all
// is the game's decision, made before it gets here.
#include <string_view>

namespace tp {

enum class HapticPulse { LightImpact, MediumImpact, HeavyImpact, Success };

/// The short name of a pulse kind: "light", "medium", "heavy" or "success".
std::string_view HapticPulseName(HapticPulse pulse);

class Haptics {
public:
    virtual ~Haptics() = default;

    /// Plays one pulse of `pulse` kind now; never blocks.
    virtual void Play(HapticPulse pulse) = 0;

    void LightImpact() { Play(HapticPulse::LightImpact); }
    void MediumImpact() { Play(HapticPulse::MediumImpact); }
    void HeavyImpact() { Play(HapticPulse::HeavyImpact); }
    void Success() { Play(HapticPulse::Success); }

    /// The calling thread's haptics: the installed one, else one that only logs.
    static Haptics& Instance();
    /// Installs `haptics` for the calling thread (nullptr restores the default); the caller
    /// keeps ownership and must uninstall it before destroying it. Returns the previous one.
    static Haptics* SetInstance(Haptics* haptics);
};

}  // namespace tp
