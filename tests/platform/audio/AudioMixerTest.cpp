/*
 * Checks how 16-bit clips are mixed into interleaved stereo, how WAV bytes are read, and how
 * sources in a scene drive a mixer. Play returns a voice id, Mix writes the number of frames asked
 * for and moves the voices on, and IsPlaying tells whether a voice is still there. The mixer tests
 * call Mix themselves, so positions can be worked out exactly without a sound device. The source
 * test attaches a mixer first and then counts its voices.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace sf {
namespace {

// Makes a mono clip whose frames can be told apart: frame 0 is -10000, frame 1 is -9903, and so on
// in steps of 97 until the value wraps at frame 207. A mix that is one frame off therefore misses
// the tests' tolerance of 1.
std::shared_ptr<AudioClip> Ramp(size_t frames, int rate = 48000) {
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(static_cast<int>(i * 97 % 20000) - 10000);
    return std::make_shared<AudioClip>(std::move(samples), 1, rate);
}

struct VolumeCase {
    float voice;
    float master;
    float expectedGain;
};

class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, OutputIsTheClipScaledByVoiceAndMasterVolume) {
    const VolumeCase c = GetParam();
    AudioMixer mixer(48000);
    // The volume is given as a function that refers to the local c, so c must live as long as the
    // mixer may call it.
    mixer.SetMasterVolume([&] { return c.master; });
    auto clip = Ramp(256);
    mixer.Play(clip, {c.voice, 1.0f, false});
    // Two samples for each frame, left and right.
    std::vector<int16_t> out(256 * 2);
    mixer.Mix(out.data(), 256);
    for (size_t i = 0; i < 256; ++i) {
        const float expected = static_cast<float>(clip->samples()[i]) * c.expectedGain;
        // The tolerance of 1 allows for rounding to whole samples.
        ASSERT_NEAR(out[i * 2], expected, 1.0f) << "frame " << i;
        ASSERT_EQ(out[i * 2], out[i * 2 + 1]) << "mono plays on both channels";
    }
}

// The gain is voice times master, as in 0.5 * 0.5 = 0.25. The last row asks for a voice volume of
// 2 and expects 1: louder than full is held at full.
INSTANTIATE_TEST_SUITE_P(Volumes, MixerVolume,
                         ::testing::Values(VolumeCase{1.0f, 1.0f, 1.0f}, VolumeCase{0.5f, 1.0f, 0.5f},
                                           VolumeCase{1.0f, 0.5f, 0.5f}, VolumeCase{1.0f, 0.0f, 0.0f},
                                           VolumeCase{0.5f, 0.5f, 0.25f}, VolumeCase{2.0f, 1.0f, 1.0f}));

TEST(AudioMixer, FinishedVoicesAreDroppedAndLoopsWrap) {
    AudioMixer mixer(48000);
    auto clip = Ramp(100);
    auto once = mixer.Play(clip, {1.0f, 1.0f, false});
    auto looped = mixer.Play(clip, {1.0f, 1.0f, true});
    std::vector<int16_t> out(300 * 2);
    // 300 frames are three rounds of the loop, while the one-shot ends after the first 100.
    mixer.Mix(out.data(), 300);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    // After the one-shot ended only the loop sounds: frame 150 is the clip's frame 50.
    EXPECT_NEAR(out[150 * 2], clip->samples()[50], 1.0f);
}

TEST(AudioMixer, LoudVoicesClipInsteadOfWrapping) {
    AudioMixer mixer(48000);
    auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(64, 30000), 1, 48000);
    mixer.Play(clip, {1.0f, 1.0f, false});
    mixer.Play(clip, {1.0f, 1.0f, false});
    std::vector<int16_t> out(64 * 2);
    mixer.Mix(out.data(), 64);
    // The two voices add up to 60000. Stored in 16 bits without a limit that would wrap to -5536,
    // heard as a loud crack.
    EXPECT_EQ(out[10], 32767);
}

TEST(AudioMixer, DoublePitchPlaysTwiceAsFast) {
    AudioMixer mixer(48000);
    auto clip = Ramp(200);
    auto id = mixer.Play(clip, {1.0f, 2.0f, false});
    std::vector<int16_t> out(100 * 2);
    // At pitch 2 each output frame moves two clip frames, so frame 30 holds clip frame 60. These
    // 60 frames use up 120 of the 200.
    mixer.Mix(out.data(), 60);
    EXPECT_NEAR(out[30 * 2], clip->samples()[60], 1.0f);
    // 41 more frames take the position from 120 to 202, past the end, and the voice is dropped.
    mixer.Mix(out.data(), 41);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioClip, WavRoundTripAndErrorsNameTheFile) {
    std::vector<uint8_t> wav = {'R', 'I', 'F',  'F',  0, 0, 0, 0, 'W', 'A',  'V',  'E',  'f',
                                'm', 't', ' ',  16,   0, 0, 0, 1, 0,   2,    0,    0x44, 0xAC,
                                0,   0,   0x10, 0xB1, 2, 0, 4, 0, 16,  0,    'd',  'a',  't',
                                'a', 8,   0,    0,    0, 1, 0, 2, 0,   0xFF, 0xFF, 0xFE, 0xFF};
    auto clip = AudioClip::FromWavBytes(wav, "beep.wav");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    ASSERT_EQ(clip->frameCount(), 2u);
    // Sample takes the frame, then the channel. Negative values show that the bytes are read as
    // signed.
    EXPECT_EQ(clip->Sample(1, 0), -1);
    EXPECT_EQ(clip->Sample(1, 1), -2);

    std::vector<uint8_t> eightBit = wav;
    // The bits-per-sample field of the header; the reader takes 16-bit samples and refuses 8.
    eightBit[34] = 8;
    try {
        AudioClip::FromWavBytes(eightBit, "beep.wav");
        FAIL() << "8-bit accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("beep.wav"), std::string::npos);
    }
    // Two stereo frames are eight bytes, so cutting six leaves the data shorter than its header
    // says.
    std::vector<uint8_t> truncated(wav.begin(), wav.end() - 6);
    EXPECT_THROW(AudioClip::FromWavBytes(truncated, "cut.wav"), std::runtime_error);
    EXPECT_THROW(AudioClip::FromWavBytes({'n', 'o'}, "x.wav"), std::runtime_error);
}

class AudioSourceTest : public test::EngineTest {};

TEST_F(AudioSourceTest, SourcesPlayIntoTheAttachedMixerAndStopWithTheirObject) {
    AudioMixer mixer(48000);
    // Must come before Play, so that the voices start in this mixer.
    mixer.Attach();
    SceneObject& object = Make("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip::Tone(440.0f, 1.0f, 0.5f, 48000);
    source.volume = 0.5f;
    source.Play();
    source.PlayOneShot(AudioClip::Tone(880.0f, 1.0f, 0.5f, 48000));
    // One voice for the source's clip and one for the one-shot, which does not replace it.
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_TRUE(source.isPlaying());
    source.pitch = 1.5f;
    Tick();
    // Deactivating stops both voices at once, the one-shot included, with no Tick in between.
    object.SetActive(false);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace sf
