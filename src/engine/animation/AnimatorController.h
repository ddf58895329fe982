#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/PoseMixer.h"
#include "engine/assets/DataNode.h"
#include "engine/base/Enum.h"

class StateBehaviour;

struct AnimatorParameter {
    enum class Kind { Float, Int, Bool, Trigger };

    std::string name;
    Kind kind = Kind::Float;
    /// A double holds every float and every integer exactly.
    double initialValue = 0;
};
VELMORA_ENUM(AnimatorParameter::Kind, Float, Int, Bool, Trigger)

/// The state machines that animators run, authored under assets/animation or in place; docs/content.md has the format.
/// It holds nothing that changes, so any number of animators share one.
struct AnimatorController {
    static constexpr std::string_view Folder = "animation";

    /// A constant, or the value of a parameter.
    struct Number {
        float constant = 0;
        int parameter = -1;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

        int parameter = 0;
        Test test = Test::NotEqual;
        double value = 0;

        bool HoldsFor(double actual) const;
    };

    struct Transition {
        int target = 0;
        std::vector<Condition> conditions;
        /// The normalised time that the state must have reached.
        std::optional<float> exitTime;
        /// Of the cross-fade, in seconds.
        float duration = 0;
    };

    struct State {
        std::string name;
        /// Of "Layer.State", and of the name alone.
        int fullPathHash = 0;
        int nameHash = 0;
        std::shared_ptr<AnimationClip> clip;
        bool loops = false;
        Number speed{1};
        /// A share of the clip that is added to the state's time.
        Number offset;
        /// Holds the clip at this normalised time, whatever the state's own.
        std::optional<Number> time;
        std::vector<Transition> transitions;
        DataNode behaviours;

        /// A second for a state without a clip to measure.
        float Length() const;
        std::vector<std::shared_ptr<StateBehaviour>> MakeBehaviours() const;
    };

    struct Layer {
        std::string name;
        LayerBlend blend = LayerBlend::Override;
        Number weight{1};
        /// The layer starts in the first.
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    static std::shared_ptr<AnimatorController> LoadAsset(const std::string& name);
    static std::shared_ptr<AnimatorController> FromData(const DataNode& data);

    /// -1 when there is none of that name.
    int ParameterIndex(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<Layer> layers;
    /// Whether what a state has animated stays after it, instead of returning to rest.
    bool keepsValues = false;
};
