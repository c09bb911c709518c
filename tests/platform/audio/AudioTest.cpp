// The sound output: the silent default, the mix, and the clips as WAVE images.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/Synth.h"

namespace tp {
namespace {

TEST(AudioTest, ThreadsStartSilentAndARecordingOutputHearsInOrder) {
    // Kept as a reference so that the last check can compare addresses: when the scope ends, the
    // very same output must be back.
    Audio& silent = Audio::Instance();
    {
        ScopedRecordingAudio rec;
        EXPECT_EQ(&Audio::Instance(), &*rec);
        Audio::Instance().Play("pop");
        Audio::Instance().Play("splash");
        Audio::Instance().Play("pop");
        Audio::Instance().PlayMusic("calm");
        EXPECT_EQ(rec->Played(), (std::vector<std::string>{"pop", "splash", "pop"}));
        EXPECT_EQ(rec->Count("pop"), 2);
        EXPECT_EQ(rec->music(), "calm");
    }
    EXPECT_EQ(&Audio::Instance(), &silent);
}

TEST(AudioTest, TheMixIsClampedAndMuteToggles) {
    RecordingAudio a;
    // One value above and one below the range, so both ends of the 0..1 clamp are exercised.
    a.SetMix({1.5f, -0.2f, false});
    EXPECT_FLOAT_EQ(a.mix().music, 1.0f);
    EXPECT_FLOAT_EQ(a.mix().effects, 0.0f);
    a.ToggleMute();
    EXPECT_TRUE(a.mix().muted);
    a.ToggleMute();
    EXPECT_FALSE(a.mix().muted);
}

TEST(AudioTest, AClipBecomesAWaveFileOfItsSamples) {
    Synth s(0.01, 8000);
    s.Tone({.length = 0.01, .from = 400});
    SoundClip c = s.Clip("beep");
    // 0.01 seconds at 8000 samples a second make 80 samples.
    ASSERT_EQ(c.samples.size(), 80u);
    const std::vector<uint8_t> wav = WaveFile(c);
    // A 44-byte header, then 80 samples of two bytes each: 204 bytes in all.
    ASSERT_EQ(wav.size(), 44u + 160u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // WAVE numbers are little-endian. Two of the field's four bytes are enough here, as 8000 fits
    // in 16 bits.
    EXPECT_EQ(wav[24] | wav[25] << 8, 8000);              // rate
    EXPECT_EQ(wav[40] | wav[41] << 8, 160);               // data bytes
    // Sample 10 starts 10 * 2 = 20 bytes into the data, at bytes 64 and 65.
    EXPECT_EQ(int16_t(wav[44 + 20] | wav[45 + 20] << 8), c.samples[10]);
}

}  // namespace
}  // namespace tp
