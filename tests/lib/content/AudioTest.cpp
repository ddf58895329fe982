/*
 * Checks the game's audio from event calls down to mixed samples. The fixture writes two small
 * sound banks to a temporary folder, starts an audio manager on them and listens by running the
 * global mixer for a chosen time, so an expected level is a plain product of sound, event and bus
 * volumes. Mixing moves the sounds on, so the order and length of the listening calls matter. The
 * last tests do without the manager: they cover bank streams, a device that mixes on its own
 * thread, and the game's own samples.
 */
#include <cmath>

#include "device/StreamingAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDevice.h"
#include "engine/scene/Frame.h"
#include "lib/content/audio/AnimatorSoundBridge.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/content/audio/StreamingAssetsAudioBankLoader.h"
#include "lib/storage/PlayerProfile.h"
#include "support/EngineTest.h"

namespace {

using Audio::SampleRate;
namespace Loader = StreamingAssetsAudioBankLoader;

/// Its banks hold steady levels instead of sounds, so that the mix tells what is playing.
class Sound : public EngineTest {
protected:
    // The banks must be on disk before Launch loads them. The strings bank maps paths to ids, and
    // the master bank holds the events under the same ids.
    Sound() {
        // One second of a single channel. A level of 0.25 becomes 8192 of 32768, which a float
        // holds exactly, so tests can compare with EXPECT_EQ. The level must stay below 1, as
        // 32768 does not fit in an int16_t.
        const auto steady = [](int when, float level, bool loops) {
            return Audio::Sound{when, loops, 1, std::vector(SampleRate, static_cast<int16_t>(level * 32768))};
        };
        // A sound's first number is the parameter value that selects it: Meow gives 0.5 at 0 and
        // 0.25 at 3. The atmosphere has nothing at 0, so it starts silent. Fanfare is silent
        // itself but halves the music bus while it plays.
        const std::pair<std::string, Audio::EventDescription> events[] = {
            {"Music/Main",
             {"bus:/Music", "Area Transition", 0.5f, 0.5f, 0, {}, {steady(0, 0.25f, true), steady(2, 0.5f, true)}}},
            {"Atmosphere/Main", {"bus:/Atmosphere", "AtmosTransition", 0, 0, 0, {}, {steady(2, 0.125f, true)}}},
            {"Meow", {"bus:/SFX", "CatVoice", 0, 0, 0, {}, {steady(0, 0.5f, false), steady(3, 0.25f, false)}}},
            {"Fanfare", {"bus:/SFX", "", 0, 0, 0, {{"bus:/Music", 0.5f}}, {steady(0, 0, false)}}},
        };
        Audio::SoundBank strings, master{.buses = {"bus:/SFX", "bus:/Music", "bus:/Atmosphere"}};
        for (const auto& [path, event] : events) {
            const auto id = strings.eventIds["event:/" + path] = master.events.size();
            master.events[id] = std::make_shared<Audio::EventDescription>(event);
        }
        Files::Write(m_banks / "master.strings.bank", strings.Encode());
        Files::Write(m_banks / "master.bank", master.Encode());
        Device::StreamingAssets::SetFolder(m_banks.GetPath());
    }

    // The fields are the component's settings as a YAML map. Profile values that the manager is to
    // read have to be set before this call.
    AudioManager& Launch(std::string_view fields = "{}") {
        const auto manager =
            Build(fmt::format("{{name: Audio, components: [AudioManager: {}]}}", fields))->GetComponent<AudioManager>();
        manager->LoadBanks();
        return *manager;
    }

    /// The left and right levels after that long.
    static Vec2 Hear(float seconds = 0.05f) {
        // Two floats make a frame, left then right. The mixer moves on by the whole length and
        // only the last frame is returned. The time must cover at least one frame, or the indices
        // below would leave the vector.
        std::vector<float> mix(2 * static_cast<int>(seconds * SampleRate));
        Audio::GetMixer().Mix(mix);
        return {mix[mix.size() - 2], mix.back()};
    }

