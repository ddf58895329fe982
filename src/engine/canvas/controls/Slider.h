#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Binding.h"

class RectTransform;

/// A value between two ends, dragged from left to right (or upwards), or from right to left once reversed. `fill`
/// stretches, and `handle` moves, within their parents. One that is not interactable serves as a progress bar.
class Slider : public Selectable, public IDragHandler {
public:
    static void Describe(Type<Slider>& type);

    float Value() const { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalisedValue() const { return Maths::InverseLerp(m_min, m_max, m_value); }
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    /// Sideways, it grows from the right.
    void SetReversed(bool reversed);

    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;
    void OnFieldsAnimated() override { ShowValue(); }

    Event<float> OnValueChanged;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void ShowValue() const;
    bool Mirrored() const { return m_reversed && !m_vertical; }

    float m_value = 0, m_min = 0, m_max = 1;
    bool m_wholeNumbers = false, m_vertical = false, m_reversed = false;
    Handle<RectTransform> m_fill, m_handle;
    Binding m_onValueChanged;
};
