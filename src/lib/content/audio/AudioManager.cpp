/*
 * Plays sound events and keeps the volume and mute state of the three buses. Nothing is created
 * until the banks are loaded; SetUp then runs once, prepares the long-running music and atmosphere
 * events and applies the settings stored in the profile. SetVolume and SetMute keep m_buses, the
 * audio system and the profile in step, but reach the audio system only after setup. Music and
 * atmosphere change by moving a parameter of an event, not by swapping events.
 */
#include "lib/content/audio/AudioManager.h"

#include "engine/assets/Type.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "lib/content/audio/LogID.h"
#include "lib/content/audio/StreamingAssetsAudioBankLoader.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

using Audio::PlaybackState;
using Audio::LogID::AUDIO;

namespace {

using namespace PlayerPrefKeys;

constexpr const char* Banks[] = {"master.strings.bank", "master.bank"};
constexpr std::string_view MusicParameter = "Area Transition";
constexpr std::string_view AtmosphereParameter = "AtmosTransition";

// Indexed by BusId, so the rows must stay in the order of that enum's values.
constexpr struct {
    std::string_view path, volumeKey, mutedKey;
} BusNames[] = {
    {SFX_BUS_PATH, SFX_VOLUME_KEY, SFX_MUTED_KEY},
    {MUSIC_BUS_PATH, MUSIC_VOLUME_KEY, MUSIC_MUTED_KEY},
    {ATMOSPHERE_BUS_PATH, ATMOSPHERE_VOLUME_KEY, ATMOSPHERE_MUTED_KEY},
};

AudioManager::CatmosphereTypes CatmosphereNamed(std::string_view name) {
    return ParseEnum<AudioManager::CatmosphereTypes>(name).value_or(AudioManager::CatmosphereTypes::None);
}

}  // namespace

VELMORA_TYPE(AudioManager)

void AudioManager::Describe(Type<AudioManager>& type) {
    type.Optional("musicEvent", &AudioManager::m_musicEvent).Names("sound");
    type.Optional("atmosphereEvent", &AudioManager::m_atmosphereEvent).Names("sound");
}

void AudioManager::PrefetchBanks() {
    for (const char* bank : Banks) StreamingAssetsAudioBankLoader::Prefetch(bank);
}

void AudioManager::LoadBanks() {
    for (const char* bank : Banks) StreamingAssetsAudioBankLoader::Load(bank);
    // If the banks are in already, setup happens here; otherwise Init does it once they are. Both
    // may get there, and SetUp ignores the second call.
    if (StreamingAssetsAudioBankLoader::HasBanksLoaded()) SetUp();
}

void AudioManager::PlayOneShot(std::string_view eventString, std::optional<Vec3> position,
                               std::string_view parameterName, int parameterValue, Handle<SceneObject> sourceObject,
                               float volume) {
    // The instance is dropped, so the caller has nothing to stop the sound with: the event has to
    // end by itself.
    PlayLoop(eventString, position, parameterName, parameterValue, sourceObject, volume);
}

Audio::EventInstance AudioManager::PlayLoop(std::string_view eventString, std::optional<Vec3> position,
                                            std::string_view parameterName, int parameterValue,
                                            Handle<SceneObject> sourceObject, float volume) {
    // Before setup, or when the event does not exist, the calls below act on an empty instance,
    // and that is what the caller gets back.
    const auto instance = m_isSetUp ? PrepareInstance(eventString, sourceObject) : Audio::EventInstance();
    if (position) instance.SetPosition(*position);
    // Position, parameter and volume are set before Start, so that the sound does not begin with
    // other values.
    if (!parameterName.empty()) instance.SetParameter(parameterName, static_cast<float>(parameterValue));
    instance.SetVolume(volume);
    instance.Start();
    return instance;
}

