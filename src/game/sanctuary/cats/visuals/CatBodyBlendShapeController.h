#pragma once

#include "engine/scene/Component.h"

class CatVisualsDatabase;
class SkinnedMeshRenderer;

/// Shows a body type on a hand-made model that holds every breed as a blend shape of one mesh.
class CatBodyBlendShapeController : public Component {
public:
    static void Describe(Type<CatBodyBlendShapeController>& type);

    /// Body type 0 is the plain mesh.
    void SetBlendShapes(int requestedBlendShapeIndex);

private:
    std::shared_ptr<CatVisualsDatabase> m_visualsDatabase;
    Handle<SkinnedMeshRenderer> m_meshRenderer;
    std::string m_blendShapeNamePrefix = "Tabby_LOD0_Blendshapes.Body_";
    std::vector<std::string> m_blendShapeNames;
};
