/*
 * Turns the animation recipe into glTF clip files and the YAML controllers that play them, all
 * gathered in one map from path to content. Each recipe entry becomes a CatMotion, which a
 * CatClipSet stores and hands back as clip text, and that text is pasted into the controller
 * templates. Clips used by several controllers live in one shared set, while personalities,
 * furniture, portraits and the reveal fill sets of their own. Build fixes the order: the shared
 * layers and clips come first because later templates contain their text, and the shared set is
 * written last.
 */
#include "bake/cats/CatControllers.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "bake/cats/CatClipSet.h"
#include "bake/cats/PoseLibrary.h"
#include "bake/geometry/Recipe.h"

namespace Bake {
namespace {

// The length of a clip whose recipe gives no `seconds`, whether or not it is an idle.
constexpr float IDLE_SECONDS = 8;

// Doubled braces come out of fmt as single ones; single braces are slots to fill. Blank leads to
// the state whose number equals idle_variation, NewCat goes through Arrive to the first idle, and
// Reset jumps straight to the numbered state from anywhere.
constexpr const char* IDLE_CONTROLLER = R"(
parameters: {{idle_variation: Int, idle_offset: Float, Reset: Trigger, NewCat: Trigger, isPersian: Bool, isMaincoon: Bool, isSiamese: Bool}}
states:
  Blank: {{clip: {blank}, transitions: [{entries}]}}
  Arrive: {{clip: {arrive}, transitions: {{to: {first}, duration: 0.4}}}}
{states}
anyState: [{{to: Arrive, when: NewCat}}, {resets}]
{layers})";

// A parent in the nursery starts from "default" and settles into the breeding idle of its number. It has a
// controller of its own, so that the sanctuary's controllers keep the parameters that stored photos hold.
constexpr const char* BREEDING_CONTROLLER = R"(
parameters: {{breedingidle_variation: Int, idle_offset: Float, isPersian: Bool, isMaincoon: Bool, isSiamese: Bool}}
states:
  default: {{clip: {blank}, transitions: [{entries}]}}
{states}
{layers})";

constexpr const char* DANGLE_CONTROLLER = R"(
parameters: {{PlaceCat: Trigger}}
states:
  Dangle: {{clip: {dangle}, transitions: {{to: Drop, when: PlaceCat, duration: 0.15}}}}
  Drop: {{clip: {drop}, transitions: {{to: Sit, duration: 0.2}}}}
  Sit: {{clip: {sit}}}
{layers})";

// The slots go by position here: the neck's clip first, then the eyes'. The finished text fills
// the {layers} slot of the other templates, which is why it starts at the beginning of a line.
constexpr const char* PETTING_LAYERS = R"(layers:
  NeckArc: {{weight: 0, states: {{NeckArc: {{clip: {}}}}}}}
  EyeClose: {{weight: 0, states: {{EyesClosed: {{clip: {}}}}}}}
)";

// The reveal: the cat walks on, sits down facing the camera, then settles into one of its idles.
constexpr const char* REVEAL_CONTROLLER = R"(
parameters: {{idle_variation: Int, idle_offset: Float, Reset: Trigger, NewCat: Trigger, isPersian: Bool, isMaincoon: Bool, isSiamese: Bool}}
states:
  cat_reveal_Walking_PART_01: {{clip: {walk}, transitions: {{to: cat_reveal_Walking_PART_02, exitTime: 1, duration: 0.35}}}}
  cat_reveal_Walking_PART_02: {{clip: {arrive}, transitions: [{entries}]}}
{states}
{layers})";

// A state of a controller, the clip text it plays and the values of idle_variation that lead to
// it. One state may answer to several numbers.
struct Idle {
    std::string State;
    std::string Clip;
    std::vector<int> Numbers;
};

class ControllerBuilder {
public:
    ControllerBuilder(const CatRig& rig, const DataNode& poses, const DataNode& animations)
        : m_rig(rig), m_poses(poses), m_recipe(animations), m_shared(rig, "cats/clips/Shared") {}