void AudioManager::StartMusic() {
    // Both tests are needed. StopMusic sets the type to None, but a ChangeMusic after it sets a
    // type without starting the event, and then only the playback state shows that a start is due.
    if (m_currentMusicType == MusicTypes::None || m_music.State() == PlaybackState::Stopped) m_music.Start();
    // The type is read back from the event's parameter, so a value of 2.0 becomes the music type
    // numbered 2. Listeners are told even if it is the same as before.
    SetMusicType(static_cast<MusicTypes>(static_cast<int>(m_music.Parameter(MusicParameter))));
}

void AudioManager::ChangeMusic(MusicTypes music) {
    // None is the type after StopMusic, so a request for None is then ignored as well.
    if (music == m_currentMusicType) {
        Log::Info(AUDIO, "Requested to changing music to: {0}, but that music type is already playing. Request ignored",
                  music);
        return;
    }
    Log::Info(AUDIO, "Changing music to: {0}", music);
    m_music.SetParameter(MusicParameter, static_cast<float>(music));
    SetMusicType(music);
}

void AudioManager::StopMusic() {
    m_music.Stop();
    SetMusicType(MusicTypes::None);
}

Event<AudioManager::MusicTypes>& AudioManager::OnMusicTypeChanged() {
    static Resettable<Event<MusicTypes>> event;
    return *event;
}

void AudioManager::StartAtmosphere() {
    // Follows the same rule as StartMusic, because SetAtmosphere also records a type without
    // starting the event. No event is raised for atmosphere changes.
    if (m_currentCatmosphereType == CatmosphereTypes::None || m_atmosphere.State() == PlaybackState::Stopped)
        m_atmosphere.Start();
    m_currentCatmosphereType =
        static_cast<CatmosphereTypes>(static_cast<int>(m_atmosphere.Parameter(AtmosphereParameter)));
}

void AudioManager::SetAtmosphere(CatmosphereTypes catmosphereType) {
    if (catmosphereType == m_currentCatmosphereType) {
        Log::Info(AUDIO,
                  "Requested to changing catmosphereType to: {0}, but that catmosphereType is already playing. Request "
                  "ignored",
                  catmosphereType);
        return;
    }
    Log::Info(AUDIO, "Changing catmosphereType to: {0}", catmosphereType);
    m_atmosphere.SetParameter(AtmosphereParameter, static_cast<float>(catmosphereType));
    m_currentCatmosphereType = catmosphereType;
}

void AudioManager::StopAtmosphere() {
    m_atmosphere.Stop();
    m_currentCatmosphereType = CatmosphereTypes::None;
}

AudioManager::CatmosphereTypes AudioManager::GetCatmosphereFromRoomID(int roomID) {
    // Room 3 looks up the enum name "Room3"; a room without an entry of its own gives None. The
    // enum's names are therefore part of the lookup and cannot be changed freely.
    return CatmosphereNamed(Format("Room{0}", roomID));
}

AudioManager::CatmosphereTypes AudioManager::GetCatmosphereFromArcID(int arcID) {
    return CatmosphereNamed(Format("MapArc{0}", arcID));
}

void AudioManager::FlushProfileValues() {
    PlayerProfile::Save();
}

// The first mute takes a snapshot of the buses and a repeated one does nothing, so the snapshot
// never picks up the temporary mutes. If only Music was muted before, unmuting brings back Sfx and
// Atmosphere and leaves Music muted. Only the mute flags are restored, so a volume changed in
// between stays.
void AudioManager::SetAudioTemporarilyMuted(bool muted) {
    if (muted && !m_previousMuteState) {
        m_previousMuteState = m_buses;
        // Not saved, so that if the game ends while muted, the profile still has the player's own
        // mute settings.
        for (const auto bus : {Sfx, Music, Atmosphere}) SetMute(bus, true, false);
    } else if (!muted && m_previousMuteState) {
        for (const auto bus : {Sfx, Music, Atmosphere}) SetMute(bus, (*m_previousMuteState)[bus].muted, true);
        m_previousMuteState.reset();
    } else if (!muted) {
        Log::Error(
            AUDIO,
            "Attempted to reset all Audio mutes states to previous, but no previous Mute state was found.Did you call "
            "SetAudioTemporarilyMuted(false) without calling SetAudioTemporarilyMuted(true) first?");
    }
}

