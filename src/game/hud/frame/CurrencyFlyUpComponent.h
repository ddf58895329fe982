#pragma once

#include <map>

#include "engine/async/Tween.h"
#include "engine/scene/Component.h"
#include "game/balancing/CurrencyType.h"

class Camera;
class Canvas;
class RectTransform;

/// Flies a handful of icons from where a reward was shown to its counter on the HUD, the same number for any amount.
/// The counter starts to count up as the first one lands.
class CurrencyFlyUpComponent : public Component {
public:
    struct EnterParams {
        struct Payout {
            /// Nothing flies for 0.
            int Amount = 0;
            /// The icons take these in turn. They are world positions: on an overlay canvas, an object's `Position()`.
            std::vector<Vec2> StartPosList{Vec2(0)};
        };

        /// For soft and premium currency, both kinds of experience and photo energy.
        std::map<CurrencyType, Payout> Payouts;
        /// What draws the start positions; none for an overlay canvas.
        Handle<Camera> OriginalScreenCamera;
        /// Called once every counter has finished.
        std::function<void()> Callback;
    };

    static void Describe(Type<CurrencyFlyUpComponent>& type);

    /// A launch during another takes its place, and only the new callback is called.
    void LaunchCurrencies(const EnterParams& params);
    bool CurrencyAnimationInProgress() const { return m_currencyAnimationInProgress; }
    void ClearCallback() { m_callback = {}; }

private:
    /// One currency's way to the HUD.
    struct Lane {
        static void Describe(Type<Lane>& type);

        Handle<SceneObject> Icon;
        /// An inactive object, which is copied until there are `Count`.
        Handle<RectTransform> Trail;
        int Count = 8;

        std::vector<Handle<RectTransform>> Trails;
        Tween Flight;
    };

    /// Its copies count the currencies of a launch that have yet to finish.
    using Outstanding = std::shared_ptr<int>;

    Routine Launch(EnterParams params);
    void LaunchCurrency(CurrencyType currency, int amount, const std::vector<Vec2>& starts, Outstanding outstanding);
    Tween Fly(const Handle<RectTransform>& trail, Vec2 start, Vec2 end);
    /// In this object's own space.
    Vec2 GetFrameCanvasScreenSpacePos(Vec2 originalPos, const Handle<Camera>& originalScreenCamera) const;
    float GetCurrentCurrencySize(float t) const;
    void SetInProgress(bool inProgress);

    std::map<CurrencyType, Lane> m_lanes;
    /// These override their sort order during a launch, so that the counters rise above the popup that pays out.
    std::vector<Handle<Canvas>> m_raisedCanvases;
    float m_totalTrailEffectTime = 1.5f;
    float m_totalTrailTimeVariationRange = 0.4f;
    /// How far the icons scatter before they turn to the counter, in canvas units.
    float m_controlPoint1CircleRadius = 340;
    float m_bezierVariationRange = 0.1f;
    Curve m_trailAnimationCurve{{{0, 0}, {1, 1}}};
    float m_particleSizeAtStart = 0.75f, m_particleSizeAtMid = 1, m_particleSizeAtEnd = 0.6f;

    bool m_currencyAnimationInProgress = false;
    RoutineHandle m_launch;
    std::function<void()> m_callback;
};
