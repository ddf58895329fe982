/*
 * Shows how much the props and cats in the photo add to the active requirement, and which of its
 * tags the furniture carries. TagPowerComponent totals the power again on each equip event and
 * counts the number up or down. ShowTagsComponent makes a ShowFurnitureTagUI for each prop space,
 * hands it the requirement's tags, and moves it with the camera while tags are showing.
 * ShowTagsTooltip appears a limited number of times, kept in PlayerProfile, and can be moved off
 * other buttons or taken back. SelectedTags writes one name, with or without the list's comma.
 */
#include "game/photo/tags/TagPowerViews.h"

#include <cmath>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/items/TagsComponent.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseDragManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(TagPowerComponent)
VELMORA_TYPE(ShowFurnitureTagUI)
VELMORA_TYPE(ShowTagsComponent)
VELMORA_TYPE(ShowTagsTooltip)
VELMORA_TYPE(SelectedTags)

void TagPowerComponent::Describe(Type<TagPowerComponent>& type) {
    using Self = TagPowerComponent;
    type.Required("screen", &Self::m_screen)
        .Required("powerText", &Self::m_powerText)
        .Optional("lerpAnimationTime", &Self::m_lerpAnimationTime)
        .Optional("onTagPowerUp", &Self::OnTagPowerUp)
        .Optional("onTagPowerDown", &Self::OnTagPowerDown);
}

void TagPowerComponent::Init() {
    // The requirement is taken here and kept, so a new one counts only after another Init.
    m_requirements = PhotoRequirementManager::ActiveRequirement();
    // Dropping the old subscriptions first lets Init run more than once without the handlers being
    // called twice for one event.
    m_screen->PropManager()->OnPropEquipped.Unsubscribe(this);
    m_screen->CatManager()->OnCatEquipped.Unsubscribe(this);
    UpdateTagPower();
    m_screen->PropManager()->OnPropEquipped.Subscribe(this, &TagPowerComponent::OnPropEquipped);
    m_screen->CatManager()->OnCatEquipped.Subscribe(this, &TagPowerComponent::UpdateTagPower);
}

void TagPowerComponent::OnDestroy() {
    if (!m_screen) return;
    // The managers are checked one by one, since either may already be gone when the screen is
    // torn down.
    if (m_screen->PropManager()) m_screen->PropManager()->OnPropEquipped.Unsubscribe(this);
    if (m_screen->CatManager()) m_screen->CatManager()->OnCatEquipped.Unsubscribe(this);
}

void TagPowerComponent::OnPropEquipped(const Handle<SanctuaryPropSpace>&, const ItemPtr&) {
    // What was equipped does not matter, because the total is built anew from all that is in the
    // photo.
    UpdateTagPower();
}

int TagPowerComponent::ComputeTagPower() const {
    const PhotoRequirement* requirement = m_requirements.get();
    int power = 0;
    for (const ItemPtr& item : m_screen->PropManager()->GetItemDataEquippedInPhoto()) {
        // A prop that is not the player's adds nothing.
        if (const auto owned = item ? InventoryManager::Current().GetInventoryItem(item->ID) : nullptr) {
            power += owned->GetTagPowerForRequirement(requirement);
        }
    }
    for (const CatPtr& cat : m_screen->CatManager()->GetCatsEquippedInPhoto()) {
        if (cat) power += cat->GetTagPowerForRequirement(requirement);
    }
    return power;
}

void TagPowerComponent::UpdateTagPower() {
    const auto& drag = m_screen->CatManager()->DragManager();
    // While a cat is being dragged the number stands still. Nothing is kept for later, so it takes
    // another call after the drag to bring it up to date.
    if (drag && drag->CurrentlyDragging()) return;
    const int target = ComputeTagPower();
    // A previous total of 0 raises no event, which keeps the first total silent: 0 to 30 is quiet,
    // 30 to 50 invokes OnTagPowerUp, and 50 to 20 invokes OnTagPowerDown.
    if (m_previousTagPower != 0 && target != m_previousTagPower) {
        (target > m_previousTagPower ? OnTagPowerUp : OnTagPowerDown).Invoke();
    }
    StartRoutine(CountTo(target));
}

Routine TagPowerComponent::CountTo(int target) {
    if (target != m_previousTagPower) {
        // Ends a count still running, so that two tweens do not write to the same text.
        m_count.Kill();
        m_count = Tween::Value(this, m_previousTagPower, target, m_lerpAnimationTime,
                               [this](int value) { m_powerText->UpdateParameters(value); });
        co_await m_count;
    }
    // Moved on only after the wait, because the tween and the comparison in UpdateTagPower start
    // from the old total. The text is then set outside the branch, so an unchanged total, such as
    // 0 at the start, is written too.
    m_previousTagPower = target;
    m_powerText->UpdateParameters(target);
}

