/*
 * Builds animation clips from data and answers what a playing position means in them. LoadAsset
 * sends names with a '#' to the model loader and the rest through FromData, which may start from a
 * copy of another clip and then adds tracks and events. The clip's length grows with each key and
 * event unless the data sets it. Players work in normalised time, which TimeAt turns into seconds
 * and EventsBetween compares with the events' own times.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/assets/Values.h"
#include "engine/render/model/Model.h"

namespace {

// Removes the mark wherever it stands and tells whether there was one: "Arrow?:rotation.z" becomes
// "Arrow:rotation.z" and gives true.
bool TakeOptionalMark(std::string& text) {
    return std::erase(text, '?') > 0;
}

AnimationTrack ReadTrack(const DataNode& data) {
    std::string target = data.Key();
    const bool optional = TakeOptionalMark(target);
    const size_t colon = target.find(':');
    AnimationTrack track{.path = colon == std::string::npos ? "" : target.substr(0, colon),
                         .property = colon == std::string::npos ? target : target.substr(colon + 1),
                         .keys = Keyframes::FromData(data),
                         .optional = optional};

    const size_t length = track.property.size();
    if (length > 2 && track.property[length - 2] == '.') {
        const size_t letter = std::string_view("xyzwrgba").find(track.property.back());
        if (letter == std::string_view::npos) return track;
        // Positions and colours share the numbers 0 to 3: 'z' is at index 2, and 'g' at index 5
        // gives 5 % 4 = 1, the same as 'y'. The suffix is then cut off, so "rotation.z" leaves
        // "rotation".
        track.component = static_cast<int>(letter % 4);
        track.property.resize(length - 2);
    }
    return track;
}

AnimationEvent ReadEvent(float time, const DataNode& call) {
    const std::string& text = call.AsString();
    const size_t bracket = text.find('(');
    AnimationEvent event{.time = time, .method = text.substr(0, bracket)};
    event.optional = TakeOptionalMark(event.method);
    if (bracket != std::string::npos) {
        if (!text.ends_with(')')) call.Fail("expected Method or Method(argument)");
        // Takes what is between the brackets: in "PlaySound(ui/pop)" the bracket is at 9 of 17
        // characters, so 17 - 9 - 2 = 6 characters remain, "ui/pop". The whole text is one
        // argument, even with commas in it.
        event.arguments.push_back(DataNode(text.substr(bracket + 1, text.size() - bracket - 2)).At(call));
    }
    return event;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& name) {
    // Drops the folder and its slash, so "animation/cats/Cat#Sit" asks the model for
    // "cats/Cat#Sit".
    if (name.find('#') != std::string::npos) return Model::LoadClip(name.substr(Folder.size() + 1));
    auto clip = FromData(*Assets::ReadData(name));
    clip->m_name = name.substr(name.rfind('/') + 1);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromData(const DataNode& data) {
    data.AllowOnly({"from", "length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>("", std::vector<AnimationTrack>());
    // Copies the other clip instead of changing it, since others may share it. Its tracks, events,
    // length and looping carry over, and what follows adds to them or replaces them.
    if (const DataNode* from = data.Find("from")) {
        std::shared_ptr<AnimationClip> original;
        Values::Read(original, *from, {});
        *clip = *original;
    }
    clip->m_name = data.Key();
    for (const DataNode& track : data["tracks"].Items()) {
        clip->m_length = std::max(clip->m_length, clip->m_tracks.emplace_back(ReadTrack(track)).keys.EndTime());
    }
    for (const DataNode& calls : data["events"].Items()) {
        const float time = DataNode(calls.Key()).At(calls).AsFloat();
        // A single call written without a list is treated as a list of one.
        for (const DataNode& call : calls.IsList() ? calls.Items() : std::span(&calls, 1)) {
            clip->m_events.push_back(ReadEvent(time, call));
        }
        clip->m_length = std::max(clip->m_length, time);
    }
    // Being stable, the sort leaves events of the same time in the order they were added, those of
    // the copied clip first.
    std::ranges::stable_sort(clip->m_events, {}, &AnimationEvent::time);
    // Comes after the tracks and events so that it overrides the length they gave, even with a
    // shorter one.
    if (const DataNode* length = data.Find("length")) clip->m_length = length->AsFloat();
    if (const DataNode* loop = data.Find("loop")) clip->m_loops = loop->AsBool();
    return clip;
}

AnimationClip::AnimationClip(std::string name, std::vector<AnimationTrack> tracks)
    : m_name(std::move(name)), m_tracks(std::move(tracks)) {
    for (const AnimationTrack& track : m_tracks) m_length = std::max(m_length, track.keys.EndTime());
}

float AnimationClip::TimeAt(float normalisedTime, bool loop) const {
    // For a clip of 2 seconds, 2.25 gives 0.5 seconds when looping and 2 seconds, the end, when
    // not.
    return (loop ? Maths::Repeat(normalisedTime, 1) : Maths::Clamp01(normalisedTime)) * m_length;
}

std::vector<const AnimationEvent*> AnimationClip::EventsBetween(float from, float to, bool loop) const {
    // An event on the very last frame must still come when playing stops exactly there.
    constexpr float AlmostTheEnd = 0.9999f;
    std::multimap<float, const AnimationEvent*> passed;
    for (const AnimationEvent& event : m_events) {
        float due = m_length > 0 ? std::min(event.time / m_length, AlmostTheEnd) : 0;
        // Moves the event to its first occurrence at or after `from`: one due at 0.25 with `from`
        // at 1.5 gains ceil(1.25) = 2 and is due at 2.25. The range includes `from` but not `to`,
        // so ranges that follow on from each other do not repeat an event at their border.
        if (loop) due += std::ceil(from - due);
        // Sorting by the moved time matters across the loop's end: from 0.9 to 1.2, an event at
        // 0.95 comes before one at 0.1, which is due at 1.1.
        if (due >= from && due < to) passed.emplace(due, &event);
    }
    std::vector<const AnimationEvent*> events;
    for (const auto& [due, event] : passed) events.push_back(event);
    return events;
}
