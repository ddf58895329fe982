/*
 * Reads animator controllers from data and answers the questions that depend on nothing but that
 * data. FromData reads the parameters first, because conditions and numbers in the layers refer to
 * them by index. It then reads the top-level states as the layer "Base Layer", and after it the
 * entries of `layers`, each with a LayerReader of its own. Names of parameters and states are
 * resolved to indices while loading, so a misspelt one fails there and not during play.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/assets/Values.h"

namespace {

using Condition = AnimatorController::Condition;

// Lets a single entry stand where a list is expected. A map counts as one entry, and a null node
// is not counted as one. The span points at the node itself, so the node must outlive it.
std::span<const DataNode> OneOrMany(const DataNode& node) {
    return node.IsList() || node.IsNull() ? node.Items() : std::span(&node, 1);
}

/// `name: Int`, or `name: [Int, 3]` with an initial value.
AnimatorParameter ReadParameter(const DataNode& node) {
    const auto parts = OneOrMany(node);
    if (parts.empty()) node.Fail("expected Float, Int, Bool or Trigger");
    AnimatorParameter parameter{node.Key()};
    Values::Read(parameter.kind, parts[0], {});
    if (parts.size() > 1) {
        // Values are stored as doubles, so `[Bool, true]` becomes 1.
        parameter.initialValue =
            parameter.kind == AnimatorParameter::Kind::Bool ? parts[1].AsBool() : parts[1].AsDouble();
    }
    return parameter;
}

/// Reads one layer, whose transitions name the controller's parameters and the layer's own states.
class LayerReader {
public:
    // Keeps references to the controller and the data, so both must outlive the reader. The
    // controller's parameters must be filled in already.
    LayerReader(const AnimatorController& controller, const DataNode& data)
        : m_controller(controller), m_data(data), m_states(data.Require("states")) {}

    AnimatorController::Layer Read(std::string name) const {
        // At least one state is required, since a layer of the animator always has a current one.
        if (!m_states.IsMap() || m_states.Items().empty()) m_states.Fail("expected a map of states");
        AnimatorController::Layer layer{std::move(name)};
        if (const DataNode* blend = m_data.Find("blend")) Values::Read(layer.blend, *blend, {});
        if (const DataNode* weight = m_data.Find("weight")) layer.weight = ReadNumber(*weight);
        // States are added in the order of the map, and FindState relies on it: the position it
        // finds there is used as the index into `layer.states`. That also lets a transition name a
        // state that is read later.
        for (const DataNode& state : m_states.Items()) layer.states.push_back(ReadState(state, layer.name));
        layer.anyState = ReadTransitions(m_data["anyState"]);
        return layer;
    }

private:
    int FindParameter(std::string_view name, const DataNode& place) const {
        const int index = m_controller.ParameterIndex(name);
        if (index < 0) place.Fail(fmt::format("there is no parameter '{}'", name));
        return index;
    }

    int FindState(const DataNode& name) const {
        const auto found = std::ranges::find(m_states.Items(), name.AsString(), &DataNode::Key);
        if (found == m_states.Items().end()) name.Fail(fmt::format("the layer has no state '{}'", name.AsString()));
        return static_cast<int>(found - m_states.Items().begin());
    }

    AnimatorController::Number ReadNumber(const DataNode& node) const {
        // The first character decides: "0.5" or "-1" is a fixed number, while "Speed" is looked up
        // as a parameter.
        if (node.AsString().find_first_of("0123456789+-.") == 0) return {node.AsFloat()};
        return {.parameter = FindParameter(node.AsString(), node)};
    }

    /// "Name", "not Name" or "Name == 3".
    Condition ReadCondition(const DataNode& node) const {
        static const std::map<std::string, Condition::Test> Tests = {
            {"==", Condition::Test::Equal},  {"!=", Condition::Test::NotEqual},
            {"<", Condition::Test::Less},    {"<=", Condition::Test::LessOrEqual},
            {">", Condition::Test::Greater}, {">=", Condition::Test::GreaterOrEqual}};
        std::string first, second, third;
        // Words are split at spaces, so "count >= 3" gives three, while "count>=3" is one word and
        // is looked up as a parameter of that name.
        std::istringstream(node.AsString()) >> first >> second >> third;
        if (second.empty()) return {FindParameter(first, node)};
        // "not Open" tests for equality with the condition's default value.
        if (first == "not") return {FindParameter(second, node), Condition::Test::Equal};
        if (!Tests.contains(second)) node.Fail("expected a condition such as 'Open', 'not Open' or 'count >= 3'");
        const int parameter = FindParameter(first, node);
        const DataNode value = DataNode(third).At(node);
        const bool isFloat = m_controller.parameters[parameter].kind == AnimatorParameter::Kind::Float;
        // For a Float the number is rounded to a float first, as SetFloat does with its value.
        // Compared as a double, 0.1 would differ from a parameter that was set to 0.1f.
        return {parameter, Tests.at(second), isFloat ? value.AsFloat() : value.AsDouble()};
    }

    std::vector<AnimatorController::Transition> ReadTransitions(const DataNode& list) const {
        std::vector<AnimatorController::Transition> transitions;
        for (const DataNode& node : OneOrMany(list)) {
            node.AllowOnly({"to", "when", "exitTime", "duration"});
            auto& transition = transitions.emplace_back();
            transition.target = FindState(node.Require("to"));
            for (const DataNode& when : OneOrMany(node["when"])) transition.conditions.push_back(ReadCondition(when));
            // With no conditions nothing else would hold the transition back, so it gets an exit
            // time of 1. An `exitTime` in the data replaces this.
            if (transition.conditions.empty()) transition.exitTime = 1;
            if (const DataNode* exitTime = node.Find("exitTime")) transition.exitTime = exitTime->AsFloat();
            if (const DataNode* duration = node.Find("duration")) transition.duration = duration->AsFloat();
        }
        return transitions;
    }

    AnimatorController::State ReadState(const DataNode& node, std::string_view layerName) const {
        // The hashes are made from "Layer.State" and "State" with the same function that Animator
        // uses for names, so either form finds the state.
        AnimatorController::State state{node.Key(), Animator::Hash(fmt::format("{}.{}", layerName, node.Key())),
                                        Animator::Hash(node.Key())};
        // A state may be just a name, without a clip or anything else.
        if (node.IsNull()) return state;
        node.AllowOnly({"clip", "loop", "speed", "offset", "time", "transitions", "next", "behaviours"});
        if (const DataNode* clip = node.Find("clip")) Values::Read(state.clip, *clip, {});
        // The state's own `loop` wins over the clip's. With neither a `loop` nor a clip, it does
        // not loop.
        state.loops = node.Find("loop") ? node["loop"].AsBool() : state.clip && state.clip->Loops();
        if (const DataNode* speed = node.Find("speed")) state.speed = ReadNumber(*speed);
        if (const DataNode* offset = node.Find("offset")) state.offset = ReadNumber(*offset);
        if (const DataNode* time = node.Find("time")) state.time = ReadNumber(*time);
        state.transitions = ReadTransitions(node["transitions"]);
        // `next` adds a transition without conditions, after those listed under `transitions`.
        if (const DataNode* next = node.Find("next")) state.transitions.push_back({FindState(*next), {}, 1.0f});
        // Keeps the data rather than finished objects, because each animator makes behaviours of
        // its own from it.
        state.behaviours = node["behaviours"];
        // The objects are discarded at once, so a behaviour class must cope with being created,
        // filled and destroyed without entering a state.
        state.MakeBehaviours();  // Only to find their mistakes now.
        return state;
    }

    const AnimatorController& m_controller;
    const DataNode& m_data;
    const DataNode& m_states;
};

}  // namespace

// Compares exactly, with no tolerance, which suits Bool and Int parameters held as doubles.
bool AnimatorController::Condition::HoldsFor(double actual) const {
    switch (test) {
        case Test::Equal: return actual == value;
        case Test::NotEqual: return actual != value;
        case Test::Less: return actual < value;
        case Test::LessOrEqual: return actual <= value;
        case Test::Greater: return actual > value;
        case Test::GreaterOrEqual: return actual >= value;
    }
    return false;
}

float AnimatorController::State::Length() const {
    // A state without a clip, or with one of no length, counts as 1 second long, so the length is
    // never zero and can be divided by.
    return clip && clip->Length() > 0 ? clip->Length() : 1;
}

std::vector<std::shared_ptr<StateBehaviour>> AnimatorController::State::MakeBehaviours() const {
    std::vector<std::shared_ptr<StateBehaviour>> made;
    for (const DataNode& entry : OneOrMany(behaviours)) {
        // Written like a component: `Class` or `Class: {fields}`.
        if (!entry.IsScalar() && entry.Items().size() != 1) entry.Fail("expected one class and its fields");
        const std::string& className = entry.IsScalar() ? entry.AsString() : entry.Items().front().Key();
        const TypeInfo* type = TypeInfo::Find(className);
        // An unknown class and one that is not a StateBehaviour both end as null here and share
        // the message below.
        const auto behaviour = std::dynamic_pointer_cast<StateBehaviour>(type ? type->Create() : nullptr);
        if (!behaviour) entry.Fail(fmt::format("'{}' is not a state behaviour", className));
        // For a bare class name, an empty node stands in for the fields, placed at the entry.
        LoadFields(*behaviour, entry.IsScalar() ? DataNode().At(entry) : entry.Items().front());
        made.push_back(behaviour);
    }
    return made;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& name) {
    return FromData(*Assets::ReadData(name));
}

std::shared_ptr<AnimatorController> AnimatorController::FromData(const DataNode& data) {
    data.AllowOnly({"parameters", "keepValues", "states", "anyState", "layers"});
    auto controller = std::make_shared<AnimatorController>();
    for (const DataNode& node : data["parameters"].Items()) controller->parameters.push_back(ReadParameter(node));
    if (const DataNode* keep = data.Find("keepValues")) controller->keepsValues = keep->AsBool();

    // This layer has index 0, the one that Animator's queries use by default; the entries of
    // `layers` follow from 1.
    controller->layers.push_back(LayerReader(*controller, data).Read("Base Layer"));
    for (const DataNode& layer : data["layers"].Items()) {
        layer.AllowOnly({"blend", "weight", "states", "anyState"});
        controller->layers.push_back(LayerReader(*controller, layer).Read(layer.Key()));
    }
    return controller;
}

// Gives the first match if a name occurs twice, and -1 if there is none. An animator uses the same
// index for its current values, so the order of the parameters must not change once it has been
// reset.
int AnimatorController::ParameterIndex(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &AnimatorParameter::name);
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}
