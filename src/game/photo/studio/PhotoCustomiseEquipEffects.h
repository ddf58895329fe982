#pragma once

#include <set>

#include "engine/scene/Component.h"
#include "game/hud/badges/Badges.h"

class CatComposite;
class CatData;
class PhotoCustomiseCatPassiveSkillUI;
class PhotoCustomiseCatManager;
class PhotoCustomisePropManager;
class RectTransform;
class SanctuaryPropSpace;
class VFXPlayer;
struct PhotoRequirement;
namespace Balancing {
struct ItemData;
}

/// One effect of the pool: a burst and a sound for a gain, and another pair for a loss.
class PhotoCustomiseEquipEffect : public Component {
public:
    static void Describe(Type<PhotoCustomiseEquipEffect>& type);

    void PlayPositiveEffect() const;
    void PlayNegativeEffect() const;

private:
    Handle<VFXPlayer> m_positiveEffect;
    std::string m_positiveSFX;
    Handle<VFXPlayer> m_negativeEffect;
    std::string m_negativeSFX;
};

/// Plays a gain or a loss where the photo changed, when the staged scene's total tag power for the requirement that
/// was active at the start rises or falls.
class PhotoCustomiseEquipEffects : public Component {
public:
    static void Describe(Type<PhotoCustomiseEquipEffects>& type);

    /// Frozen while a cat is in the air.
    int GetNewTagPower() const;
    int LastTagPower() const { return m_lastTagPower; }
    /// Through the sanctuary's camera to a point of the effects' canvas.
    Vec3 WorldToLocalCanvasPoint(Vec3 pos) const;

    void OnPropEquipped(const Handle<SanctuaryPropSpace>& propSpace,
                        const std::shared_ptr<const Balancing::ItemData>& newItem);
    void OnCatEquipped(int spotID, int catID);
    void OnCatRemoved(int catID);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Routine CheckAt(Vec3 canvasPoint);

    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<RectTransform> m_canvas;
    std::vector<Handle<PhotoCustomiseEquipEffect>> m_effectsArray;
    std::shared_ptr<const PhotoRequirement> m_requirements;
    int m_lastTagPower = 0;
    size_t m_effectsIndex = 0;
};

/// The mark on the studio's cat button while another cat could join the photo.
class PhotoCustomiseAddCatBadge : public Component {
public:
    static constexpr int MAX_CATS_IN_PHOTO = 3;
    static void Describe(Type<PhotoCustomiseAddCatBadge>& type);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Refresh();

    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<Badges> m_badges;
    BadgeTypes m_badgeToUse = BadgeTypes::Exclamation;
};

/// The count of the spot's unlocked furniture spots that stand empty.
class PhotoCustomiseAddPropBadge : public Component {
public:
    static void Describe(Type<PhotoCustomiseAddPropBadge>& type);

    void RefreshBadging();
    const std::set<int>& EmptySlots() const { return m_emptySlots; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnPropEquipped(const Handle<SanctuaryPropSpace>& space,
                        const std::shared_ptr<const Balancing::ItemData>& item);

    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<Badges> m_badges;
    BadgeTypes m_badgeToUse = BadgeTypes::Count;
    std::set<int> m_emptySlots;
};

/// One of the three places for a cat in the preview of the photo's cats.
class PhotoCustomiseEquippedCatSocket : public Component {
public:
    static void Describe(Type<PhotoCustomiseEquippedCatSocket>& type);

    /// Without a cat it shows an empty place.
    void Show(std::shared_ptr<const CatData> cat);
    /// Takes the socket's cat out of the photo.
    void UnEquipCat();
    void SetCTA(bool enable) const;

private:
    Handle<CatComposite> m_composite;
    /// The socket's cat's passive skill, lit while the photo's cats show its tag.
    Handle<PhotoCustomiseCatPassiveSkillUI> m_passiveSkillUI;
    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<SceneObject> m_emptySocket;
    Handle<SceneObject> m_filledSocket;
    Handle<SceneObject> m_ctaButton;
    std::shared_ptr<const CatData> m_currentCat;
};

/// The photo's cats in a row of sockets, with a call to add one on each empty socket that the player could fill.
class PhotoCustomiseEquippedCatsPreview : public Component {
public:
    static void Describe(Type<PhotoCustomiseEquippedCatsPreview>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::vector<Handle<PhotoCustomiseEquippedCatSocket>> m_catSocketComposites;
    Handle<PhotoCustomiseCatManager> m_catManager;
};