void ShowFurnitureTagUI::Describe(Type<ShowFurnitureTagUI>& type) {
    using Self = ShowFurnitureTagUI;
    type.Optional("timeUntilFadeOut", &Self::m_timeUntilFadeOut)
        .Optional("fadeOutTime", &Self::m_fadeOutTime)
        .Required("tagComponent", &Self::m_tagComponent)
        .Required("canvasGroup", &Self::m_canvasGroup);
}

// Shows those of the given tags that the space's prop carries, and returns how many, which
// RefreshTags adds up. With tags {3, 7, 9} and a prop carrying {9, 3}, it shows {3, 9} in the
// order of the request and returns 2. No space, no prop or no match hides the label and returns 0.
int ShowFurnitureTagUI::ShowTags(const std::vector<int>& tags, const ItemPtr& item) {
    const auto prop = m_space ? m_space->PropData() : nullptr;
    if (!prop || tags.empty()) {
        Hide();
        return 0;
    }
    const std::vector<int> carried = prop->GetPropTags();
    std::vector<int> kept;
    for (const int tag : tags) {
        if (TagsComponent::FindInArray(carried, tag)) kept.push_back(tag);
    }
    if (kept.empty()) {
        Hide();
        return 0;
    }
    if (item) {
        m_tagComponent->ShowTags(kept, item, TagObject::TagState::ScoringVisible, TagObject::TagState::ThemeVisible);
    } else {
        m_tagComponent->Show(kept);
    }
    Show();
    return static_cast<int>(kept.size());
}

void ShowFurnitureTagUI::Show() {
    // A label shown again in mid-fade must lose the old sequence before its alpha goes back to 1,
    // or that fade would go on pulling it down. The waiting time then starts afresh.
    m_fadeOutSequence.Kill();
    m_canvasGroup->SetAlpha(1);
    // The fade only takes the alpha to 0; the object stays active until Hide.
    m_fadeOutSequence = Tween::Sequence(this)
                            .AppendInterval(m_timeUntilFadeOut)
                            .Append(Tween::Alpha(m_canvasGroup, 0.0f, m_fadeOutTime));
    Object().SetActive(true);
}

void ShowFurnitureTagUI::Hide() {
    Object().SetActive(false);
    m_fadeOutSequence.Kill(true);
}

void ShowTagsComponent::Describe(Type<ShowTagsComponent>& type) {
    using Self = ShowTagsComponent;
    type.Required("noEquippedTagsAvailableHeader", &Self::m_noEquippedTagsAvailableHeader)
        .Required("template", &Self::m_template)
        .Required("tagButtonsParent", &Self::m_tagButtonsParent)
        .Required("canvasRectTransform", &Self::m_canvasRectTransform)
        .Optional("camera", &Self::m_camera)
        .Method("ShowTags", &Self::ShowTags)
        .Method("ToggleTags", &Self::ToggleTags)
        .Method("SetHeader", &Self::SetHeader);
}

void ShowTagsComponent::OnFirstFrame() {
    // The template is switched off before the copies are made, so it does not show as a label
    // itself.
    m_tagButtonsParent->SetActive(false);
    m_template->Object().SetActive(false);
    MakeLabels();
}

void ShowTagsComponent::MakeLabels() {
    const auto& spawner = GameContext::Instance()->SanctuaryPropSpawner;
    // The labels are made from the spaces present at this moment. Without a spawner there are
    // none, and RefreshTags then finds nothing to show and turns the header on.
    if (!spawner) return;
    for (const auto& space : spawner->PropSpaces()) {
        if (!space) continue;
        const Handle<ShowFurnitureTagUI> label = Instantiate(m_template, m_tagButtonsParent);
        label->Init(space);
        label->Object().SetName(Format("FurnitureTag: {0}", space->Name()));
        m_tagButtons.push_back(label);
    }
}

void ShowTagsComponent::OnEnable() {
    // Changes are heard only while the component is enabled. One missed in between is picked up by
    // the next ShowTags, as RefreshTags reads the active requirement each time.
    PhotoRequirementManager::OnActiveRequirementUpdated().Subscribe(this, &ShowTagsComponent::RequirementsChanged);
}

void ShowTagsComponent::OnDisable() {
    PhotoRequirementManager::OnActiveRequirementUpdated().Unsubscribe(this);
}

void ShowTagsComponent::OnLateUpdate() {
    // The camera moves in the studio, and the labels keep over their spots.
    if (m_showingTags) RefreshButtonPositions();
}

void ShowTagsComponent::RequirementsChanged() {
    if (m_showingTags) RefreshTags();
}

void ShowTagsComponent::ShowTags(bool show) {
    m_showingTags = show;
    RefreshTags();
}

