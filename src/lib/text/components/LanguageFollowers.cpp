// Components that follow the language without having a text of their own. Only content refers to them.

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace Ombrel::UI {
namespace {

bool IsRightToLeft() {
    return LocalisationManager::Instance()->GlobalBidiMode() == Localisation::BidiMode::RightToLeft;
}

/// Applies itself when it is created and after each change of language, whether or not its object is active.
class ALanguageFollower : public Component {
protected:
    virtual void Apply() = 0;

    void OnCreate() override {
        LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &ALanguageFollower::Apply);
        Apply();
    }
};

enum class JustifyModes { LeftAlignedInEnglish, RightAlignedInEnglish };
VELMORA_ENUM(JustifyModes, LeftAlignedInEnglish, RightAlignedInEnglish)

/// Aligns a text to the side that the language starts reading from, or to the other.
class JustifyByLanguageDirection : public ALanguageFollower {
public:
    static void Describe(Type<JustifyByLanguageDirection>& type) {
        type.Optional("justifyMode", &JustifyByLanguageDirection::m_justifyMode)
            .Optional("text", &JustifyByLanguageDirection::m_text);
    }

private:
    static TextAnchor SwitchSide(TextAnchor current, bool getLeft) {
        return static_cast<TextAnchor>(EnumValue(current) / 3 * 3 + (getLeft ? 0 : 2));
    }

    void Apply() override {
        if (!m_text) m_text = GetComponent<SmartText>();
        const bool getLeft = (m_justifyMode == JustifyModes::LeftAlignedInEnglish) != IsRightToLeft();
        m_text->SetAlignment(SwitchSide(m_text->GetAlignment(), getLeft));
    }

    JustifyModes m_justifyMode = JustifyModes::LeftAlignedInEnglish;
    Handle<SmartText> m_text;
};

/// Keeps its object active only in the listed languages.
class ShowForSpecificLanguage : public ALanguageFollower {
public:
    static void Describe(Type<ShowForSpecificLanguage>& type) {
        type.Required("whichLanguages", &ShowForSpecificLanguage::m_whichLanguages);
    }

private:
    void Apply() override {
        Object().SetActive(std::ranges::count(m_whichLanguages, LocalisationManager::Instance()->CurrentLanguage()) >
                           0);
    }

    std::vector<std::string> m_whichLanguages;
};

/// Flips its object, such as an arrow, in right-to-left languages.
class MirrorForRtl : public ALanguageFollower {
    void Apply() override {
        Vec3 scale = Object().LocalScale();
        scale.x = IsRightToLeft() ? -std::abs(scale.x) : std::abs(scale.x);
        Object().SetLocalScale(scale);
    }
};

/// Lays its row out from the right in right-to-left languages, for a row read in order, such as a list of words or
/// a row of buttons; on a slider, it fills from the right, and a horizontal gradient runs from the right, such as a
/// selected tab's, whose strong end stands away from the side that the tab is read from.
class ReverseForRtl : public ALanguageFollower {
    void Apply() override {
        // A column reads down in every language.
        if (const auto row = GetComponent<LinearLayout>(); row && !row->IsVertical()) row->SetReversed(IsRightToLeft());
        if (const auto flow = GetComponent<FlowLayout>()) flow->SetReversed(IsRightToLeft());
        if (const auto slider = GetComponent<Slider>()) slider->SetReversed(IsRightToLeft());
        if (const auto gradient = GetComponent<GradientEffect>(); gradient && gradient->IsHorizontal())
            gradient->SetReversed(IsRightToLeft());
    }
};

/// Moves its object to the other side of its parent in right-to-left languages, as in a mirror, such as a corner of
/// the HUD; with `turn`, turned the other way too, such as a tooltip's pointer. What lies inside keeps its own order.
class SwapSidesForRtl : public ALanguageFollower {
public:
    /// A copy of a mirrored object starts mirrored.
    static void Describe(Type<SwapSidesForRtl>& type) {
        type.Optional("turn", &SwapSidesForRtl::m_turn).Kept(&SwapSidesForRtl::m_mirrored);
    }

private:
    void Apply() override {
        RectTransform& rect = RectTransform::Of(*this);
        const bool mirrored = IsRightToLeft();
        if (std::exchange(m_mirrored, mirrored) == mirrored) return;
        const Vec2 min = rect.AnchorMin(), max = rect.AnchorMax(), pivot = rect.Pivot();
        rect.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect.SetPivot({1 - pivot.x, pivot.y});
        rect.SetAnchoredPosition({-rect.AnchoredPosition().x, rect.AnchoredPosition().y});
        if (!m_turn) return;
        const Quat turn = Object().LocalRotation();
        Object().SetLocalRotation(Quat(turn.w, turn.x, -turn.y, -turn.z));
    }

    bool m_turn = false;
    bool m_mirrored = false;
};

/// Moves a 3D object to its mirror place across its parent's upright plane in right-to-left languages, turned the other
/// way, such as a cat that stands beside a panel that swaps sides.
class MirrorPlaceForRtl : public ALanguageFollower {
public:
    static void Describe(Type<MirrorPlaceForRtl>& type) { type.Kept(&MirrorPlaceForRtl::m_mirrored); }

private:
    void Apply() override {
        const bool mirrored = IsRightToLeft();
        if (std::exchange(m_mirrored, mirrored) == mirrored) return;
        SceneObject& object = Object();
        const Vec3 position = object.LocalPosition(), angles = object.LocalEulerAngles();
        object.SetLocalPosition({-position.x, position.y, position.z});
        object.SetLocalEulerAngles({angles.x, -angles.y, -angles.z});
    }

    bool m_mirrored = false;
};

VELMORA_TYPE(JustifyByLanguageDirection)
VELMORA_TYPE(ShowForSpecificLanguage)
VELMORA_TYPE(MirrorForRtl)
VELMORA_TYPE(ReverseForRtl)
VELMORA_TYPE(SwapSidesForRtl)
VELMORA_TYPE(MirrorPlaceForRtl)

}  // namespace
}  // namespace Ombrel::UI
