#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/model/cats/CatVisuals.h"

class CatVisualsDatabase;
class SkinnedMeshRenderer;

namespace CatVisualsGenerator {
struct VisualTextureTargets;
}

namespace VOSK::BlendShape {
class CatBlendShapeController;
}

/// Makes a cat model look as a description says: coat, eyes, breed, and the kitten's size and shape. The cat stays
/// hidden until its first textures are baked, and gives them back when it is disabled or destroyed.
class CatVisualsMaterial : public Component {
public:
    static constexpr float KITTEN_SCALE = 0.65f;
    static constexpr int KITTEN_BLENDSHAPE_INDEX = 1;
    static constexpr float KITTEN_BLENDSHAPE = 100;

    static void Describe(Type<CatVisualsMaterial>& type);

    /// An inactive cat waits until it is enabled, unless either flag is set. Without visuals it shows a blank look.
    void Initialise(const std::optional<CatVisuals>& visuals, bool forceRefresh = false, bool loadImmediately = false);
    void StartReload();
    void EndCurrentLoad();
    void ReleaseTextures();

    bool IsLoading() const { return m_isLoading; }
    /// What the cat shows; none while it is hidden. After a load that failed, this is not what was asked for.
    const std::optional<CatVisuals>& AppliedVisuals() const { return m_catVisualsData; }
    const std::vector<Handle<SkinnedMeshRenderer>>& CatBodyRenderers() const { return m_catBodyRenderers; }

    /// Takes effect at the next `ApplyKitten`.
    void SetKitten(bool isKitten);
    void ApplyKitten(bool applyKittenScale);
    /// Overrides of the kitten's blend weight and of the scale; -1 switches one off.
    void SetKittenBlendShape(float weight) { m_kittenBlendOverride = weight; }
    void SetScale(float scale) { m_kittenScaleOverride = scale; }
    /// Whether the kitten state is applied again after every frame.
    void SetShouldUpdate(bool shouldUpdate) { m_shouldUpdate = shouldUpdate; }

protected:
    void OnEnable() override { StartReload(); }
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    Routine RegenerateTextures(CatVisuals visualsData, int routineId);
    void AssignBakedTextures(const CatVisualsGenerator::VisualTextureTargets& targets);
    void SetBlendShapes(int bodyType);
    void ShowRenderers(bool shown);

    /// The close body, and the far one if there is one.
    std::vector<Handle<SkinnedMeshRenderer>> m_catBodyRenderers;
    Handle<SkinnedMeshRenderer> m_catWhiskersRenderer;
    Handle<VOSK::BlendShape::CatBlendShapeController> m_blendShapeController;
    std::shared_ptr<CatVisualsDatabase> m_visualsDatabase;
    Handle<SceneObject> m_catRoot;
    bool m_releaseOnDisable = true;
    bool m_shouldUpdate = true;

    std::optional<CatVisuals> m_catVisualsData;
    /// The textures are given back under the description they were taken with, whatever `SetKitten` did since.
    CatVisuals m_texturesTakenFor;
    std::optional<CatVisuals> m_loadingVisualsData;
    bool m_isLoading = false;
    /// Only the newest load may apply its result.
    int m_expectedLoadRoutine = 0;
    float m_kittenBlendOverride = -1;
    float m_kittenScaleOverride = -1;
};
