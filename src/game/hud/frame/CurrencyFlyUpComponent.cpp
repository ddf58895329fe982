/*
 * Animates payouts as icons that fly along curves to the HUD, then has the HUD count them up.
 * LaunchCurrencies ends any earlier launch and starts the Launch routine, which sends out each
 * currency through LaunchCurrency and waits for a shared counter to fall to zero. The first icon
 * to land in a lane starts that currency's count-up, and the end of the count-up lowers the
 * counter. Curves are computed in this object's own space, so start and end points are converted
 * to it first.
 */
#include "game/hud/frame/CurrencyFlyUpComponent.h"

#include <numbers>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Random.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "lib/ui/widgets/layout/RectTransformUtils.h"

VELMORA_TYPE(CurrencyFlyUpComponent)

namespace {

constexpr float CONTROL_POINT_2_PERCENTAGE = 0.5f;

FrameScreen& Hud() {
    return *GameContext::Instance()->Frame;
}

// A mean of 1.5 with a spread of 0.4 gives 0.9 to 2.1, so icons that leave together land one after
// another.
float Vary(float mean, float spread) {
    return mean * Random::Shared().Range(1 - spread, 1 + spread);
}

}  // namespace

void CurrencyFlyUpComponent::Lane::Describe(Type<Lane>& type) {
    type.Required("icon", &Lane::Icon).Required("trail", &Lane::Trail).Optional("count", &Lane::Count);
}

void CurrencyFlyUpComponent::Describe(Type<CurrencyFlyUpComponent>& type) {
    type.Required("lanes", &CurrencyFlyUpComponent::m_lanes)
        .Optional("raisedCanvases", &CurrencyFlyUpComponent::m_raisedCanvases)
        .Optional("totalTrailEffectTime", &CurrencyFlyUpComponent::m_totalTrailEffectTime)
        .Optional("totalTrailTimeVariationRange", &CurrencyFlyUpComponent::m_totalTrailTimeVariationRange)
        .Optional("controlPoint1CircleRadius", &CurrencyFlyUpComponent::m_controlPoint1CircleRadius)
        .Optional("bezierVariationRange", &CurrencyFlyUpComponent::m_bezierVariationRange)
        .Optional("trailAnimationCurve", &CurrencyFlyUpComponent::m_trailAnimationCurve)
        .Optional("particleSizeAtStart", &CurrencyFlyUpComponent::m_particleSizeAtStart)
        .Optional("particleSizeAtMid", &CurrencyFlyUpComponent::m_particleSizeAtMid)
        .Optional("particleSizeAtEnd", &CurrencyFlyUpComponent::m_particleSizeAtEnd);
}

void CurrencyFlyUpComponent::LaunchCurrencies(const EnterParams& params) {
    // The icons are needed again, so any that are still on their way arrive now.
    StopRoutine(m_launch);
    // The old routine is stopped before its flights are completed, or it could later clear the
    // progress flag and call the new callback in the middle of the new launch.
    for (const auto& [currency, lane] : m_lanes) lane.Flight.Kill(true);

    m_callback = params.Callback;
    SetInProgress(true);
    m_launch = StartRoutine(Launch(params));
}

// The parameters are taken by value because the routine outlives the call, and the caller may have
// built them in a local variable.
Routine CurrencyFlyUpComponent::Launch(EnterParams params) {
    const auto outstanding = std::make_shared<int>(0);
    for (const auto& [currency, payout] : params.Payouts) {
        // If no payout is left, the routine still waits a frame, refreshes the energy and calls
        // back.
        if (payout.Amount <= 0) continue;
        std::vector<Vec2> starts;
        for (const Vec2& position : payout.StartPosList) {
            starts.push_back(GetFrameCanvasScreenSpacePos(position, params.OriginalScreenCamera));
        }
        // Counted before the launch, since a currency without icons goes straight to its count-up.
        // Payouts of 100 coins, 5 premium and 0 energy bring the counter to 2.
        ++*outstanding;
        LaunchCurrency(currency, payout.Amount, starts, outstanding);
    }
    // At least one frame, so that a callback that launches again does not do so inside this call.
    co_await NextFrame();
    co_await WaitUntil([outstanding] { return *outstanding == 0; });

    // Forced, because the HUD may still be paused. It also brings DisplayAmount up to date, which
    // the count-up does not.
    Hud().PhotoEnergyDisplay()->RefreshEnergyCount(true);
    SetInProgress(false);
    // The handle and the callback are both cleared before the call. A callback that launches again
    // would otherwise stop this running routine, and clearing afterwards would wipe out the
    // callback it had just set.
    m_launch = {};
    if (const auto callback = std::exchange(m_callback, {})) callback();
}

