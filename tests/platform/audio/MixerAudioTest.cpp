// The window's sound output: the mixer library opens when the output is made; a
// machine without it (or with some other library under its name) plays silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/MixerAudio.h"
#include "platform/audio/Synth.h"
#include "platform/runtime/Log.h"

namespace tp {
namespace {

SoundClip Beep(std::string name, double from) {
    Synth s(0.05);
    s.Tone({.length = 0.05, .from = from});
    return s.Clip(std::move(name));
}

TEST(MixerAudioTest, WithoutAUsableLibraryTheOutputIsSilentAndSaysWhyOnce) {
    struct Case {
        const char* library;
        const char* why;  // part of the reason given
    };
    const Case cases[] = {
        {"libtidepush-no-such-mixer.so.0", "libtidepush-no-such-mixer.so.0"},
        {"libSDL2-2.0.so.0", "lacks Mix_OpenAudio"},  // loads, but is not the mixer
    };
    for (const Case& c : cases) {
        LogCapture log;
        MixerAudio a(c.library);
        EXPECT_FALSE(a.ok()) << c.library;
        EXPECT_NE(a.error().find(c.why), std::string::npos) << a.error();
        ASSERT_EQ(log.lines().size(), 1u) << c.library;
        EXPECT_TRUE(log.has("sound: off (" + a.error() + ")")) << log.lines()[0].text;

        a.Load({Beep("pop", 600)});
        a.Play("pop");
        a.PlayMusic("calm");
        a.SetHeld(true);
        a.SetMix({0.3f, 0.4f, true});
        EXPECT_EQ(a.clipCount(), 0u);
        EXPECT_EQ(a.music(), "calm");
        EXPECT_TRUE(a.held());
    }
}

TEST(MixerAudioTest, TheMixerOpensOnTheSilentDeviceAndTakesTheClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real sound card
    LogCapture log;
    MixerAudio a;
    ASSERT_TRUE(a.ok()) << a.error();
    EXPECT_TRUE(log.lines().empty());

    a.Load({Beep("pop", 600), Beep("calm", 300)});
    EXPECT_EQ(a.clipCount(), 2u);
    a.PlayMusic("calm");
    a.Play("pop");
    a.Load({Beep("calm", 200)});  // the playing music is replaced, not added
    EXPECT_EQ(a.clipCount(), 2u);
    a.SetHeld(true);
    a.SetMix({0.5f, 0.5f, true});
    a.SetHeld(false);
    EXPECT_EQ(a.music(), "calm");
}

}  // namespace
}  // namespace tp
