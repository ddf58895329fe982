#pragma once

#include <array>

#include "engine/audio/EventInstance.h"
#include "engine/base/Event.h"
#include "lib/core/Singleton.h"

/// The game's sound: effects by event path, the music, the atmosphere, and the player's three volumes and mutes. Until
/// `LoadBanks` nothing plays, and nothing is reported missing.
class AudioManager : public Ombrel::Core::SceneSingleton<AudioManager> {
public:
    /// The values of the music's parameter "Area Transition".
    enum class MusicTypes { None = -1, Sanctuary = 0, Breeding = 2, PropSelection = 3 };
    /// The values of the atmosphere's parameter "AtmosTransition".
    enum class CatmosphereTypes { None, Room1, Room2, Room3, Conversations, MapArc1 };

    static constexpr float DEFAULT_VOLUME = 1.0f;
    static constexpr std::string_view CAT_VOICE_PARAMETER_NAME = "CatVoice";
    static constexpr int NUM_CAT_VOICES = 9;

    static void Describe(Type<AudioManager>& type);

    /// Starts reading the banks in the background.
    static void PrefetchBanks();
    /// The banks are loaded when this returns.
    void LoadBanks();

    /// An unknown path is logged as an error, with `sourceObject` to say who asked.
    void PlayOneShot(std::string_view eventString, std::optional<Vec3> position = {},
                     std::string_view parameterName = {}, int parameterValue = -1,
                     Handle<SceneObject> sourceObject = nullptr, float volume = 1.0f);
    /// The same, for a sound that the caller will stop. Empty when nothing plays.
    Audio::EventInstance PlayLoop(std::string_view eventString, std::optional<Vec3> position = {},
                                  std::string_view parameterName = {}, int parameterValue = -1,
                                  Handle<SceneObject> sourceObject = nullptr, float volume = 1.0f);
    void StopInstance(const Audio::EventInstance& instance) { instance.Stop(); }

    void StartMusic();
    void ChangeMusic(MusicTypes music);
    void StopMusic();
    static Event<MusicTypes>& OnMusicTypeChanged();
    bool IsMusicPlaying(MusicTypes music) const {
        return m_currentMusicType == music && m_music.State() == Audio::PlaybackState::Playing;
    }

    void StartAtmosphere();
    void SetAtmosphere(CatmosphereTypes catmosphereType);
    void StopAtmosphere();
    /// `None` for a room or an arc that has no atmosphere of its own.
    static CatmosphereTypes GetCatmosphereFromRoomID(int roomID);
    static CatmosphereTypes GetCatmosphereFromArcID(int arcID);

    float SFXVolume() const { return m_buses[Sfx].volume; }
    float MusicVolume() const { return m_buses[Music].volume; }
    float AtmosphereVolume() const { return m_buses[Atmosphere].volume; }
    bool SFXMuted() const { return m_buses[Sfx].muted; }
    bool MusicMuted() const { return m_buses[Music].muted; }
    bool AtmosphereMuted() const { return m_buses[Atmosphere].muted; }

    /// These write to the profile, which `FlushProfileValues` saves. A muted bus keeps its volume.
    void SetSFXVolume(float volume) { SetVolume(Sfx, volume); }
    void SetMusicVolume(float volume) { SetVolume(Music, volume); }
    void SetAtmosphereVolume(float volume) { SetVolume(Atmosphere, volume); }
    void SetSFXMuted(bool muted, bool save = true) { SetMute(Sfx, muted, save); }
    void SetMusicMuted(bool muted, bool save = true) { SetMute(Music, muted, save); }
    void SetAtmosphereMuted(bool muted, bool save = true) { SetMute(Atmosphere, muted, save); }
    void ToggleSFXMuted() { SetSFXMuted(!SFXMuted()); }
    void ToggleMusicMuted() { SetMusicMuted(!MusicMuted()); }
    void ToggleAtmosphereMuted() { SetAtmosphereMuted(!AtmosphereMuted()); }
    void FlushProfileValues();

    /// Silences everything for an advert, and afterwards puts the player's own mutes back.
    void SetAudioTemporarilyMuted(bool muted);
    bool IsAudioTemporarilyMuted() const { return m_previousMuteState.has_value(); }

protected:
    /// The music and the atmosphere play on past the manager's end: they are created once for the whole run.
    void OnFirstFrame() override { StartRoutine(Init()); }

private:
    enum BusId { Sfx, Music, Atmosphere };
    using Buses = std::array<Audio::Mixer::Bus, 3>;

    Routine Init();
    void SetUp();
    void LoadProfileValues();
    void SetVolume(BusId bus, float volume);
    void SetMute(BusId bus, bool muted, bool save);
    void SetMusicType(MusicTypes music);
    Audio::EventInstance PrepareInstance(std::string_view path, Handle<SceneObject> sourceObject) const;

    std::string m_musicEvent = "event:/Music/Main";
    std::string m_atmosphereEvent = "event:/Atmosphere/Main";

    bool m_hasStarted = false;
    bool m_isSetUp = false;
    Audio::EventInstance m_music;
    Audio::EventInstance m_atmosphere;
    MusicTypes m_currentMusicType = MusicTypes::None;
    CatmosphereTypes m_currentCatmosphereType = CatmosphereTypes::None;
    Buses m_buses;
    std::optional<Buses> m_previousMuteState;
};

VELMORA_ENUM(AudioManager::MusicTypes, None, Sanctuary, Breeding, PropSelection)
VELMORA_ENUM(AudioManager::CatmosphereTypes, None, Room1, Room2, Room3, Conversations, MapArc1)