void CurrencyFlyUpComponent::LaunchCurrency(CurrencyType currency, int amount, const std::vector<Vec2>& starts,
                                            Outstanding outstanding) {
    const auto countUp = [=] { Hud().LerpCurrencies([outstanding] { --*outstanding; }, {{currency, amount}}); };
    const auto found = m_lanes.find(currency);
    // Without a lane, icons or a start position nothing can land, so the count-up begins at once
    // and the launch can still finish.
    if (found == m_lanes.end() || found->second.Count < 1 || starts.empty()) return countUp();

    // Copies are made only up to Count and are used again by later launches, which is why
    // LaunchCurrencies must end a flight before it starts the next.
    Lane& lane = found->second;
    while (std::ssize(lane.Trails) < lane.Count) lane.Trails.push_back(Instantiate(lane.Trail, &Object()));

    const Vec2 end = Object().InverseTransformPoint(lane.Icon->Position());
    // All icons of the lane share this flag. With 8 of them, the first to land starts the count-up
    // for the whole amount, and the other 7 just disappear.
    const auto currenciesLerped = std::make_shared<bool>(false);
    lane.Flight = Tween::Sequence(this).OnComplete([currency] { Hud().SetCurrencyAnimationState(currency, false); });
    for (size_t i = 0; i < lane.Trails.size(); ++i) {
        const auto land = [=, trail = lane.Trails[i]] {
            trail->Object().SetActive(false);
            if (std::exchange(*currenciesLerped, true)) return;
            countUp();
            Hud().SetCurrencyAnimationState(currency, true);
        };
        // All flights are inserted at time 0. Eight icons over three start positions are split 3,
        // 3 and 2.
        lane.Flight.Insert(0, Fly(lane.Trails[i], starts[i % starts.size()], end).OnComplete(land));
    }
}

Tween CurrencyFlyUpComponent::Fly(const Handle<RectTransform>& trail, Vec2 start, Vec2 end) {
    // The first bend pulls away from the counter, and to a random side.
    const Vec2 away = start == end ? Vec2(0) : glm::normalize(start - end);
    const float angle = Random::Shared().Range(0.0f, 2 * std::numbers::pi_v<float>);
    const Vec2 scatter =
        Vary(m_controlPoint1CircleRadius, m_bezierVariationRange) * Vec2(std::cos(angle), std::sin(angle));
    // With the default radius of 340 the pull is about 113 units and the scatter 306 to 374, so
    // the random side has the greater say.
    const Vec2 control1 = start + away * (m_controlPoint1CircleRadius / 3) + scatter;
    const Vec2 control2 = Maths::Lerp(start, end, CONTROL_POINT_2_PERCENTAGE);

    const auto place = [=, this](float progress) {
        const Vec2 point = Utils::CalculateBezierPoint(start, control1, control2, end, progress);
        trail->SetWorldPosition(Object().TransformPoint(Vec3(point, 0)));
        trail->Object().SetLocalScale(Vec3(GetCurrentCurrencySize(progress)));
    };
    // The icon is placed before it is switched on, or it could appear for a moment where it last
    // landed.
    place(0);
    trail->Object().SetActive(true);
    return Tween::Run(this, Vary(m_totalTrailEffectTime, m_totalTrailTimeVariationRange), place)
        .SetEase(m_trailAnimationCurve);
}

Vec2 CurrencyFlyUpComponent::GetFrameCanvasScreenSpacePos(Vec2 originalPos,
                                                          const Handle<Camera>& originalScreenCamera) const {
    const Camera* camera = originalScreenCamera ? &*originalScreenCamera : nullptr;
    return Object().InverseTransformPoint(
        Ombrel::UI::RectTransformUtils::ConvertToUIPosition(Vec3(originalPos, 0), Object(), camera, nullptr));
}

float CurrencyFlyUpComponent::GetCurrentCurrencySize(float t) const {
    constexpr float Mid = 1.0f / 3;
    // By default the size grows from 0.75 to 1 over the first third and then shrinks to 0.6. At t
    // = 1/6 it is 0.875, and at t = 2/3 it is 0.8.
    return t <= Mid ? Maths::Lerp(m_particleSizeAtStart, m_particleSizeAtMid, t / Mid)
                    : Maths::Lerp(m_particleSizeAtMid, m_particleSizeAtEnd, (t - Mid) / (1 - Mid));
}

void CurrencyFlyUpComponent::SetInProgress(bool inProgress) {
    m_currencyAnimationInProgress = inProgress;
    for (const auto& canvas : m_raisedCanvases) canvas->SetOverrideSorting(inProgress);
}