    // Meant to run once for a builder, since it moves the gathered files out at the end.
    JobFiles Build() {
        m_recipe.AllowOnly(
            {"gestures", "idles", "personalities", "furniture", "others", "portraits", "reveal", "breeding"});
        m_layers = fmt::format(PETTING_LAYERS, Other("NeckArc"), Other("EyesClosed"));
        m_blank = Other("Blank");
        m_arrive = Other("Arrive");

        const std::vector<Idle> plain = BuildPlainIdles();
        for (const DataNode& personality : m_recipe["personalities"].Items()) BuildPersonality(personality, plain);
        BuildFurniture();
        BuildPortraits();
        BuildReveal();
        Write("Dangle",
              fmt::format(DANGLE_CONTROLLER, fmt::arg("dangle", Other("Dangle")), fmt::arg("drop", Other("Drop")),
                          fmt::arg("sit", plain.at(0).Clip), fmt::arg("layers", m_layers)));
        // Dangle and Drop, just above, still add clips to the shared set, so its file can't be
        // made any earlier.
        Write(m_shared);
        return std::move(m_files);
    }

private:
    // A second file with the same path replaces the first. A personality named "Furniture", for
    // one, would lose both its controller and its clips to BuildFurniture.
    void Write(std::string_view controller, std::string text) {
        m_files[fmt::format("animation/cats/{}.yaml", controller)] = std::move(text);
    }
    void Write(const CatClipSet& clips) { m_files[clips.Path()] = clips.ToGlb(); }

    // Reads the part that all clips have in common: the starting pose, the length and the gestures
    // in `play`. The allowed keys cover every kind of clip, so `plain`, `moves` and `idles` pass
    // here and are left for the callers to use.
    CatMotion MotionOf(const DataNode& clip) const {
        clip.AllowOnly({"pose", "seconds", "loop", "only", "events", "play", "plain", "moves", "idles"});
        CatMotion motion(FindPose(m_poses, clip.Require("pose")), Or(clip["seconds"], IDLE_SECONDS));
        motion.Play(clip["play"], m_recipe["gestures"]);
        return motion;
    }

    std::string Other(const std::string& name) {
        const DataNode& clip = m_recipe.Require("others").Require(name);
        return m_shared.Add(name, MotionOf(clip), clip);
    }

    std::vector<Idle> BuildPlainIdles() {
        std::vector<Idle> idles;
        for (const DataNode& idle : m_recipe.Require("idles").Items()) {
            CatMotion motion = MotionOf(idle);
            motion.Play(idle["plain"], m_recipe["gestures"]);
            // An idle's number is its place in the recipe, counted from 0, so reordering the idles
            // changes what idle_variation selects. The inner braces make a list that holds this
            // one number, not a list of that length.
            idles.push_back({idle.Key(), m_shared.Add(idle.Key(), motion, idle), {static_cast<int>(idles.size())}});
        }
        return idles;
    }

    // Takes its own copy of the plain idles and appends this personality's versions, so that
    // numbering carries on where the plain ones stop: with three plain idles, numbered 0 to 2, the
    // first personal one is 3. The suffix keeps the state names apart; the clips can share a name
    // because they are in different files.
    void BuildPersonality(const DataNode& personality, std::vector<Idle> idles) {
        personality.AllowOnly({"always", "awake"});
        CatClipSet clips(m_rig, "cats/clips/" + personality.Key());
        for (const DataNode& idle : m_recipe["idles"].Items()) {
            CatMotion motion = MotionOf(idle);
            motion.Play(personality["always"], m_recipe["gestures"]);
            // `moves` sets how strongly the waking gestures play in this idle, while the `always`
            // gestures ignore it.
            motion.Play(personality["awake"], m_recipe["gestures"], Or(idle["moves"], 1.0f));
            idles.push_back(
                {idle.Key() + "_Personality", clips.Add(idle.Key(), motion, idle), {static_cast<int>(idles.size())}});
        }
        Write(clips);
        Write(personality.Key(), IdleController(idles));
        Write(personality.Key() + "Breeding", BreedingController(idles));
    }

    void BuildFurniture() {
        CatClipSet clips(m_rig, "cats/clips/Furniture");
        std::vector<Idle> idles;
        for (const DataNode& clip : m_recipe.Require("furniture").Items()) {
            Idle& idle = idles.emplace_back(Idle{clip.Key(), clips.Add(clip.Key(), MotionOf(clip), clip)});
            // Furniture names its numbers itself instead of counting, so one clip can stand in for
            // several idles.
            for (const DataNode& number : clip.Require("idles").Items()) idle.Numbers.push_back(number.AsInt());
        }
        Write(clips);
        Write("Furniture", IdleController(idles));
    }

    void BuildPortraits() {
        CatClipSet clips(m_rig, "cats/clips/Portrait");
        std::string text = "states:\n";
        for (const DataNode& clip : m_recipe.Require("portraits").Items()) {
            text += fmt::format("  {}: {{clip: {}}}\n", clip.Key(), clips.Add(clip.Key(), MotionOf(clip), clip));
        }
        Write(clips);
        Write("Portrait", text);
    }