Routine AudioManager::Init() {
    co_await WaitUntil(StreamingAssetsAudioBankLoader::HasBanksLoaded);
    SetUp();
}

void AudioManager::SetUp() {
    // Set before any work and not reset, so a setup that found no events is not tried again.
    if (m_hasStarted) return;
    m_hasStarted = true;
    // Wakes an output that the system may have handed to another app while the banks were loading.
    auto& mixer = Audio::GetMixer();
    mixer.SetSuspended(true);
    // Ends in the state the game is in, so a paused game keeps its mixer suspended.
    mixer.SetSuspended(Frame::IsPaused());

    m_music = PrepareInstance(m_musicEvent, &Object());
    m_atmosphere = PrepareInstance(m_atmosphereEvent, &Object());
    // Without its buses, which are in the same bank, the game goes on in silence.
    m_isSetUp = m_music || m_atmosphere;
    // Banks that lack the long-running events are not the game's: the player's settings stay as they are stored.
    if (!m_music || !m_atmosphere) return;
    m_atmosphere.SetPosition(Vec3(0));
    // Has to come after m_isSetUp is set, since SetVolume and SetMute skip the buses before that.
    LoadProfileValues();
}

void AudioManager::LoadProfileValues() {
    for (const auto bus : {Sfx, Music, Atmosphere}) {
        const auto key = BusNames[bus].volumeKey;
        if (PlayerProfile::HasKey(key) && !PlayerProfile::HoldsFloat(key)) {
            // A copy brings a full volume back as the whole number 1: it is read as that number and kept as a float.
            const float whole = static_cast<float>(PlayerProfile::GetInt(key));
            // The whole-number entry is removed before SetVolume writes the float under the same
            // key.
            PlayerProfile::DeleteKey(key);
            SetVolume(bus, whole);
        } else {
            SetVolume(bus, PlayerProfile::GetFloat(key, DEFAULT_VOLUME));
        }
        // The value read is written back, so a missing key is stored as 0 and any non-zero number
        // as 1.
        SetMute(bus, PlayerProfile::GetInt(BusNames[bus].mutedKey) != 0, true);
    }
}

void AudioManager::SetVolume(BusId bus, float volume) {
    // Clamps to 0 to 1: 1.4 becomes 1 and -0.2 becomes 0. The comparison is false for NaN, so that
    // gives 0 too and never reaches the profile.
    m_buses[bus].volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (m_isSetUp) Audio::SetBusVolume(BusNames[bus].path, m_buses[bus].volume);
    PlayerProfile::SetFloat(BusNames[bus].volumeKey, m_buses[bus].volume);
}

void AudioManager::SetMute(BusId bus, bool muted, bool save) {
    m_buses[bus].muted = muted;
    if (m_isSetUp) Audio::SetBusMuted(BusNames[bus].path, muted);
    if (save) PlayerProfile::SetInt(BusNames[bus].mutedKey, muted ? 1 : 0);
}

void AudioManager::SetMusicType(MusicTypes music) {
    m_currentMusicType = music;
    // The type is set before the event is raised, so a listener that asks for the current music
    // gets the new one.
    OnMusicTypeChanged().Raise(music);
}

Audio::EventInstance AudioManager::PrepareInstance(std::string_view path, Handle<SceneObject> sourceObject) const {
    const auto instance = Audio::CreateInstance(path);
    if (!instance) {
        const auto source =
            sourceObject ? Format("\nSource Object: {0}/{1}", sourceObject->GetScene().Name(), sourceObject->Path())
                         : "";
        // A missing event is logged and not fatal: the empty instance is returned, and SetUp tests
        // for it.
        Log::Error(AUDIO, "Sound event doesn't exist: {0}{1}", path, source);
    }
    return instance;
}