    const Files::TemporaryFolder m_banks;
};

TEST_F(Sound, VolumesScaleAndAMutedBusIsSilent) {
    PlayerProfile::SetFloat("SFXVolume", 1.7f);
    auto& audio = Launch();
    EXPECT_EQ(PlayerProfile::GetFloat("SFXVolume"), 1.0f);
    audio.PlayOneShot("event:/Meow", {}, {}, -1, nullptr, 0.5f);
    EXPECT_EQ(Hear(), Vec2(0.25f));
    audio.ToggleSFXMuted();
    // A volume set under mute is kept but not heard. Unmuting then gives 0.5 * 0.5 * 0.5 = 0.125
    // from the same Meow, which lasts a second.
    audio.SetSFXVolume(0.5f);
    EXPECT_EQ(Hear(), Vec2(0));
    audio.ToggleSFXMuted();
    EXPECT_EQ(Hear(), Vec2(0.125f));
}

TEST_F(Sound, AVolumeRestoredAsAWholeNumberIsReadAsThatNumberAndKeptAsAFloat) {
    PlayerProfile::SetInt("SFXVolume", 1);
    PlayerProfile::SetInt("MusicVolume", 0);
    PlayerProfile::SetInt("SFXMuted", 1);
    auto& audio = Launch();
    EXPECT_TRUE(audio.SFXMuted());
    EXPECT_EQ(audio.SFXVolume(), 1.0f);
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    EXPECT_TRUE(PlayerProfile::HoldsFloat("SFXVolume"));
    EXPECT_TRUE(PlayerProfile::HoldsFloat("MusicVolume"));
    audio.SetSFXVolume(0.5f);
    EXPECT_EQ(PlayerProfile::GetFloat("SFXVolume"), 0.5f);
}

TEST_F(Sound, TheMusicCrossfadesWithItsParameterDucksAndFadesOut) {
    auto& audio = Launch();
    audio.StartMusic();
    EXPECT_EQ(Hear(1.5f).x, 0.25f);
    audio.ChangeMusic(AudioManager::MusicTypes::Breeding);
    // Half way through the 0.5 second crossfade from 0.25 to 0.5, hence 0.375.
    EXPECT_NEAR(Hear(0.25f).x, 0.375f, 0.01f);
    EXPECT_EQ(Hear(1).x, 0.5f);

    // Fanfare lasts a second and takes the music from 0.5 to 0.25. After 0.5 + 0.6 = 1.1 seconds
    // it has ended and the music is back.
    audio.PlayOneShot("event:/Fanfare");
    EXPECT_EQ(Hear(0.5f).x, 0.25f);
    EXPECT_EQ(Hear(0.6f).x, 0.5f);

    // A music that is fading out is let finish, and starts again only once it has.
    audio.StopMusic();
    audio.ChangeMusic(AudioManager::MusicTypes::Breeding);
    audio.StartMusic();
    // Half of the 0.5 second fade is over. Had StartMusic restarted the music, it would not be
    // silent 0.3 seconds later.
    EXPECT_NEAR(Hear(0.25f).x, 0.25f, 0.01f);
    EXPECT_EQ(Hear(0.3f).x, 0);
    audio.StartMusic();
    EXPECT_EQ(Hear(1).x, 0.5f);

    // It outlives the manager.
    audio.Object().DestroyImmediate();
    RunFrames(1);
    EXPECT_EQ(Hear().x, 0.5f);
}

TEST_F(Sound, BanksWithoutTheMusicLeaveThePlayersSettingsUnread) {
    PlayerProfile::SetFloat("SFXVolume", 0.5f);
    auto& audio = Launch("{musicEvent: event:/Music/Gone}");
    EXPECT_EQ(Logged("event doesn't exist: event:/Music/Gone\nSource Object: "), 1);
    EXPECT_EQ(audio.SFXVolume(), 1.0f);
    audio.PlayOneShot("event:/Meow");
    EXPECT_EQ(Hear().x, 0.5f);
    // Logged counts over the whole test, so this shows that later frames do not report the event
    // again.
    RunFrames(2);
    EXPECT_EQ(Logged("event doesn't exist"), 1);
}

TEST_F(Sound, TheAtmosphereFollowsTheRoomAndPausesWithTheApp) {
    auto& audio = Launch();
    audio.StartAtmosphere();
    EXPECT_EQ(Hear().x, 0);
    audio.SetAtmosphere(AudioManager::GetCatmosphereFromRoomID(2));
    EXPECT_EQ(Hear().x, 0.125f);
    Frame::SetPaused(true);
    EXPECT_EQ(Hear().x, 0);
    EXPECT_EQ(AudioManager::GetCatmosphereFromRoomID(7), AudioManager::CatmosphereTypes::None);
}

TEST_F(Sound, AnAdvertsMuteLeavesThePlayersOwnMutesAsTheyWere) {
    auto& audio = Launch();
    audio.SetSFXMuted(true);
    audio.StartMusic();
    // The second mute must not save the already muted state as the player's own, or the unmute
    // below would leave the music silent.
    for (int twice = 0; twice < 2; ++twice) audio.SetAudioTemporarilyMuted(true);
    EXPECT_EQ(Hear(1).x, 0);
    EXPECT_EQ(PlayerProfile::GetInt("MusicMuted", -1), 0);

    for (int twice = 0; twice < 2; ++twice) audio.SetAudioTemporarilyMuted(false);
    audio.PlayOneShot("event:/Meow");
    // This is the music alone: with the effects audible, Meow would add its 0.5.
    EXPECT_EQ(Hear().x, 0.25f);
    EXPECT_EQ(PlayerProfile::GetInt("SFXMuted"), 1);
    EXPECT_EQ(Logged("no previous Mute state"), 1);
}

TEST_F(Sound, AnimationEventsPlayFromTheirObjectsSideAndEndWithoutADevice) {
    Launch();
    const auto bridge = Build("{name: Cat, position: [5, 0, 0]}")->AddComponent<AnimatorSoundBridge>();
    // After the path come '~' and name=value pairs split by colons. The later CatVoice wins, so 3
    // selects the 0.25 sound, and a Size that is no number does not stop it from playing.
    bridge->PlaySoundWithParameter("event:/Meow~CatVoice=0:CatVoice=3:Size=big");
    const auto levels = Hear();
    EXPECT_EQ(levels.y, 0.25f);
    EXPECT_LT(levels.x, 0.1f);
    // Nothing calls Mix here, so the passing frames alone must bring the sound to its end.
    RunSeconds(1);
    EXPECT_EQ(Audio::GetMixer().PlayingCount(), 0);

    bridge->PlaySound("event:/Bark");
    EXPECT_EQ(Logged("event doesn't exist: event:/Bark\nSource Object: "), 1);
}

TEST_F(Sound, ABankThatIsMissingOrCutShortIsReportedAndTheGameGoesOnSilently) {
    remove(m_banks / "master.strings.bank");
    resize_file(m_banks / "master.bank", 5000);
    auto& audio = Launch();
    EXPECT_EQ(Logged("was not loaded"), 2);
    EXPECT_FALSE(Loader::HasBanksLoaded());
    audio.SetMusicVolume(0.5f);
    audio.StartMusic();
    EXPECT_EQ(Hear().x, 0);
}

TEST_F(Sound, ABankKeepsEightClosedStreamsRewound) {
    Loader::AudioBankDataStream file("master.bank");
    std::vector<std::unique_ptr<Audio::IBankFile::Stream>> streams(9);
    uint32_t size = 0, read = 0;
    char bytes[4] = {};
    for (auto& stream : streams) file.Open(size, stream);
    // One byte is left, so a read of three succeeds with a count of 1.
    file.Seek(*streams[0], size - 1);
    EXPECT_EQ(file.Read(*streams[0], bytes, 3, read), Audio::FileResult::Ok);
    EXPECT_EQ(read, 1u);
    // The stream that was read to its end is closed first, so it is among the eight kept. The
    // ninth is reported.
    for (auto& stream : streams) file.Close(std::move(stream));
    EXPECT_EQ(Logged("Pool size too small?"), 1);

    file.Open(size, streams[0]);
    file.Read(*streams[0], bytes, 3, read);
    // The fourth byte of the array is still 0 and ends the string.
    EXPECT_STREQ(bytes, "VEL");
}

TEST(SoundDevice, DrainsTheMixerFromItsOwnThread) {
    // Selects OpenAL Soft's null output, so no sound hardware is needed. It must be set before the
    // device is opened.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const auto mixer = std::make_shared<Audio::Mixer>();
    const Audio::Sound blip{.samples = std::vector<int16_t>(SampleRate / 8, 1000)};
    const Audio::EventInstance instance(
        mixer, std::make_shared<Audio::EventDescription>(Audio::EventDescription{.sounds = {blip}}));
    instance.Start();
    // Only the device's thread mixes from here on. The loop below has no time limit and would
    // never end without it.
    const auto device = Audio::SoundDevice::Open(mixer);
    ASSERT_TRUE(device);
    while (instance.State() != Audio::PlaybackState::Stopped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

using GameSounds = EngineTest;

TEST_F(GameSounds, NeitherClipNorClickAndTheMusicIsLong) {
    Loader::AudioBankDataStream stringsFile("master.strings.bank"), masterFile("master.bank");
    const auto master = Audio::SoundBank::Read(masterFile);
    for (const auto& [path, id] : Audio::SoundBank::Read(stringsFile).eventIds) {
        for (const auto& sound : master.events.at(id)->sounds) {
            const auto* samples = sound.samples.data();
            int peak = 0, steepest = 0;
            // Only the first channel is looked at. The scan starts at the second frame, because
            // the steepness needs a frame before it.
            for (std::size_t i = sound.channels, count = sound.samples.size(); i < count; i += sound.channels) {
                peak = std::max(peak, std::abs(samples[i]));
                if (i < 1000) steepest = std::max(steepest, std::abs(samples[i] - samples[i - sound.channels]));
            }
            // 20'000 of 32'767 is about 0.61 of full scale.
            EXPECT_LT(peak, 20'000) << path;
            // A loop's seam is no steeper than what follows it, and any other sound starts and ends at rest.
            const int last = samples[sound.samples.size() - sound.channels];
            EXPECT_LE(sound.loops ? std::abs(samples[0] - last) : std::abs(samples[0]) + std::abs(last),
                      sound.loops ? steepest : 100)
                << path;
            if (path == "event:/Music/Main") EXPECT_GE(sound.Frames(), 45 * SampleRate);
        }
    }
}

}  // namespace