    // The reveal numbers its idles by their order in its own list, apart from the numbers in the
    // other controllers. With exitTime 1, the entries wait for the Arrive clip to end before the
    // cat settles.
    void BuildReveal() {
        const DataNode& recipe = m_recipe.Require("reveal");
        recipe.AllowOnly({"walk", "arrive", "idles"});
        CatClipSet clips(m_rig, "cats/clips/Reveal");
        const auto add = [&](const std::string& name, const DataNode& clip) {
            return clips.Add(name, MotionOf(clip), clip);
        };
        const std::string walk = add("Walk", recipe.Require("walk"));
        const std::string arrive = add("Arrive", recipe.Require("arrive"));
        std::vector<std::string> states, entries;
        for (const DataNode& idle : recipe.Require("idles").Items()) {
            const std::string state = "Reveal" + idle.Key();
            states.push_back(fmt::format("  {}: {{clip: {}, loop: true}}", state, add(idle.Key(), idle)));
            entries.push_back(fmt::format("{{to: {}, when: idle_variation == {}, exitTime: 1, duration: 0.4}}", state,
                                          entries.size()));
        }
        Write(clips);
        Write("Reveal", fmt::format(REVEAL_CONTROLLER, fmt::arg("walk", walk), fmt::arg("arrive", arrive),
                                    fmt::arg("entries", fmt::join(entries, ", ")),
                                    fmt::arg("states", fmt::join(states, "\n")), fmt::arg("layers", m_layers)));
    }

    // Picks idles by state name, so a personal one has to be listed with its "_Personality"
    // suffix. The place in the breeding list gives the value of breedingidle_variation: the idle
    // listed second gets 1, whatever its idle_variation is. This runs for each personality, and a
    // name found in neither the plain nor the personal idles stops the bake.
    std::string BreedingController(const std::vector<Idle>& idles) const {
        std::vector<std::string> states, entries;
        for (const DataNode& name : m_recipe.Require("breeding").Items()) {
            const auto idle = std::find_if(idles.begin(), idles.end(),
                                           [&](const Idle& candidate) { return candidate.State == name.AsString(); });
            if (idle == idles.end()) throw std::runtime_error("breeding idle " + name.AsString() + " is not an idle");
            entries.push_back(fmt::format("{{to: {}, when: breedingidle_variation == {}, duration: 0.3}}", idle->State,
                                          entries.size()));
            states.push_back(fmt::format("  {}: {{clip: {}, offset: idle_offset}}", idle->State, idle->Clip));
        }
        return fmt::format(BREEDING_CONTROLLER, fmt::arg("blank", m_blank),
                           fmt::arg("entries", fmt::join(entries, ", ")), fmt::arg("states", fmt::join(states, "\n")),
                           fmt::arg("layers", m_layers));
    }

    // Writes a state once but an entry and a reset for each of its numbers: an idle with numbers 2
    // and 5 gives one state, two entries and two resets. The list must not be empty, for Arrive
    // needs a first state to lead to, and at(0) throws without one.
    std::string IdleController(const std::vector<Idle>& idles) const {
        std::vector<std::string> states, entries, resets;
        for (const Idle& idle : idles) {
            states.push_back(fmt::format("  {}: {{clip: {}, offset: idle_offset}}", idle.State, idle.Clip));
            for (const int number : idle.Numbers) {
                entries.push_back(fmt::format("{{to: {}, when: idle_variation == {}}}", idle.State, number));
                resets.push_back(fmt::format("{{to: {}, when: [Reset, idle_variation == {}]}}", idle.State, number));
            }
        }
        return fmt::format(IDLE_CONTROLLER, fmt::arg("blank", m_blank), fmt::arg("arrive", m_arrive),
                           fmt::arg("first", idles.at(0).State), fmt::arg("entries", fmt::join(entries, ", ")),
                           fmt::arg("states", fmt::join(states, "\n")), fmt::arg("resets", fmt::join(resets, ", ")),
                           fmt::arg("layers", m_layers));
    }

    // The rig, the poses and the recipe are borrowed, so they have to outlive the builder.
    const CatRig& m_rig;
    const DataNode& m_poses;
    const DataNode& m_recipe;
    CatClipSet m_shared;
    std::string m_layers, m_blank, m_arrive;
    JobFiles m_files;
};

}  // namespace

JobFiles BuildCatControllers(const CatRig& rig, const DataNode& poses, const DataNode& animations) {
    return ControllerBuilder(rig, poses, animations).Build();
}

}  // namespace Bake
