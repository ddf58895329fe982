#pragma once

#include "engine/scene/Component.h"
#include "lib/content/bundles/BundleResourceField.h"

namespace Data {
struct PropData;
}

/// Shows one prop in a popup's 3D set, turning or, if it is flat, still. It belongs on the popup, and the
/// set stands apart. Whatever the prop's size, it is made to fill the picture.
class PropStand : public Component {
public:
    static void Describe(Type<PropStand>& type);

    /// Replaces the prop as soon as its model has loaded. Null leaves the stand empty.
    void SpawnPropVisuals(std::shared_ptr<const Data::PropData> prop);

private:
    void OnEnable() override;
    void OnDisable() override { Clear(); }

    void Clear();
    Routine Load();
    SceneObject& ChooseSlot() const;
    void Place(const SceneObject& model, SceneObject& slot);

    /// The `UI3DPropContainer`s beneath these say which props go where. Any other goes on the first.
    Handle<SceneObject> m_propVisualsParent, m_propVisualsParentNoSpin;
    /// Of the sphere that a prop is scaled to fill.
    float m_diameter = 9.5f;

    std::shared_ptr<const Data::PropData> m_prop;
    PrefabResourceField m_loadedModel;
    Handle<SceneObject> m_propVisuals;
};