void ShowTagsComponent::SetHeader(HeaderType type) {
    // Holds only until the next RefreshTags, which sets the same header from its own count.
    m_noEquippedTagsAvailableHeader->SetActive(type == HeaderType::NoFurnitureEquipped);
}

void ShowTagsComponent::RefreshTags() {
    if (!m_showingTags) {
        m_noEquippedTagsAvailableHeader->SetActive(false);
        m_tagButtonsParent->SetActive(false);
        return;
    }
    std::vector<int> tags;
    if (const auto requirement = PhotoRequirementManager::ActiveRequirement()) {
        // A copy, so the optional tags added below do not end up in the requirement itself.
        // Required {3, 7} and optional {9} give {3, 7, 9} for a completed photo node, and {3, 7}
        // otherwise. With no requirement the list stays empty and each label hides itself.
        tags = requirement->RequiredTags;
        const auto& saga = GameContext::Instance()->SagaMapManager;
        const bool nodeCompleted = requirement->Source == PhotoRequirement::RequirementSource::PhotoNode && saga &&
                                   saga->IsNodeCompleted(requirement->SubmissionID);
        if (nodeCompleted) tags.insert(tags.end(), requirement->OptionalTags.begin(), requirement->OptionalTags.end());
    }
    int shown = 0;
    // Labels returning 2, 0 and 1 give 3 and keep the header off; it comes on only when no label
    // has a tag to show.
    for (const auto& label : m_tagButtons) shown += label->ShowTags(tags, nullptr);
    m_tagButtonsParent->SetActive(true);
    RefreshButtonPositions();
    m_noEquippedTagsAvailableHeader->SetActive(shown < 1);
}

void ShowTagsComponent::RefreshButtonPositions() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    const Handle<Camera> world = sanctuary ? sanctuary->GetCamera() : nullptr;
    // Without a camera the labels keep their last positions.
    if (!world) return;
    for (const auto& label : m_tagButtons) {
        if (!label->Space()) continue;
        Vec3 position = label->Space()->GetSpaceEditButtonPosition();
        // A spot without an edit button has its label over itself.
        if (std::isinf(position.x) && position.x < 0) position = label->Space()->Object().Position();
        // From the world to the screen, then into the canvas. The result is set as the label's
        // local position, which fits as long as the labels' parent shares its origin and scale
        // with the canvas rect. If the point cannot be converted, the label stays where it was.
        const Vec3 screen = world->WorldToScreenPoint(position);
        if (const auto local = m_canvasRectTransform->ScreenToLocal(Vec2(screen))) {
            label->Object().SetLocalPosition(Vec3(local->x, local->y, 0));
        }
    }
}

void ShowTagsTooltip::Describe(Type<ShowTagsTooltip>& type) {
    using Self = ShowTagsTooltip;
    type.Optional("maxTimesToShow", &Self::m_maxTimesToShow)
        .Optional("fadeInDuration", &Self::m_fadeInDuration)
        .Optional("fadeOutDuration", &Self::m_fadeOutDuration)
        .Optional("timeUntilAutoClose", &Self::m_timeUntilAutoClose)
        .Optional("toolTipFullScale", &Self::m_toolTipFullScale)
        .Optional("easeInType", &Self::m_easeInType)
        .Optional("easeOutType", &Self::m_easeOutType)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide);
}

void ShowTagsTooltip::OnCreate() {
    // Starts at no size, so the bubble is unseen until Show scales it up.
    Object().SetLocalScale(Vec3(0));
}

void ShowTagsTooltip::Show(float delay) {
    // A call while the bubble is waiting, open or closing is ignored and does not use up a
    // showing.
    if (m_tween.IsActive()) return;
    const int shown = PlayerProfile::GetInt(std::string(SHOWN_TIMES_KEY), 0);
    if (shown >= m_maxTimesToShow) return;
    // Counted at the start, before any delay, and PlaceClearOf relies on that when it takes a
    // showing back. With a maximum of 3, stored counts of 0, 1 and 2 let it show and 3 does not.
    PlayerProfile::SetInt(std::string(SHOWN_TIMES_KEY), shown + 1);
    Object().SetActive(true);
    m_tween = Tween::Sequence(this);
    if (delay > 0) m_tween.AppendInterval(delay);
    m_tween.Append(Tween::Scale(Object(), m_toolTipFullScale, m_fadeInDuration).SetEase(m_easeInType))
        .AppendInterval(m_timeUntilAutoClose)
        .Append(Tween::Scale(Object(), Vec3(0), m_fadeOutDuration).SetEase(m_easeOutType));
}

void ShowTagsTooltip::Hide() {
    // The tween goes first, as it would otherwise write its own scale over the zero. The showing
    // stays counted.
    m_tween.Kill();
    Object().SetLocalScale(Vec3(0));
}

