/*
 * Plays a controller by running one AnimatorLayer for each of its layers over a shared list of
 * parameter values. Advance moves the layers, gathers their poses and notices, clears the used
 * triggers, applies the mixed pose and then delivers the notices. Those calls may reset or destroy
 * the animator, so the delivery checks for both before each notice. The parameter values are
 * stored in the order of the controller's parameters, and Reset must rebuild them together with
 * the layers whenever the controller changes.
 */
#include "engine/animation/Animator.h"

#include <fmt/format.h>

#include "engine/animation/StateBehaviour.h"
#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/base/Crypto.h"

VELMORA_TYPE(Animator)

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // A state "Sit" on the layer "Base Layer" answers to both "Sit" and "Base Layer.Sit".
    const int hash = Animator::Hash(name);
    return hash == nameHash || hash == fullPathHash;
}

void Animator::Describe(Type<Animator>& type) {
    type.Base<AAnimationPlayer>()
        .Optional("controller", &Animator::m_controller)
        .Method("Play", &Animator::PlayByName)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("SetBool", &Animator::SetBool);
}

int Animator::Hash(std::string_view text) {
    // The checksum is unsigned, so from 0x80000000 up it becomes a negative int. A negative hash
    // is therefore as valid as any other and must not be used to mean "none".
    return static_cast<int>(Crypto::Crc32(text));
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller == m_controller) return;
    m_controller = std::move(controller);
    Reset();
}

void Animator::Reset() {
    // Makes an Advance that is still delivering notices stop, since the rest belong to the run
    // that ends here.
    ++m_resets;
    m_parameters.clear();
    m_layers.clear();
    if (m_controller) {
        for (const auto& parameter : m_controller->parameters) m_parameters.push_back(parameter.initialValue);
        for (int index = 0; index < std::ssize(m_controller->layers); ++index)
            m_layers.emplace_back(*m_controller, index);
    }
    RequestPose();
    // Last, and out of the member first, because their destructors may call back.
    const auto behaviours = std::exchange(m_behaviours, {});
}

// These are the controller's definitions with their initial values. The current values are in
// `m_parameters`, at the same indices.
std::span<const AnimatorParameter> Animator::Parameters() const {
    return m_controller ? m_controller->parameters : std::span<const AnimatorParameter>();
}

bool Animator::HasParameter(std::string_view name) const {
    return m_controller && m_controller->ParameterIndex(name) >= 0;
}

double Animator::Get(std::string_view name) const {
    return HasParameter(name) ? m_parameters[m_controller->ParameterIndex(name)] : 0;
}

void Animator::Set(std::string_view name, double value) {
    if (!HasParameter(name)) {
        Console::Warning(fmt::format("The animator of {} has no parameter '{}'", Object().Path(), name));
    } else if (std::isfinite(value)) {
        m_parameters[m_controller->ParameterIndex(name)] = value;
    }
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!m_controller) return -1;
    const auto& layers = m_controller->layers;
    const auto found = std::ranges::find(layers, name, &AnimatorController::Layer::name);
    return found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
}

float Animator::LayerWeight(int layer) const {
    // The layer needs the parameters because its weight may be given as the name of one.
    return HasLayer(layer) ? m_layers[layer].Weight(m_parameters) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (HasLayer(layer)) m_layers[layer].SetWeight(weight);
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (!HasLayer(layer)) return {};
    // During a transition this is still the state being left, not the one being entered.
    const auto& [state, time] = m_layers[layer].Current();
    return {state->fullPathHash, state->nameHash, static_cast<float>(time), state->Length()};
}

bool Animator::IsInTransition(int layer) const {
    return HasLayer(layer) && m_layers[layer].Next();
}

bool Animator::HasState(int layer, int hash) const {
    return HasLayer(layer) && m_layers[layer].FindState(hash);
}

