/*
 * Shows badges for cats and items that can level up, and bounces a badge up and down. The
 * ready-to-level components share OnEnable, which asks the subclass's CountReady for a number and
 * picks the badge; the count is taken only then, so later changes show at the next enable. The
 * item badge is instead set by its caller through Show.
 */
#include "game/hud/badges/BadgeComponents.h"

#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/GameContext.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/Badges.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"

VELMORA_TYPE(AnyCatReadyToLevelBadgingComponent)
VELMORA_TYPE(AnyItemReadyToLevelBadgingComponent)
VELMORA_TYPE(ItemReadyToLevelBadgeComponent)
VELMORA_TYPE(PlusOneBadge)

void AReadyToLevelBadgingComponent::Describe(Type<AReadyToLevelBadgingComponent>& type) {
    type.Required("badges", &AReadyToLevelBadgingComponent::m_badges)
        .Optional("showCount", &AReadyToLevelBadgingComponent::m_showCount);
}

void AReadyToLevelBadgingComponent::OnEnable() {
    const int count = CountReady();
    if (count > 0 && m_showCount) {
        m_badges->SetCountBadge(std::to_string(count));
    } else {
        // Also reached with a count of zero, where it switches the exclamation mark off.
        m_badges->SetBadgeActive(BadgeTypes::Exclamation, count > 0);
    }
}

int AnyCatReadyToLevelBadgingComponent::CountReady() const {
    const VOSKUser* user = VOSKUser::Current();
    return user ? static_cast<int>(std::ranges::count_if(user->OwnedCats(), &CatData::CanLevelUp)) : 0;
}

int AnyItemReadyToLevelBadgingComponent::CountReady() const {
    const auto& inventory = GameContext::Instance()->InventoryManager;
    if (!inventory) return 0;
    const auto canLevelUp = [](const auto& entry) { return entry.second->CanLevelUp(); };
    return static_cast<int>(std::ranges::count_if(inventory->LevelledItems(), canLevelUp));
}

void ItemReadyToLevelBadgeComponent::Describe(Type<ItemReadyToLevelBadgeComponent>& type) {
    type.Required("badges", &ItemReadyToLevelBadgeComponent::m_badges);
}

void ItemReadyToLevelBadgeComponent::Show(const ItemPtr& item) {
    // Looks up the player's own copy by id, because that is the one whose level counts; an item
    // not held shows no badge.
    const auto held = item ? InventoryManager::Current().GetInventoryItem(item->ID) : nullptr;
    m_badges->SetBadgeActive(BadgeTypes::Exclamation, held && held->CanLevelUp());
}

void PlusOneBadge::DisplayPlusOnebadges(float bounceDuration, float randomOffset, float bounceHeight) {
    // Two tweens would fight over the same lift, so the old one ends first.
    StopBouncing();
    // Each half of the bounce takes this long: a duration of 0.4 and an offset of 1.5 give 0.4 to
    // 0.6 seconds, so neighbouring badges drift out of step.
    const float seconds = Random::Shared().Range(1.0f, randomOffset) * bounceDuration;
    const auto setLift = [this](float lift) { SetLift(lift); };
    m_tween = Tween::Sequence(this)
                  .Append(Tween::Value(this, 0.0f, bounceHeight, seconds, setLift).SetEase(Ease::OutSine))
                  .Append(Tween::Value(this, bounceHeight, 0.0f, seconds, setLift).SetEase(Ease::OutSine))
                  .SetLoops(Tween::Forever);
}

void PlusOneBadge::StopBouncing() {
    m_tween.Kill();
    // Takes back whatever lift the killed tween had left.
    SetLift(0);
}

// m_lift is the height already added: at 3, a lift of 5 moves the object up by 2, and a lift of 0
// after that moves it down by 5.
void PlusOneBadge::SetLift(float lift) {
    // By the difference, so that whatever else moves the object adds up with it.
    const float step = lift - std::exchange(m_lift, lift);
    if (auto* rect = Object().Peek<RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(0, step));
    } else {
        Object().SetLocalPosition(Object().LocalPosition() + Maths::Up * step);
    }
}
