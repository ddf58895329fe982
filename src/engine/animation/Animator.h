#pragma once

#include <span>
#include <string_view>

#include "engine/animation/AAnimationPlayer.h"
#include "engine/animation/AnimatorLayer.h"

/// Where a layer of an animator is.
struct AnimatorStateInfo {
    /// Of "Layer.State". Stored photos hold it, so renaming a cat's layer or state changes them.
    int fullPathHash = 0;
    int nameHash = 0;
    /// Counts runs of the clip, and goes on rising after the end of one that does not loop.
    float normalisedTime = 0;
    /// In seconds.
    float length = 0;

    /// By "State" or "Layer.State".
    bool IsName(std::string_view name) const;
};

/// Runs a controller's state machines over the objects under it. Its pose depends on nothing but its parameters and
/// each layer's state and time, so saving and restoring those reproduces it. Disabling it pauses it; deactivating its
/// object resets it. Behaviours and events are called at the end of an update, and may do anything to it.
class Animator : public AAnimationPlayer {
public:
    static void Describe(Type<Animator>& type);

    /// The CRC-32 of a state's name or path.
    static int Hash(std::string_view text);

    const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }
    /// Another controller starts afresh; the same one changes nothing.
    void SetController(std::shared_ptr<AnimatorController> controller);
    /// Back to the first states and the parameters' initial values.
    void Reset();

    std::span<const AnimatorParameter> Parameters() const;
    bool HasParameter(std::string_view name) const;
    /// A parameter that the controller lacks reads as zero, and setting it only warns.
    float GetFloat(std::string_view name) const { return static_cast<float>(Get(name)); }
    int GetInteger(std::string_view name) const { return Maths::RoundToInt(Get(name)); }
    bool GetBool(std::string_view name) const { return Get(name) != 0; }
    void SetFloat(const std::string& name, float value) { Set(name, value); }
    void SetInteger(const std::string& name, int value) { Set(name, value); }
    void SetBool(const std::string& name, bool value) { Set(name, value); }
    /// Stays set until a transition uses it.
    void SetTrigger(const std::string& name) { Set(name, 1); }
    void ResetTrigger(const std::string& name) { Set(name, 0); }

    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    /// The index of the controller's first layer of that name, or -1.
    int GetLayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// All zero for a layer that the controller lacks.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    bool HasState(int layer, int hash) const;

    /// Jumps to a state, on the first layer that has it unless one is given; an unknown one only warns. Without a time
    /// it starts from the beginning, or goes on if it is playing already. The pose follows with the next update.
    void Play(int hash, int layer = -1, std::optional<float> normalisedTime = std::nullopt);
    void Play(std::string_view state, int layer = -1, std::optional<float> normalisedTime = std::nullopt);

    void OnLoaded() override;

protected:
    void Advance(float seconds) override;
    void OnDisable() override;

private:
    double Get(std::string_view name) const;
    void Set(std::string_view name, double value);
    bool HasLayer(int layer) const { return layer >= 0 && layer < LayerCount(); }
    bool TryPlay(int hash, int layer, std::optional<float> normalisedTime);
    void PlayByName(const std::string& state) { Play(state); }
    void Deliver(const AnimatorLayer::Notice& notice);

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<double> m_parameters;
    std::vector<AnimatorLayer> m_layers;
    std::map<const AnimatorLayer::State*, std::vector<std::shared_ptr<StateBehaviour>>> m_behaviours;
    /// Tells an update that something it called has reset the animator.
    int m_resets = 0;
};
