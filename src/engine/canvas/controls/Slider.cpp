/*
 * Turns a finger's place along a track into a number within a range, and shows that number by
 * moving anchors. Presses and drags end in Set, which limits, rounds, stores, shows and then
 * announces a changed value. SetRange, SetReversed and OnEnable call ShowValue themselves, because
 * there the picture can be out of date although the value is the same.
 */
#include "engine/canvas/controls/Slider.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"

VELMORA_TYPE(Slider)

void Slider::Describe(Type<Slider>& type) {
    type.Base<Selectable>()
        .Optional("value", &Slider::m_value)
        .Optional("min", &Slider::m_min)
        .Optional("max", &Slider::m_max)
        .Optional("wholeNumbers", &Slider::m_wholeNumbers)
        .Optional("vertical", &Slider::m_vertical)
        .Optional("fill", &Slider::m_fill)
        .Optional("handle", &Slider::m_handle)
        .Optional("onValueChanged", &Slider::m_onValueChanged);
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    SetValue(m_value);
    // Set returns early for an unchanged value, yet its share may have moved: 5 is halfway from 0
    // to 10 but a quarter of the way from 0 to 20.
    ShowValue();
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    const RectTransform& track =
        m_handle && m_handle->ParentRect() ? *m_handle->ParentRect() : RectTransform::Of(*this);
    const auto local = track.ScreenToLocal(event.position);
    if (!local || !IsInteractable()) return;
    const Axis axis = m_vertical ? Vertical : Horizontal;
    // On a track from -100 to 100 a finger at 50 has share 0.75. In a range of 0 to 10 that gives
    // 7.5, or 2.5 when mirrored.
    const float share = Maths::InverseLerp(track.GetRect().Min()[axis], track.GetRect().Max()[axis], (*local)[axis]);
    SetValue(Maths::Lerp(m_min, m_max, Mirrored() ? 1 - share : share));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through clamp, so it becomes the minimum. The inner max keeps clamp's bounds
    // in order when m_max is below m_min.
    value = std::isnan(value) ? m_min : std::clamp(value, m_min, std::max(m_min, m_max));
    if (m_wholeNumbers) value = std::nearbyint(value);
    if (std::exchange(m_value, value) == value) return;
    ShowValue();
    if (!notify) return;
    m_onValueChanged.Invoke(value);
    OnValueChanged.Raise(value);
}

void Slider::SetReversed(bool reversed) {
    if (std::exchange(m_reversed, reversed) != reversed) ShowValue();
}

void Slider::ShowValue() const {
    const Axis axis = m_vertical ? Vertical : Horizontal;
    const float end = Mirrored() ? 1 - NormalisedValue() : NormalisedValue();
    const auto moved = [&](Vec2 anchor, float place) {
        anchor[axis] = place;
        return anchor;
    };
    // With the value a quarter of the way along, the fill spans 0 to 0.25, or 0.75 to 1 when
    // mirrored, and both handle anchors sit at 0.25 or 0.75.
    if (m_fill) {
        // The fill runs from the start, which is the right once mirrored, to the value.
        m_fill->SetAnchors(moved(m_fill->AnchorMin(), Mirrored() ? end : 0),
                           moved(m_fill->AnchorMax(), Mirrored() ? 1 : end));
    }
    if (m_handle) m_handle->SetAnchors(moved(m_handle->AnchorMin(), end), moved(m_handle->AnchorMax(), end));
}
