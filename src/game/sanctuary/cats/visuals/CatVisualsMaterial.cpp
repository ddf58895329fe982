/*
 * Gives a cat its baked textures, meshes and kitten shape, and hands the textures back when they
 * are no longer needed. A request waits in `m_loadingVisualsData` until `StartReload` launches a
 * coroutine for it, and `m_catVisualsData` holds the look on show. Because a load can outlive its
 * request, each one carries a number that is compared with `m_expectedLoadRoutine` when it ends.
 * Textures that arrive too late go straight back to the manager. Disabling turns the shown look
 * into a request again, so that enabling can load it anew.
 */
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/app/CoroutineManager.h"
#include "game/app/LogID.h"
#include "game/sanctuary/cats/visuals/CatBlendShapeController.h"
#include "game/sanctuary/cats/visuals/CatVisualsManager.h"

namespace {

// Material slots of a body renderer. Setting and clearing overrides must use the same three.
enum Slot { Body, FirstEye, SecondEye };

PropertyBlock Textures(std::shared_ptr<Texture> main, ShaderProperty secondName, std::shared_ptr<Texture> second) {
    PropertyBlock block;
    block.SetTexture("_MainTex", std::move(main));
    block.SetTexture(secondName, std::move(second));
    return block;
}

// The manager may already be gone when a cat is torn down, and then there is nobody to give the
// textures to.
void ReturnTextures(ICatVisualsData& visuals) {
    if (CatVisualsManager::Exists()) CatVisualsManager::Instance()->ReturnTextures(visuals);
}

}  // namespace

VELMORA_TYPE(CatVisualsMaterial)

void CatVisualsMaterial::Describe(Type<CatVisualsMaterial>& type) {
    type.Required("catBodyRenderers", &CatVisualsMaterial::m_catBodyRenderers)
        .Required("catWhiskersRenderer", &CatVisualsMaterial::m_catWhiskersRenderer)
        .Optional("blendShapeController", &CatVisualsMaterial::m_blendShapeController)
        .Required("visualsDatabase", &CatVisualsMaterial::m_visualsDatabase)
        .Required("catRoot", &CatVisualsMaterial::m_catRoot)
        .Optional("releaseOnDisable", &CatVisualsMaterial::m_releaseOnDisable)
        .Optional("shouldUpdate", &CatVisualsMaterial::m_shouldUpdate);
}

void CatVisualsMaterial::Initialise(const std::optional<CatVisuals>& visuals, bool forceRefresh, bool loadImmediately) {
    if (visuals && !forceRefresh) {
        // The same look is already loading or waiting. `StartReload` ignores the call if the load
        // is running, so this only starts a waiting one.
        if (visuals == m_loadingVisualsData) {
            if (loadImmediately) StartReload();
            return;
        }
        // The cat already shows this look, so a different one still waiting is dropped. If the cat
        // shows A while B is loading, a request for A goes past this check, ends B and loads A
        // again.
        if (!m_isLoading && visuals == m_catVisualsData) {
            m_loadingVisualsData.reset();
            return;
        }
    }
    EndCurrentLoad();
    // A cat that already has a look keeps showing it until the new one is ready.
    if (!m_catVisualsData) ShowRenderers(false);
    if (!visuals) Log::Warning(LogID::GRAPHICS, "No cat visual data setup");
    m_loadingVisualsData = visuals.value_or(CatVisuals{});
    ApplyKitten(true);
    if (Object().IsActiveInHierarchy() || forceRefresh || loadImmediately) StartReload();
}

void CatVisualsMaterial::StartReload() {
    if (!m_loadingVisualsData || m_isLoading) return;
    m_isLoading = true;
    // The description is passed by value because `m_loadingVisualsData` can be reset or replaced
    // while the routine waits.
    CoroutineManager::Instance()->StartRoutine(RegenerateTextures(*m_loadingVisualsData, ++m_expectedLoadRoutine));
}

void CatVisualsMaterial::EndCurrentLoad() {
    // The request is dropped only if its load was running. One that still waits for the cat to be
    // enabled is kept.
    if (std::exchange(m_isLoading, false)) m_loadingVisualsData.reset();
}

Routine CatVisualsMaterial::RegenerateTextures(CatVisuals visualsData, int routineId) {
    CatVisualsManager::TargetsPtr targets;
    if (CatVisualsManager::Exists()) targets = co_await CatVisualsManager::Instance()->GetTextures(visualsData);

    // The number rules out a load that a newer one replaced, and the flag one that was ended with
    // nothing started after it. If load 1 is ended and load 2 begins, routine 1 finds 2 expected
    // and returns its textures.
    const bool isWanted = !IsDestroyed() && routineId == m_expectedLoadRoutine && m_isLoading;
    if (isWanted) EndCurrentLoad();
    // After a failure the cat keeps its old look, and the request is forgotten, so asking for the
    // same look again starts a new load.
    if (!targets) {
        Log::Error(LogID::GRAPHICS, "CatVisualsMaterial.RegenerateTextures Generate Textures failed! [{0}]", routineId);
    } else if (isWanted) {
        // Must come before the two descriptions are overwritten, since the old textures are
        // returned under `m_texturesTakenFor`. It also hides the cat, which `AssignBakedTextures`
        // shows again without a wait between.
        ReleaseTextures();
        m_catVisualsData = m_texturesTakenFor = visualsData;
        AssignBakedTextures(*targets);
        SetBlendShapes(visualsData.BodyType);
    } else {
        Log::Info(LogID::GRAPHICS,
                  "CatVisualsMaterial.RegenerateTextures Load finished after object was destroyed or a new load "
                  "replaced it! [{0}]",
                  routineId);
        ReturnTextures(visualsData);
    }
}

