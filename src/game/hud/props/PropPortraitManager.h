#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/hud/layout/StoredPlacements.h"

class Camera;

/// The set-up store of prop portrait framings: for each prop, where the prop and the camera stand and the picture's
/// size. The framings are kept as pairs of lists, which become maps when it is created.
class PropPortraitManager : public Component {
public:
    struct Dimensions {
        static void Describe(Type<Dimensions>& type);
        bool operator==(const Dimensions&) const = default;

        int Width = 0, Height = 0;
    };

    static void Describe(Type<PropPortraitManager>& type);

    const std::map<int, SerializedTransform>& PropPlacements() const { return m_propPlacements; }
    const std::map<int, SerializedTransform>& CameraPlacements() const { return m_cameraPlacements; }
    const std::map<int, Dimensions>& PropDimensions() const { return m_dimensions; }

    /// Writes the maps back into the stored lists.
    void StoreDictionaries();
    /// Lets the camera go from its parent and removes the prop that was shown.
    void Cleanup();

    int SelectedPropID = -1;
    int PortraitWidth = 500, PortraitHeight = 280;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<Data::PropDatabaseList> m_propDatabaseList;
    Handle<SceneObject> m_container;
    Handle<Camera> m_camera;
    std::vector<int> m_propPlacementKeys, m_cameraPlacementKeys, m_dimensionKeys;
    std::vector<SerializedTransform> m_propPlacementValues, m_cameraPlacementValues;
    std::vector<Dimensions> m_dimensionValues;
    std::map<int, SerializedTransform> m_propPlacements, m_cameraPlacements;
    std::map<int, Dimensions> m_dimensions;
    Data::PropPtr m_shownProp;
    Handle<SceneObject> m_shownPropObject;
};
