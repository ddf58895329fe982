#include "game/hud/badges/NewGeneBadge.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Fitters.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "game/app/CoroutineManager.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(NewGeneBadge)

namespace {

/// A badge in a row takes the size that the row gives it; one that stands apart, at the corner of a chip, its own.
void Resize(RectTransform& rect, Vec2 size) {
    rect.SetWantedSize(size);
    const auto element = rect.Object().GetComponent<LayoutElement>();
    if (element && element->IgnoresLayout()) rect.SetSizeDelta(size);
}

/// The width its label's text needs; none when it has no text.
float LabelWidth(const Handle<SceneObject>& label) {
    if (!label) return 0;
    const auto text = label->GetComponent<SmartText>();
    return text ? text->PreferredWidth() : 0;
}

}  // namespace

void NewGeneBadge::Describe(Type<NewGeneBadge>& type) {
    type.Optional("contentSizeFitter", &NewGeneBadge::m_contentSizeFitter)
        .Optional("rectTransform", &NewGeneBadge::m_rectTransform)
        .Optional("text", &NewGeneBadge::m_text)
        .Optional("playOnEnable", &NewGeneBadge::m_playOnEnable)
        .Optional("waitToAnimate", &NewGeneBadge::m_waitToAnimate)
        .Optional("animationResizeTime", &NewGeneBadge::m_animationResizeTime);
}

void NewGeneBadge::OnEnable() {
    if (m_playOnEnable) PlayNewAnimation();
}

void NewGeneBadge::OnDestroy() {
    if (m_shrinking && CoroutineManager::Exists()) CoroutineManager::Instance()->StopScheduledEnumerator(m_shrinking);
}

void NewGeneBadge::PlayNewAnimation() {
    if (m_alreadyPlayed || !Object().IsActiveInHierarchy()) return;
    if (m_text) m_text->SetActive(true);
    if (m_contentSizeFitter) m_contentSizeFitter->SetEnabled(true);
    const Handle<RectTransform> rect = m_rectTransform ? m_rectTransform : Object().GetComponent<RectTransform>();
    // Back to its full width, which an earlier shrink may have taken.
    if (rect && m_fullSize.x > 0) Resize(*rect, m_fullSize);
    if (m_shrinking) CoroutineManager::Instance()->StopScheduledEnumerator(m_shrinking);
    m_shrinking = CoroutineManager::Instance()->StartRoutine(Shrink(this));
    m_alreadyPlayed = true;
}

// On the shared runner, so that a badge that goes out of sight still ends as a dot; the handle notices its end.
Routine NewGeneBadge::Shrink(Handle<NewGeneBadge> badge) {
    co_await WaitSeconds(badge->m_waitToAnimate);
    if (!badge) co_return;
    if (badge->m_contentSizeFitter) badge->m_contentSizeFitter->SetEnabled(false);
    const Handle<SceneObject> label = badge->m_text;
    const Handle<RectTransform> rect =
        badge->m_rectTransform ? badge->m_rectTransform : badge->Object().GetComponent<RectTransform>();
    if (rect) {
        const Vec2 size = rect->Size();
        if (badge->m_fullSize.x <= 0) badge->m_fullSize = rect->WantedSize();
        const float side = size.y;
        // The label stays while the pill still holds it, so that the pill is never seen wide and empty.
        const float labelWidth = LabelWidth(label) + side / 2;
        co_await Tween::Value(&*badge, size, Vec2(side, side), badge->m_animationResizeTime,
                              [rect, label, labelWidth](Vec2 value) {
                                  if (rect) Resize(*rect, value);
                                  if (label && value.x < labelWidth) label->SetActive(false);
                              });
    }
    if (badge && badge->m_text) badge->m_text->SetActive(false);
    if (badge) badge->m_shrinking = {};
}
