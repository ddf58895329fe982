#include "engine/assets/Type.h"
#include "engine/canvas/controls/ScrollView.h"
#include "lib/ui/widgets/masks/SoftMask.h"

/// Fades each end of a list, top and bottom or left and right as it scrolls, only while more of the list lies beyond
/// that end, so that a cell cut at the edge reads as one that scrolls into view. It does so by sliding the fading edges
/// of a soft mask in from outside the viewport. A list that fits is drawn without the mask.
class SoftScrollEdges : public Component {
public:
    static void Describe(Type<SoftScrollEdges>& type) {
        type.Needs<ScrollView>()
            .Required("mask", &SoftScrollEdges::m_mask)
            .Required("edges", &SoftScrollEdges::m_edges)
            .Required("fadeLength", &SoftScrollEdges::m_fadeLength);
    }

protected:
    void OnEnable() override { GetComponent<ScrollView>()->OnValueChanged.Subscribe(this, &SoftScrollEdges::Follow); }
    // A list filled or laid out anew moves no scroll bar, yet may come to need its edges or lose them.
    void OnLateUpdate() override {
        const auto view = GetComponent<ScrollView>();
        Follow({view->NormalisedPosition(Horizontal), view->NormalisedPosition(Vertical)});
    }

private:
    void Follow(const Vec2& position) {
        const auto view = GetComponent<ScrollView>();
        const Vec2 travel = view->Content().Size() - view->Viewport().Size();
        const bool across = view->Scrolls(Horizontal) && travel.x > 1, down = view->Scrolls(Vertical) && travel.y > 1;
        // How far an edge stands outside the viewport: all its fade while the list is at that end, none once more
        // than the fade lies beyond it.
        const auto outside = [&](bool scrolls, float length, float share) {
            return scrolls ? std::clamp(m_fadeLength - length * share, 0.0f, m_fadeLength) : m_fadeLength;
        };
        const Vec2 min(-outside(across, travel.x, position.x), -outside(down, travel.y, position.y));
        const Vec2 max(outside(across, travel.x, 1 - position.x), outside(down, travel.y, 1 - position.y));
        if (m_mask->IsEnabled() != (across || down)) m_mask->SetEnabled(across || down);
        if (m_edges->OffsetMin() != min || m_edges->OffsetMax() != max) m_edges->SetOffsets(min, max);
    }

    Handle<Ombrel::UI::SoftMask> m_mask;
    Handle<RectTransform> m_edges;
    float m_fadeLength = 0;
};

VELMORA_TYPE(SoftScrollEdges)
