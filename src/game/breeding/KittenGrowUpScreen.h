#pragma once

#include "engine/async/Curve.h"
#include "engine/base/Handle.h"
#include "game/app/params/KittenGrowUpParams.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/cats/CatData.h"

class Animator;

class Camera;
class CatAgent;
class CatComposite;
namespace Ombrel::UI {
class LocaliseSmartText;
}
using Ombrel::UI::LocaliseSmartText;

/// A kitten whose time has come, alone before a still of the sanctuary: the player grows it up, which the server
/// confirms and a morph from kitten to adult shows, or watches a video to keep it a kitten a while longer, once.
class KittenGrowUpScreen : public VOSKUIScreen {
public:
    using EnterParams = KittenGrowUpParams;
    static constexpr const char* VideoPlacement = "ivi_kitten_timer";

    static void Describe(Type<KittenGrowUpScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    Task<> PreExitCoroutine() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override { StartGrowUp(); }

    void StartGrowUp();
    void ExtendTimer();
    void OnEndIVI(bool watched);
    bool ExtendTimerEligible() const;
    bool GrowingUp() const { return m_growingUp; }

private:
    Routine GrowUpRoutine();
    Routine ExtendTimerRoutine();
    Routine WaitForStairs();
    /// The time a video adds, in the language's units, written again when the language changes.
    void ShowExtensionLength();
    void ResetCat();
    static void SendExtendCTA(ANXTracking::CTAType type);

    Handle<CatAgent> m_catAgent;
    Handle<CatComposite> m_catComposite;
    /// Celebrates the morph on "GrowUp".
    Handle<Animator> m_screenAnimator;
    Handle<SceneObject> m_extendTimerParent, m_growUpParent;
    Handle<Camera> m_environmentCamera;
    Handle<LocaliseSmartText> m_extendTimerText;
    Curve m_kittenBlendShapeCurve = Ease::InOutQuad;
    float m_kittenBlendShapeTime = 2.5f;
    Curve m_kittenScaleCurve = Ease::InOutQuad;
    float m_kittenScaleTime = 2.5f;
    float m_postGrowUpDelay = 3;

    CatPtr m_shownCatData;
    bool m_growingUp = false;
};