void CatVisualsMaterial::AssignBakedTextures(const CatVisualsGenerator::VisualTextureTargets& targets) {
    for (const auto& renderer : m_catBodyRenderers) {
        if (!renderer) continue;
        renderer->SetOverrides(Body, Textures(targets.Albedo, "_DetailTex", targets.Detail));
        // Both eyes share one texture and differ only in their gradient.
        renderer->SetOverrides(FirstEye, Textures(targets.EyeTexture, "_GradientRamp", targets.EyeGradient));
        renderer->SetOverrides(SecondEye, Textures(targets.EyeTexture, "_GradientRamp", targets.SecondEyeGradient));
    }
    ShowRenderers(true);
}

void CatVisualsMaterial::SetBlendShapes(int bodyType) {
    const auto& body = m_visualsDatabase->GetBodyTypeDatabase(bodyType);
    m_catWhiskersRenderer->SetMesh(body.WhiskersLOD0);
    // The first body renderer must exist, or `at` throws. The second is optional.
    m_catBodyRenderers.at(0)->SetMesh(body.CatMeshLOD0);
    if (m_catBodyRenderers.size() > 1) m_catBodyRenderers[1]->SetMesh(body.CatMeshLOD1);
    ApplyKitten(true);
}

void CatVisualsMaterial::ShowRenderers(bool shown) {
    for (const auto& renderer : m_catBodyRenderers) {
        if (renderer) renderer->SetEnabled(shown);
    }
    if (m_catWhiskersRenderer) m_catWhiskersRenderer->SetEnabled(shown);
}

// Does nothing when no look is shown, so disabling and then destroying a cat returns its textures
// once.
void CatVisualsMaterial::ReleaseTextures() {
    if (!m_catVisualsData) return;
    for (const auto& renderer : m_catBodyRenderers) {
        if (!renderer) continue;
        for (const Slot slot : {Body, FirstEye, SecondEye}) renderer->ClearOverrides(slot);
    }
    ShowRenderers(false);
    ReturnTextures(m_texturesTakenFor);
    m_catVisualsData.reset();
}

void CatVisualsMaterial::SetKitten(bool isKitten) {
    if (m_catVisualsData) m_catVisualsData->UpdateKitten(isKitten);
}

// Works from the look on show, not from the one being loaded. An override counts from 0 upwards,
// so a scale of 0 is applied as such. With a blend override of 40 the kitten shape gets 40, and
// the blink groups get 60 for the adult and 40 for the kitten.
void CatVisualsMaterial::ApplyKitten(bool applyKittenScale) {
    const bool isKitten = m_catVisualsData && m_catVisualsData->IsKitten;
    const float ownScale = isKitten && applyKittenScale ? KITTEN_SCALE : 1;
    const Vec3 scale(m_kittenScaleOverride >= 0 ? m_kittenScaleOverride : ownScale);
    // This can run every frame, so an unchanged scale is not written again.
    if (m_catRoot->LocalScale() != scale) m_catRoot->SetLocalScale(scale);

    const float weight = m_kittenBlendOverride >= 0 ? m_kittenBlendOverride : isKitten ? KITTEN_BLENDSHAPE : 0;
    for (const auto& renderer : m_catBodyRenderers) renderer->SetBlendShapeWeight(KITTEN_BLENDSHAPE_INDEX, weight);
    m_catWhiskersRenderer->SetBlendShapeWeight(KITTEN_BLENDSHAPE_INDEX, weight);

    // A kitten's larger eyes have blinks of their own.
    if (!m_blendShapeController) return;
    m_blendShapeController->SetShapeGroupWeight("Age", "Adult", KITTEN_BLENDSHAPE - weight);
    m_blendShapeController->SetShapeGroupWeight("Age", "Kitten", weight);
    m_blendShapeController->Apply();
}

void CatVisualsMaterial::OnLateUpdate() {
    if (m_shouldUpdate) ApplyKitten(true);
}

void CatVisualsMaterial::OnDisable() {
    if (!m_releaseOnDisable) return;
    // Enabling again shows the newest look that was asked for.
    m_isLoading = false;
    // The flag is cleared directly, as `EndCurrentLoad` would also drop the request. The shown
    // look has to be copied before `ReleaseTextures` resets it.
    if (!m_loadingVisualsData) m_loadingVisualsData = m_catVisualsData;
    ReleaseTextures();
}

void CatVisualsMaterial::OnDestroy() {
    EndCurrentLoad();
    ReleaseTextures();
}
