#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/sanctuary/props/PropOutline.h"

class ClipPlayer;
class Collider;
class VirtualCamera;
namespace Balancing {
struct ItemData;
}
namespace Data {
struct PropData;
}

/// A furniture spot: the place in a room where one prop stands. It shows the prop that the server's layout puts there,
/// and knows which items would fit. For the photo studio it can preview another prop, outline its own, offer a camera
/// that looks at it, and rate its prop against the active photo requirement.
class SanctuaryPropSpace : public Component {
public:
    using Items = std::vector<std::shared_ptr<const Balancing::ItemData>>;

    static void Describe(Type<SanctuaryPropSpace>& type);
    /// The photo studio has swapped a spot's prop: the spot's id, the prop that stood there and the prop that stands
    /// there now; -1 for none.
    static Event<int, int, int>& OnPropSwapped();

    /// The key of the server's layout, and of the furniture-spot table.
    int ID() const { return m_id; }
    const std::string& Name() const { return m_name.empty() ? Object().Name() : m_name; }
    /// Shown while the layout does not name the spot; 0 for nothing.
    int PlaceholderPropID() const { return m_placeholderPropID; }
    int NavOrder() const { return m_navOrder; }
    bool CanUnqeuip() const { return m_canUnqeuip; }

    /// Brings the spot in line with the layout. With `delayUnload` the old prop stays until the new one is there.
    Routine SpawnProp(bool stopEnterAnimation, bool delayUnload);
    /// Removes the prop, the preview and the outline.
    void Cleanup();
    /// Leaves a prop that is not playing its entry animation in that animation's last pose.
    void EnsureIntroAnimFinished() const;
    /// Null while the spot is empty.
    std::shared_ptr<const Data::PropData> PropData() const;
    Handle<SceneObject> PropVisuals() const;
    const std::vector<Handle<Renderer>>& PropRenderers() const { return m_propRenderers; }
    const std::vector<Handle<Collider>>& PropColliders() const { return m_propColliders; }

    /// Shows another prop in place of the real one.
    void PreviewProp(int propID);
    void DisablePreview(bool showReal);
    /// Once the preview has played its entry animation, swaps it for the layout's prop without a gap.
    Routine ReplacePreviewProp();
    /// From the moment that a preview starts loading.
    bool UsingPreviewObject() const { return m_previewProp != nullptr; }

    /// The items that fit, in the order of the item table.
    const Items& ItemsOfCorrectType();
    bool DoesItemFit(int itemId);
    /// Whether the player holds anything that fits.
    bool HasOptions();
    /// Whether the player has, or can get, something for it besides what it starts with.
    bool Unlocked();
    /// The fitting items that pass the active filters or, without filters, that can be obtained.
    void GetSpaceFurnitureMatchingFilters(Items& itemDatas);

    /// Works out the two tag powers for the active photo requirement.
    void RefreshOptimalSetup();
    int CurrentTagPower() const { return m_currentTagPower; }
    /// Among the player's props that are not standing elsewhere.
    int PossibleHighestTagPower() const { return m_possibleHighestTagPower; }
    bool IsOptimalSetup() const { return m_currentTagPower == m_possibleHighestTagPower; }

    /// At once, when the delay is negative.
    void ShowOutline(float delay, float duration, Ease ease);
    void PulseOutline(float delay, float duration);
    void HideOutline();

    void EnablePropSpaceIndicator(bool enable) const;
    Vec3 GetSpaceEditButtonPosition() const;
    /// These two are made when first asked for.
    SceneObject& CameraTransform();
    VirtualCamera& CameraPointVC();
    /// A field of view of 0 keeps the camera's own.
    void ActivateCameraPoint(bool activeState, float fov);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override { Cleanup(); }

private:
    class LoadedProp;

    // The prop and its preview, in SanctuaryPropSpace.cpp.
    void ShowProp(bool stopEnterAnimation);
    Routine ShowPreview(std::weak_ptr<LoadedProp> preview);
    /// Null while no prop is shown.
    PropOutline* Outline();

    // What fits, in SanctuaryPropSpaceItems.cpp.
    void FindFittingItems();

    std::string m_name;
    int m_id = 0;
    int m_placeholderPropID = 1;
    int m_navOrder = 1;
    Handle<SceneObject> m_emptySpaceIndicator;
    Handle<SceneObject> m_editButtonAppearPosition;
    bool m_loadNewPropFirst = false;
    bool m_canUnqeuip = true;
    OutlineStyle m_outlineStyle;

    std::shared_ptr<LoadedProp> m_prop;
    std::shared_ptr<LoadedProp> m_previewProp;
    std::vector<Handle<Renderer>> m_propRenderers;
    std::vector<Handle<Collider>> m_propColliders;
    Handle<ClipPlayer> m_animation;
    std::unique_ptr<PropOutline> m_outline;
    Handle<SceneObject> m_cameraTransform;
    Handle<VirtualCamera> m_cameraPointVC;

    Items m_itemsOfCorrectType;
    int m_startingPropCount = 0;
    int m_currentTagPower = 0;
    int m_possibleHighestTagPower = 0;
};
