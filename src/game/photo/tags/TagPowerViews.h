#pragma once

#include <optional>
#include <span>

#include "engine/async/Routine.h"
#include "engine/async/Tween.h"
#include "engine/base/Enum.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "game/model/items/ItemPtr.h"

class Camera;
class CanvasGroup;
class PhotoCustomiseScreen;
class RectTransform;
class SanctuaryPropSpace;
class TagsComponent;
struct PhotoRequirement;
namespace Ombrel::UI {
class LocaliseTextBase;
}

// Views that help the player stage a photo for the photo task in hand, around the tag chips.

/// How much the props and cats placed in the studio's photo score against the task: it counts to each new total, and
/// tells the scene whether the total rose or fell.
class TagPowerComponent : public Component {
public:
    static void Describe(Type<TagPowerComponent>& type);

    /// When the studio is entered.
    void Init();
    void UpdateTagPower();
    void OnPropEquipped(const Handle<SanctuaryPropSpace>& space, const ItemPtr& item);

    int TagPower() const { return m_previousTagPower; }

    /// When a change raises the total, or lowers it; not for the first total.
    Binding OnTagPowerUp, OnTagPowerDown;

protected:
    void OnDestroy() override;

private:
    int ComputeTagPower() const;
    Routine CountTo(int target);

    Handle<PhotoCustomiseScreen> m_screen;
    Handle<Ombrel::UI::LocaliseTextBase> m_powerText;
    float m_lerpAnimationTime = 0.7f;

    std::shared_ptr<const PhotoRequirement> m_requirements;
    int m_previousTagPower = 0;
    Tween m_count;
};

/// A label over one furniture spot: which of the task's tags its prop carries. It fades out after a while.
class ShowFurnitureTagUI : public Component {
public:
    static void Describe(Type<ShowFurnitureTagUI>& type);

    void Init(Handle<SanctuaryPropSpace> space) { m_space = std::move(space); }
    const Handle<SanctuaryPropSpace>& Space() const { return m_space; }
    /// How many of the tags the placed prop carries, in the given order; none hides the label.
    int ShowTags(const std::vector<int>& tags, const ItemPtr& item);
    void Show();
    void Hide();

private:
    float m_timeUntilFadeOut = 2;
    float m_fadeOutTime = 2;
    Handle<TagsComponent> m_tagComponent;
    Handle<CanvasGroup> m_canvasGroup;

    Handle<SanctuaryPropSpace> m_space;
    Tween m_fadeOutSequence;
};

/// The labels over the sanctuary's furniture spots, one for each, shown while the player asks for them.
class ShowTagsComponent : public Component {
public:
    enum class HeaderType { None = 0, NoFurnitureEquipped = 1 };

    static void Describe(Type<ShowTagsComponent>& type);

    void ShowTags(bool show);
    void ToggleTags() { ShowTags(!m_showingTags); }
    void SetHeader(HeaderType type);
    void RefreshTags();
    void RefreshButtonPositions();
    void RequirementsChanged();

    bool ShowingTags() const { return m_showingTags; }
    const std::vector<Handle<ShowFurnitureTagUI>>& Labels() const { return m_tagButtons; }

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void MakeLabels();

    Handle<SceneObject> m_noEquippedTagsAvailableHeader;
    Handle<ShowFurnitureTagUI> m_template;
    Handle<SceneObject> m_tagButtonsParent;
    Handle<RectTransform> m_canvasRectTransform;
    Handle<Camera> m_camera;

    std::vector<Handle<ShowFurnitureTagUI>> m_tagButtons;
    bool m_showingTags = false;
};
VELMORA_ENUM(ShowTagsComponent::HeaderType, None, NoFurnitureEquipped)

/// A tip that introduces the furniture labels, a few times in the player's whole history.
class ShowTagsTooltip : public Component {
public:
    static constexpr std::string_view SHOWN_TIMES_KEY = "show_tags_shown_times";

    static void Describe(Type<ShowTagsTooltip>& type);

    void Show(float delay);
    void Hide();
    /// Beside its button as authored, or below it where only that leaves these screen rectangles clear; where neither
    /// does, a hint that is showing closes and counts as not shown.
    void PlaceClearOf(std::span<const Rect> avoid);

protected:
    void OnCreate() override;

private:
    int m_maxTimesToShow = 2;
    float m_fadeInDuration = 0.5f;
    float m_fadeOutDuration = 0.5f;
    float m_timeUntilAutoClose = 2;
    Vec3 m_toolTipFullScale{1};
    Ease m_easeInType = Ease::OutBounce;
    Ease m_easeOutType = Ease::InSine;

    Tween m_tween;
    /// As authored, taken before the first placement: anchor, pivot and position of the bubble, then of its pointer.
    struct Placement {
        Vec2 anchor, pivot, position;
        Vec2 pointerAnchor, pointerPivot, pointerPosition;
        Quat pointerTurn;
    };
    std::optional<Placement> m_beside;
    void Apply(const Placement& placement);
};

/// The name of one tag chosen in the tag filter, followed by the list's comma while more come after it.
class SelectedTags : public Component {
public:
    static void Describe(Type<SelectedTags>& type);

    void SetActive(bool active, const std::string& key, bool comma);

private:
    Handle<RectTransform> m_textRect, m_rect;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};
