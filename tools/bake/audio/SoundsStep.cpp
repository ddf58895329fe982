// Synthesises assets/audio/events into the two banks that the game loads, and declares each event's path as a "sound".

#include "bake/Bake.h"
#include "bake/audio/Synthesiser.h"
#include "bake/geometry/Recipe.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/storage/PlayerPrefKeys.h"

namespace Bake::Sounds {
namespace {

using namespace PlayerPrefKeys;

// MakeBanks and BakeSounds both list this folder, so the events that are declared and the events
// that are rendered come from the same files.
constexpr auto EventsFolder = "assets/audio/events";
// Keys that describe an event as a whole and not one of its sounds. RecipesOf strips them, so a
// new key that MakeEvent reads has to be added here too, or it stays in the recipe, where
// Synthesise allows only its own keys.
constexpr std::string_view EventKeys[] = {"parameter", "fadeIn", "fadeOut", "pitchVariation",
                                          "snapshot",  "voices", "sounds"};

// BakeSounds declares this path and MakeBanks stores it in the strings bank, so the two agree only
// while both get it from here. The key `meow` gives "event:/meow".
std::string PathOf(const DataNode& event) {
    return "event:/" + event.Key();
}

// Accepts just the three buses that MakeBanks writes into the master bank, so an event or a
// snapshot can't refer to a bus that the bank lacks. `place` only tells the error where the name
// was written.
std::string BusNamed(const std::string& name, const DataNode& place) {
    const auto path = "bus:/" + name;
    if (path != SFX_BUS_PATH && path != MUSIC_BUS_PATH && path != ATMOSPHERE_BUS_PATH)
        place.Fail("there is no bus '" + name + "'");
    return path;
}

std::vector<Throat> ReadVoices(const DataNode& list) {
    std::vector<Throat> voices;
    for (const auto& voice : list.Items()) {
        voice.AllowOnly({"pitch", "size", "pace", "rasp"});
        voices.push_back({voice.Require("pitch").AsFloat(), Or(voice["size"], 1.0f), Or(voice["pace"], 1.0f),
                          Or(voice["rasp"], 0.1f)});
    }
    // Voices are known by their position in the list, which MakeEvent uses as the sound's `when`,
    // so a missing entry would shift or drop the voices after it.
    if (voices.size() != AudioManager::NUM_CAT_VOICES) list.Fail("there must be one entry for each cat voice");
    return voices;
}

/// An event lists its `sounds`, or else is one itself.
std::vector<DataNode> RecipesOf(const DataNode& event) {
    auto rest = event;
    for (const auto key : EventKeys) rest.Erase(key);
    if (!event.Find("sounds")) return {rest};
    // Beside a `sounds` list, a recipe key would belong to no sound, so nothing may be left once
    // the event's own keys are gone.
    rest.AllowOnly({});
    return {event["sounds"].Items().begin(), event["sounds"].Items().end()};
}

Audio::EventDescription MakeEvent(const DataNode& event, std::string bus, const DataNode& instruments,
                                  const std::vector<Throat>& voices) {
    // A voiced event is chosen by the cat voice parameter unless it names a `parameter` of its
    // own, which replaces that one below. An unvoiced event without one keeps an empty name.
    const bool isVoiced = Or(event["voices"], false);
    Audio::EventDescription made{std::move(bus), isVoiced ? std::string(AudioManager::CAT_VOICE_PARAMETER_NAME) : "",
                                 Or(event["fadeIn"], 0.0f), Or(event["fadeOut"], 0.15f),
                                 Or(event["pitchVariation"], 0.0f)};
    if (const auto* parameter = event.Find("parameter")) made.parameter = parameter->AsString();
    for (const auto& factor : event["snapshot"].Items())
        made.snapshot[BusNamed(factor.Key(), factor)] = factor.AsFloat();

    for (const auto& recipe : RecipesOf(event)) {
        // A voiced recipe is rendered once for each voice, and an unvoiced one once with the
        // default Throat. Two voiced recipes and three voices would make six sounds.
        for (int voice = 0; voice < (isVoiced ? std::ssize(voices) : 1); ++voice) {
            auto& sound =
                made.sounds.emplace_back(Synthesise(recipe, instruments, isVoiced ? voices[voice] : Throat()));
            // Without a `when`, the sound answers to the index of its voice: the third voice's
            // rendering gets 2, and an unvoiced sound gets 0.
            sound.when = recipe.Find("when") ? recipe["when"].AsInt() : voice;
        }
    }
    return made;
}

void MakeBanks(const Context& context, JobFiles& files) {
    const auto instruments = context.ReadYaml("assets/audio/instruments.yaml");
    const auto voices = ReadVoices(context.ReadYaml("assets/audio/voices.yaml"));

    Audio::SoundBank strings;
    Audio::SoundBank master{
        .buses = {std::string(SFX_BUS_PATH), std::string(MUSIC_BUS_PATH), std::string(ATMOSPHERE_BUS_PATH)}};
    for (const auto& source : context.Sources(EventsFolder, ".yaml")) {
        const auto file = context.ReadYaml(source);
        file.AllowOnly({"bus", "events"});
        const auto bus = BusNamed(file.Require("bus").AsString(), file["bus"]);
        for (const auto& event : file.Require("events").Items()) {
            // Ids count up from 0 across all files. The strings bank maps a path to its id and the
            // master bank maps that id to the event, so the two banks fit together only when they
            // come from the same run.
            const auto id = static_cast<uint32_t>(master.events.size());
            // `emplace` leaves an existing entry alone and returns false in `second`, which is how
            // a path used twice is noticed, even across files.
            if (!strings.eventIds.emplace(PathOf(event), id).second) event.Fail("another file has this event too");
            master.events[id] = std::make_shared<Audio::EventDescription>(MakeEvent(event, bus, instruments, voices));
        }
    }
    files["master.strings.bank"] = strings.Encode();
    files["master.bank"] = master.Encode();
}

// Declares the paths at once and leaves the slow rendering to the job. The job holds `context` by
// reference, so the context must outlive it.
void BakeSounds(Context& context) {
    const auto sources = context.Sources(EventsFolder, ".yaml");
    if (sources.empty()) return;
    for (const auto& source : sources) {
        const auto file = context.ReadYaml(source);
        for (const auto& event : file.Require("events").Items()) context.Declare("sound", PathOf(event));
    }
    context.Job("sound banks",
                {"assets/audio", "tools/bake/audio", "src/engine/audio/SoundBank.cpp", "src/engine/async/Curve.cpp",
                 "src/engine/base/Random.cpp", "tools/bake/geometry/Recipe.h"},
                [&context](JobFiles& files) { MakeBanks(context, files); });
}

const Step s_step(Phase::Generate, "sounds", BakeSounds);

}  // namespace
}  // namespace Bake::Sounds
