#include "engine/assets/Type.h"
#include "engine/canvas/controls/ScrollView.h"
#include "lib/ui/widgets/masks/SoftMask.h"

/// Fades the top and bottom of a list, each only while more of the list lies beyond it. It does so by sliding the
/// fading edges of a soft mask in from outside the viewport. A list that fits is drawn without the mask.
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

private:
    void Follow(const Vec2& position) {
        const auto view = GetComponent<ScrollView>();
        const float travel = view->Content().Size().y - view->Viewport().Size().y;
        const auto outside = [&](float share) { return std::clamp(m_fadeLength - travel * share, 0.0f, m_fadeLength); };
        m_mask->SetEnabled(view->Scrolls(Vertical) && travel > 1);
        m_edges->SetOffsets({-m_fadeLength, -outside(position.y)}, {m_fadeLength, outside(1 - position.y)});
    }

    Handle<Ombrel::UI::SoftMask> m_mask;
    Handle<RectTransform> m_edges;
    float m_fadeLength = 0;
};

VELMORA_TYPE(SoftScrollEdges)
