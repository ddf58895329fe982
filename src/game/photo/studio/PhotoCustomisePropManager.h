#pragma once

#include <map>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

class Badges;
class SanctuaryPropSpace;
namespace Balancing {
struct ItemData;
struct PhotoSpotData;
}  // namespace Balancing
namespace Data {
struct PropData;
}
class InventoryItemData;

/// Furnishes a photo spot: the furniture spots that belong to it, what the player owns that fits each, and placing a
/// prop or emptying a spot through the sanctuary's own layout, which the server keeps. What is placed here stays in
/// the sanctuary.
class PhotoCustomisePropManager : public Component {
public:
    using ItemPtr = std::shared_ptr<const Balancing::ItemData>;
    using Spaces = std::vector<Handle<SanctuaryPropSpace>>;

    static void Describe(Type<PhotoCustomisePropManager>& type);

    void Init(std::shared_ptr<const Balancing::PhotoSpotData> photoSpotData);
    /// Without an item it empties the space.
    void EquipProp(ItemPtr prop, Handle<SanctuaryPropSpace> propSpace);

    const Spaces& FurnitureSpots() const { return m_furnitureSpots; }
    /// The fitting items that the player owns, in the space's own order.
    const std::vector<ItemPtr>& ValidProps(const SanctuaryPropSpace& space) const;
    bool IsPropEquippedForPhoto(int propID) const;
    std::vector<std::shared_ptr<const Data::PropData>> GetPropsEquippedInPhoto() const;
    std::vector<ItemPtr> GetItemDataEquippedInPhoto() const;
    std::vector<std::shared_ptr<const InventoryItemData>> GetOwnedPropsForSpace(const SanctuaryPropSpace& space) const;
    /// True while a placement waits for the server.
    bool Equipping() const { return m_equipping > 0; }

    /// Before a change is sent.
    Event<Handle<SanctuaryPropSpace>, ItemPtr> OnPropEquipStart;
    /// Once the server took it and the space shows it. Not raised for a refusal.
    Event<Handle<SanctuaryPropSpace>, ItemPtr> OnPropEquipped;

protected:
    void OnDisable() override;

private:
    Routine EquipRoutine(ItemPtr prop, Handle<SanctuaryPropSpace> space);
    static bool OwnsFittingItem(SanctuaryPropSpace& space);

    std::string m_placeSound = "event:/UIGame/PhotoCustomise/FurniturePlace";
    Spaces m_furnitureSpots;
    std::map<const SanctuaryPropSpace*, std::vector<ItemPtr>> m_validProps;
    int m_equipping = 0;
};

/// The button that floats over a furniture spot in the studio: it opens the prop carousel for the spot and shows
/// whether something better, or new, could stand there.
class PhotoCustomisePropSpace : public Component {
public:
    static void Describe(Type<PhotoCustomisePropSpace>& type);

    /// Puts it over another space; a button that is used again keeps whether its space's props were looked at.
    void AssignSpace(int propSpaceID);
    void EnterCarousel();
    void SetTutorialTargetActive();
    void UpdateBadging();

    int PropSpaceID = -1;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnPropEquipped();
    void ResolveSpace();

    Handle<Badges> m_badges;
    Handle<SceneObject> m_callToActionVisuals;
    Handle<SceneObject> m_normalVisuals;
    Handle<SceneObject> m_tutorialTarget;
    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<SanctuaryPropSpace> m_furnitureSpace;
    bool m_entered = false;
};
