#pragma once

#include "engine/scene/Component.h"
#include "game/sanctuary/cats/agents/CatIdles.h"
#include "lib/content/audio/AnimatorSoundBridge.h"

class Animator;
class CatComposite;
class CatData;
class CatSpawnPoint;
class CatVisualsMaterial;
class PetOnClick;
class VFXMapper;
class VFXOnClick;

/// One 3D cat: binds a model to a cat record, plays its idles, and sits on spawn points. The `CatSpawnManager` pools
/// the sanctuary's; a screen that shows one cat has its own. While enabled it follows changes to the player's cats.
class CatAgent : public Component, public ICatVoice {
public:
    using SanctuaryIdleAnimations = ::SanctuaryIdleAnimations;
    using SanctuaryIdleAnimationsPrevious = ::SanctuaryIdleAnimationsPrevious;

    /// Where a cat without a seat waits, out of sight.
    static inline const Vec3 ParkPosition{0, -100, 0};

    static void Describe(Type<CatAgent>& type);

    void Initialise(std::shared_ptr<const CatData> data);
    /// Parks and hides the agent, and leaves it without a cat.
    void Despawn();
    /// Null for a free agent.
    const std::shared_ptr<const CatData>& Data() const { return m_data; }
    /// While set, the agent keeps its look whatever happens to its cat.
    void SetBlockUpdates(bool block) { m_blockUpdates = block; }
    bool BlockUpdates() const { return m_blockUpdates; }
    void OnCatsUpdated();

    /// Seats the agent, or parks it when there is no point.
    void SetSpawnPoint(Handle<CatSpawnPoint> point);
    const Handle<CatSpawnPoint>& CurrentSpawnPoint() const { return m_currentSpawnPoint; }
    /// Whether it has a point that names it as its occupant.
    bool HasValidSpawnPoint() const;
    /// Whether the point has any idle for this cat.
    bool IsValidSpawn(const CatSpawnPoint& point) const;
    /// The idles that the point allows this cat, a kitten's where the point has its own.
    const std::vector<SanctuaryIdleAnimations>& IdlesAt(const CatSpawnPoint& point) const;

    /// One of those that the current point allows, at random.
    void PlayValidSanctuaryIdle();
    /// Chooses the controller too, and starts at a random moment of the loop.
    void PlaySanctuaryIdleByIndex(int animIndex);
    void PlayPersonalityIdle();
    /// From the beginning, with the controller that it has.
    void PlaySpecificAnimation(int anim);
    void PlayAddedToSanctuaryAnim();
    void PlayDangleAnimation();
    /// Walks on and sits, then keeps to the reveal's idle of that number.
    void PlayRevealAnimation(int idleVariation);
    /// A nursery parent: takes its personality's breeding controller and restarts its "default" state, which settles
    /// into the breeding idle of that number.
    void PlayBreedingIdle(int variation);
    void PlayDropAnimation();
    void PlayEquipFX();
    int GetCurrentIdle() const;
    int CurrentSelectedAnim() const { return m_currentSelectedAnim; }
    /// One flag of the set, at random.
    int SelectValidAnim(SanctuaryIdleAnimationsPrevious validAnimations);

    void SetCanPet(bool canPet);
    void SetAnimationAudio(bool enable);
    std::optional<int> VoiceIndex() const override;

    /// The pose of the profile camera at the agent's seat.
    void SetSanctuaryCameraData(Vec3 camPos, Quat camRot);
    Vec3 CameraPos() const { return m_cameraPos; }
    Quat CameraRot() const { return m_cameraRot; }

    const Handle<CatVisualsMaterial>& GetCatVisualsMaterial() const { return m_catVisualsMaterial; }
    const Handle<Animator>& GetAnimator() const { return m_animator; }
    const Handle<VFXOnClick>& GetVFXOnClick() const { return m_vfxOnClick; }
    const Handle<VFXMapper>& TriggerVFX() const { return m_triggerVFX; }
    /// What a hero or profile camera aims at.
    const Handle<SceneObject>& CameraTargetGroup() const { return m_cameraTargetGroup; }
    const Handle<SceneObject>& Body() const { return m_body; }
    const Handle<SceneObject>& Head() const { return m_head; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LeaveSpawnPoint(const Handle<CatSpawnPoint>& next);
    bool ChooseController(int animIndex);
    void StartIdle(int animIndex);
    void StartByTrigger(const std::string& trigger, int animIndex);

    Handle<CatComposite> m_catComposite;
    Handle<CatVisualsMaterial> m_catVisualsMaterial;
    Handle<Animator> m_animator;
    Handle<AnimatorSoundBridge> m_animatorSoundBridge;
    Handle<VFXOnClick> m_vfxOnClick;
    Handle<PetOnClick> m_petOnClick;
    Handle<VFXMapper> m_triggerVFX;
    Handle<SceneObject> m_cameraTargetGroup, m_body, m_head;

    std::shared_ptr<const CatData> m_data;
    Handle<CatSpawnPoint> m_currentSpawnPoint;
    /// An animator forgets its state while its object is inactive, so this is played again on return.
    std::optional<int> m_idleToResume;
    SanctuaryIdleAnimationsPrevious m_currentValidAnims = SanctuaryIdleAnimationsPrevious::None;
    int m_currentSelectedAnim = 0;
    Vec3 m_cameraPos{0};
    Quat m_cameraRot{1, 0, 0, 0};
    bool m_blockUpdates = false;
};
