/*
 * Shows an item's tags, its score for one tag and its power for the active photo. Tags come from
 * the item itself, while scores come from the player's inventory copy, which `HeldCopy` looks up.
 * The quality view remembers the number it last showed, so that `LerpToValue` can count on from
 * there, and ignores `Show` while the count runs.
 */
#include "game/hud/items/ItemTagViews.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/hud/items/TagObject.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/items/InventoryManager.h"
#include "lib/content/audio/AudioManager.h"

VELMORA_TYPE(ItemTagsComponent)
VELMORA_TYPE(ItemTagQualityComponent)
VELMORA_TYPE(ItemRequiredTagsScoreComponent)

namespace {

// Switches each chip's parent, so whatever surrounds the chip goes with it. With three chips and
// two tags the third is hidden; with five tags the last two are not shown.
void FillChips(const std::vector<Handle<TagObject>>& chips, const std::vector<int>& tags, TagObject::TagState state) {
    for (size_t i = 0; i < chips.size(); ++i) {
        chips[i]->Object().Parent()->SetActive(i < tags.size());
        if (i < tags.size()) chips[i]->ShowTag(state, tags[i], true);
    }
}

// Null when there is no item or the inventory returns no copy of it.
InventoryItemPtr HeldCopy(const ItemPtr& item) {
    return item ? InventoryManager::Current().GetInventoryItem(item->ID) : nullptr;
}

}  // namespace

void ItemTagsComponent::Describe(Type<ItemTagsComponent>& type) {
    type.Optional("themeTags", &ItemTagsComponent::m_themeTags)
        .Optional("scoringTags", &ItemTagsComponent::m_scoringTags);
}

void ItemTagsComponent::Show(const ItemPtr& item) {
    if (!item) return;
    FillChips(m_themeTags, item->ItemThemeTags, TagObject::TagState::ThemeVisible);
    FillChips(m_scoringTags, item->ItemTags, TagObject::TagState::ScoringVisible);
}

void ItemTagQualityComponent::Describe(Type<ItemTagQualityComponent>& type) {
    type.Required("tagObject", &ItemTagQualityComponent::m_tagObject)
        .Required("text", &ItemTagQualityComponent::m_text)
        .Optional("arrowObject", &ItemTagQualityComponent::m_arrowObject)
        .Optional("lerpUpAudio", &ItemTagQualityComponent::m_lerpUpAudio)
        .Names("sound");
}

void ItemTagQualityComponent::Show(const ItemPtr& item) {
    Show(HeldCopy(item));
}

void ItemTagQualityComponent::Show(const InventoryItemPtr& item) {
    // A refresh during the count would jump to the final score and hide the arrow too early.
    // Without a held copy the former number stays.
    if (!item || m_countUp.IsActive()) return;
    EngineUtils::SetActiveSafe(m_arrowObject, false);
    // The tag is read from the tag object, which must therefore have its tag before this view is
    // shown.
    ShowValue(item->GetTagScore(m_tagObject->TagID()));
}

Routine ItemTagQualityComponent::LerpToValue(InventoryItemPtr item, float lerpTime, bool playAudio,
                                             std::function<void()> callback) {
    EngineUtils::SetActiveSafe(m_arrowObject, true);
    if (playAudio) AudioManager::Instance()->PlayOneShot(m_lerpUpAudio);

    // Ends an earlier count first, so that two never write to the text at once.
    m_countUp.Kill();
    const int score = item->GetTagScore(m_tagObject->TagID());
    // Starts from the number on show, not from 0: with 40 shown and a score of 55 it counts from
    // 40 to 55. Each step updates `m_value`, so a later count goes on from wherever this one
    // stopped.
    m_countUp = Tween::Value(this, m_value, score, lerpTime, [this](int value) { ShowValue(value); });
    co_await m_countUp;

    EngineUtils::SetActiveSafe(m_arrowObject, false);
    if (callback) callback();
}

void ItemTagQualityComponent::OnDisable() {
    // The number stays where the count stopped until the next `Show` or count.
    m_countUp.Kill();
}

void ItemTagQualityComponent::ShowValue(int value) {
    m_value = value;
    m_text->SetText(std::to_string(value));
}

void ItemRequiredTagsScoreComponent::Describe(Type<ItemRequiredTagsScoreComponent>& type) {
    type.Required("scoreText", &ItemRequiredTagsScoreComponent::m_scoreText);
}

void ItemRequiredTagsScoreComponent::Show(const ItemPtr& item) {
    const auto held = HeldCopy(item);
    const auto requirement = IPhotoRequirements::Active();
    // A photo that asks for no tag gives every prop the same nothing to bring.
    Object().SetActive(requirement && !requirement->GetPowerTags().empty());
    // An item that the player does not hold brings 0.
    m_scoreText->SetNumbers("{0:N0}", {held ? held->GetTagPowerForRequirement(requirement.get()) : 0});
}