void ShowTagsTooltip::Apply(const Placement& placement) {
    RectTransform& rect = RectTransform::Of(Object());
    // Both anchors get the same point, so the size does not stretch with the parent. The position
    // comes last because it is measured from the anchor to the pivot.
    rect.SetAnchors(placement.anchor, placement.anchor);
    rect.SetPivot(placement.pivot);
    rect.SetAnchoredPosition(placement.position);
    const auto pointer = Object().Find("Pointer");
    if (!pointer) return;
    RectTransform& tip = RectTransform::Of(*pointer);
    tip.SetAnchors(placement.pointerAnchor, placement.pointerAnchor);
    tip.SetPivot(placement.pointerPivot);
    tip.SetAnchoredPosition(placement.pointerPosition);
    pointer->SetLocalRotation(placement.pointerTurn);
}

void ShowTagsTooltip::PlaceClearOf(std::span<const Rect> avoid) {
    RectTransform& rect = RectTransform::Of(Object());
    const auto pointer = Object().Find("Pointer");
    // The placement from the layout is remembered on the first call, before Apply writes over it;
    // a later call could otherwise take the spot below for the one beside. Only the lower anchor
    // is kept, so the layout must have both anchors at one point.
    if (!m_beside) {
        const RectTransform* tip = pointer ? &RectTransform::Of(*pointer) : nullptr;
        m_beside = Placement{rect.AnchorMin(),
                             rect.Pivot(),
                             rect.AnchoredPosition(),
                             tip ? tip->AnchorMin() : Vec2(0),
                             tip ? tip->Pivot() : Vec2(0),
                             tip ? tip->AnchoredPosition() : Vec2(0),
                             pointer ? pointer->LocalRotation() : Quat(1, 0, 0, 0)};
    }
    // Under the button's left edge, pointing up at its middle.
    const auto* button = Object().Parent() ? Object().Parent()->Peek<RectTransform>() : nullptr;
    // The sideways distance from the button serves as the distance downwards too: a bubble at x =
    // 12 hangs at y = -12. For a button 80 wide, the pointer sits at x = 40.
    const float gap = m_beside->position.x;
    const Placement below{{0, 0},
                          {0, 1},
                          {0, -gap},
                          {0, 1},
                          {0.5f, 1},
                          {button ? button->Size().x / 2 : 0, -2},
                          Maths::FromEuler({0, 0, 180})};
    // Measured at full size, which the bubble only reaches once it has sprung in.
    const auto covers = [&](const Placement& placement) {
        // The placement stays applied after the measurement, and the check further down depends on
        // it. The scale is put back, so a running tween goes on from where it was. The rebuild
        // brings the layout up to date before the rectangle is read.
        Apply(placement);
        const Vec3 scale = Object().LocalScale();
        Object().SetLocalScale(Vec3(1));
        Layout::RebuildNow(Object());
        const Rect shown = rect.ScreenRect();
        Object().SetLocalScale(scale);
        return std::ranges::count_if(avoid, [&](const Rect& other) { return other.Overlaps(shown); });
    };
    // The first placement that covers nothing is left in force, and below is tried only if beside
    // covers something. An empty list of rectangles therefore always keeps it beside.
    if (covers(*m_beside) == 0 || covers(below) == 0) return;
    // Hiding a button either way, it waits for a later visit.
    Apply(*m_beside);
    // An active tween means that Show has counted this showing. Without one there is nothing to
    // hide or give back.
    if (!m_tween.IsActive()) return;
    Hide();
    const std::string key(SHOWN_TIMES_KEY);
    // Gives back the showing that Show counted, so a stored 2 becomes 1 again. The floor keeps a
    // count that is already 0 from going negative.
    PlayerProfile::SetInt(key, std::max(0, PlayerProfile::GetInt(key, 0) - 1));
}

void SelectedTags::Describe(Type<SelectedTags>& type) {
    type.Required("text", &SelectedTags::m_text)
        .Optional("textRect", &SelectedTags::m_textRect)
        .Optional("rect", &SelectedTags::m_rect);
}

void SelectedTags::SetActive(bool active, const std::string& key, bool comma) {
    Object().SetActive(active);
    // An inactive entry keeps its old text and skips the layout work.
    if (!active) return;
    // The language's own comma, as its list pattern writes it.
    if (comma) {
        m_text->SetText(LocalisedValue("customize.filter_tag_in_list", LocalisedValue(key).ToString()));
    } else {
        m_text->SetKey(key);
    }
    // The text is laid out before the rect around it, so the outer one can go by the text's new
    // size. Where a rect is not set, the text's object or this object takes its place.
    Layout::RebuildNow(m_textRect ? m_textRect->Object() : m_text->Object());
    Layout::RebuildNow(m_rect ? m_rect->Object() : Object());
}
