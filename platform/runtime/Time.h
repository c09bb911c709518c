#pragma once
// The clock of the scene running on this thread.
//
// Written only by the scene's frame function; read by everyone. During the fixed
// steps `deltaTime` reads `fixedDeltaTime` and `time` the fixed-step time, as the
// physics code expects.

namespace tp {

class Time {
public:
    static float time() { return float(s_time); }
    static double timeAsDouble() { return s_time; }
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static float timeScale() { return s_timeScale; }
    /// Sets the game time scale (0 freezes game time; real time keeps running).
    static void setTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static float realtimeSinceStartup() { return float(s_realtime); }
    static double realtimeAsDouble() { return s_realtime; }
    static float timeSinceLevelLoad() { return float(s_time - s_levelLoadTime); }
    static int frameCount() { return s_frameCount; }
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    /// Whether the fixed steps are running right now.
    static bool inFixedTimeStep() { return s_inFixed; }

private:
    friend class Scene;
    friend class TimeTestAccess;
    static inline thread_local double s_time = 0;        // game time at the frame's start
    static inline thread_local double s_fixedTime = 0;   // game time of the fixed steps
    static inline thread_local double s_frameTime = 0;   // `s_time` outside the fixed steps
    static inline thread_local double s_realtime = 0;
    static inline thread_local double s_levelLoadTime = 0;
    static inline thread_local float s_deltaTime = 0;
    static inline thread_local float s_frameDelta = 0;
    static inline thread_local float s_unscaledDeltaTime = 0;
    static inline thread_local float s_fixedDeltaTime = 0.02f;
    static inline thread_local float s_timeScale = 1;
    static inline thread_local int s_frameCount = 0;
    static inline thread_local int s_targetFrameRate = 60;
    static inline thread_local bool s_inFixed = false;
};

}  // namespace tp