void Animator::Play(int hash, int layer, std::optional<float> normalisedTime) {
    if (TryPlay(hash, layer, normalisedTime)) return;
    Console::Warning(fmt::format("The animator of {} has no state with the hash {}", Object().Path(), hash));
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalisedTime) {
    if (TryPlay(Hash(state), layer, normalisedTime)) return;
    Console::Warning(fmt::format("The animator of {} has no state '{}'", Object().Path(), state));
}

// A negative layer searches them all from the first; a layer out of range matches none and gives
// false. True means that the state was found, not that anything changed.
bool Animator::TryPlay(int hash, int layer, std::optional<float> normalisedTime) {
    for (int index = 0; index < LayerCount(); ++index) {
        AnimatorLayer& machine = m_layers[index];
        const auto* state = layer < 0 || layer == index ? machine.FindState(hash) : nullptr;
        if (!state) continue;
        // Without a time, a state that is already playing with no transition under way is left to
        // go on. Any given time restarts it, and one that is not finite counts as 0.
        if (normalisedTime || state != machine.Current().state || machine.Next()) {
            machine.Play(*state, normalisedTime && std::isfinite(*normalisedTime) ? *normalisedTime : 0);
            RequestPose();
        }
        return true;
    }
    return false;
}

void Animator::OnLoaded() {
    Reset();
    if (!m_controller) return;
    // Covers all states, so a clip is checked here even if its state is reached late or not at
    // all.
    for (const auto& layer : m_controller->layers) {
        for (const auto& state : layer.states) {
            if (state.clip) Check(*state.clip, Object());
        }
    }
}

void Animator::Advance(float seconds) {
    if (!m_controller) return;
    const auto controller = m_controller;  // The notices point into it.
    const int resets = m_resets;

    // Triggers are cleared only afterwards, so that every layer sees them.
    std::vector<int> usedTriggers;
    std::vector<AnimatorLayer::Notice> notices;
    for (AnimatorLayer& layer : m_layers) {
        // The layer moves before it adds its pose, so that the pose shows the new time.
        layer.Advance(seconds, m_parameters, usedTriggers);
        layer.AddPose(Mixer(), Object(), m_parameters);
        std::ranges::copy(layer.TakeNotices(), std::back_inserter(notices));
    }
    // Done before the notices go out, so a trigger that an event or behaviour sets lasts until the
    // next update.
    for (const int trigger : usedTriggers) m_parameters[trigger] = 0;
    // Applied before the notices, so that whatever they call finds the objects in their new pose.
    Mixer().Apply(controller->keepsValues ? PoseMixer::Released::Keep : PoseMixer::Released::Restore);

    for (const auto& notice : notices) {
        if (IsDestroyed() || m_resets != resets) return;
        Deliver(notice);
    }
}

void Animator::Deliver(const AnimatorLayer::Notice& notice) {
    using Kind = AnimatorLayer::Notice::Kind;
    if (notice.kind == Kind::Event) return Send(*notice.event, &Object());

    // A state's behaviours are made at its first notice and kept until Reset, so they carry their
    // fields from one visit to the next. Each animator has its own set.
    const auto [entry, isNew] = m_behaviours.try_emplace(notice.state);
    if (isNew) entry->second = notice.state->MakeBehaviours();
    // Loops over a copy because a behaviour may reset the animator, which empties the map. The
    // copied pointers also keep the behaviours alive while they are being called.
    for (const auto& behaviour : std::vector(entry->second)) {
        if (IsDestroyed()) return;
        try {
            notice.kind == Kind::Enter ? behaviour->OnStateEnter(*this) : behaviour->OnStateExit(*this);
        } catch (...) {
            Console::Exception(fmt::format("a behaviour of the state {}", notice.state->name));
        }
    }
}

void Animator::OnDisable() {
    AAnimationPlayer::OnDisable();
    // Tells the two cases apart: if the object is still active, just the component was disabled,
    // and its state is kept for when it goes on.
    if (!Object().IsActiveInHierarchy()) Reset();
}
