#pragma once
// What the front end asks of the accessory rewards (RewardManager fills it). A port (see
// platform/runtime/Ports.h), empty by default: no locked reward.
// (The camera and the themes sit below the front end and are called directly; the
// fades are the front end's own.)

namespace tp {

struct RewardProgressPort {
    virtual ~RewardProgressPort() = default;
    /// Whether some accessory reward is still locked.
    virtual bool HasLockedReward() { return false; }
    /// After a win: moves the next locked reward's bar one step and saves it at once
    /// (the reward screen shows it later; a game killed on the end card keeps it).
    /// False when there was no step to take.
    virtual bool TakeRewardStep() { return false; }
    /// Fills the reward screen's progress bar with the step taken (one is taken now if
    /// none was).
    virtual void UpdateRewardProgress() {}
};

}  // namespace tp
