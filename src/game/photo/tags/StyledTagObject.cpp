/*
 * Draws a tag's chip in the style that TagStyleDatabase holds for its state, and switches its
 * icons and badges to suit the tag. ShowTag stores id, state and visibility, then runs UpdateState
 * for colours and text, ShowIcons for icons and the new-gene badge, and ShowRequirementStates for
 * the fulfilled pair. CheckTagList later sets that same pair from a list of tags, so the last of
 * the two to run decides what is seen. An id below 0 means no tag, and HideTag of the base class
 * sets it.
 */
#include "game/photo/tags/StyledTagObject.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/breeding/cats/views/GeneNews.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/frame/FrameTagState.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/tags/TagStyleDatabase.h"
#include "game/progression/SagaMapManager.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(StyledTagObject)

namespace {

bool Contains(const std::vector<int>& tags, int id) {
    return std::ranges::find(tags, id) != tags.end();
}

/// Whether the player has completed the node that the requirement is for, so that its optional tags count.
bool OptionalTagsCount(const PhotoRequirement& requirement) {
    // Without a saga manager or a record for the node, the optional tags do not count.
    const auto& saga = GameContext::Instance()->SagaMapManager;
    const auto record = saga ? saga->GetNode(requirement.SubmissionID) : nullptr;
    return record && record->NodeCompleted;
}

}  // namespace

void StyledTagObject::Describe(Type<StyledTagObject>& type) {
    using Self = StyledTagObject;
    type.Base<TagObject>()
        .Optional("gradient", &Self::m_gradient)
        .Optional("backingImages", &Self::m_backingImages)
        .Optional("text", &Self::m_text)
        .Optional("localiseTexts", &Self::m_localiseTexts)
        .Optional("changeObjectName", &Self::m_changeObjectName)
        .Optional("furnitureIcons", &Self::m_furnitureIcons)
        .Optional("catIcons", &Self::m_catIcons)
        .Optional("filteredIcon", &Self::m_filteredIcon)
        .Optional("newBadge", &Self::m_newBadge)
        .Optional("showNewBadge", &Self::m_showNewBadge)
        .Optional("playNewAnimationOnInit", &Self::m_playNewAnimationOnInit)
        .Optional("catTagQuality", &Self::m_catTagQuality)
        .Optional("showCatTagQuality", &Self::m_showCatTagQuality)
        .Optional("tagFulfilledState", &Self::m_tagFulfilledState)
        .Optional("tagNotFulfilledState", &Self::m_tagNotFulfilledState)
        .Optional("setFulfilledStateBasedOnIfPhotoRequirement", &Self::m_setFulfilledStateBasedOnIfPhotoRequirement)
        .Optional("catManager", &Self::m_catManager)
        .Optional("catSkillMatchBadge", &Self::m_catSkillMatchBadge);
}

bool StyledTagObject::IsCatGeneTag(int tagID) {
    const auto& types = BalancingData::InUse().Get<ItemTypeBalancingData>();
    return types.IsChildOfType(tagID, ItemTypeID::GeneTag) || types.IsChildOfType(tagID, ItemTypeID::CatColourTag);
}

void StyledTagObject::ShowTag(TagState state, int id, bool visible) {
    Object().SetActive(true);
    if (m_defaultState) m_defaultState->SetActive(true, {});
    if (m_filteredIcon) m_filteredIcon->SetActive(false);
    // Compared before m_tagID is overwritten. Showing the same id again keeps the cached gene
    // answer and the badge's flag, so a mere change of state resets neither. HideTag sets the id
    // to -1, so the same tag shown after it counts as changed.
    const bool changed = id != m_tagID;
    m_tagID = id;
    m_state = state;
    m_visible = visible;
    if (changed) {
        m_isCatGeneType.reset();
        // Another gene may be new in its turn.
        if (m_newBadge) m_newBadge->ResetFlag();
    }
    UpdateState();
    ShowIcons();
    ShowRequirementStates();
}

void StyledTagObject::UpdateState() {
    const auto database = TagStyleDatabase::Instance();
    const TagStyleDatabase::TagStyleData* style = database->GetTagStyleData(m_state);
    // A state without a style borrows that of ScoringVisible. If that is missing too, the colours
    // stay as they were, but the texts below are still set.
    if (!style) {
        Log::Warning(LogID::PHOTO, "Cannot find style data for {0}, using default instead", EnumName(m_state));
        style = database->GetTagStyleData(TagState::ScoringVisible);
    }
    Object().SetActive(true);
    if (style) {
        for (const auto& image : m_backingImages) {
            if (style->BackingSprite()) image->SetSprite(style->BackingSprite());
            image->SetColour(style->BackingColour());
        }
        if (m_gradient) {
            const auto gradient = style->BackingGradient();
            m_gradient->SetEnabled(gradient.has_value());
            if (gradient) m_gradient->SetColours(gradient->first, gradient->second);
        }
        for (const auto& text : m_text) text->SetColour(style->TextColour());
    }
    // These two states keep the tag's name from the player. Tag 42 in ThemeHidden reads by
    // items.type_unknown_cosmetic, and in ThemeHiddenRevealed by its own key, items.type_42.
    const bool hidden = m_state == TagState::ScoringHidden || m_state == TagState::ThemeHidden;
    const std::string key = hidden ? "items.type_unknown_cosmetic" : NameKey();
    if (m_defaultState) m_defaultState->SetActive(true, key);
    for (const auto& text : m_localiseTexts) text->SetKey(key);
    if (m_changeObjectName) Object().SetName(Format("Tag {0}", m_tagID));
}

bool StyledTagObject::IsCatGene() {
    // The answer is looked up once for each tag, and ShowTag drops it when the id changes. While
    // the type table is empty the answer is false and is not stored, so the next call asks again
    // once the data may be there.
    if (!m_isCatGeneType) {
        if (BalancingData::InUse().Get<ItemTypeBalancingData>().Data().empty()) {
            Log::Error(LogID::PHOTO, "Cannot get ItemTypeBalancingData");
            return m_isCatGeneType.value_or(false);
        }
        m_isCatGeneType = IsCatGeneTag(m_tagID);
    }
    return *m_isCatGeneType;
}

void StyledTagObject::ShowIcons() {
    if (m_tagID == -1) {
        for (const auto& icon : m_furnitureIcons) icon->SetActive(false);
        for (const auto& icon : m_catIcons) icon->SetActive(false);
        if (m_newBadge) m_newBadge->Object().SetActive(false);
        return;
    }
    const bool catGene = IsCatGene();
    for (const auto& icon : m_furnitureIcons) icon->SetActive(!catGene);
    for (const auto& icon : m_catIcons) icon->SetActive(catGene);
    // Stays null for a furniture tag, and may be null for a cat's tag that no gene carries. Both
    // the new badge and the quality need it, so they stay off then.
    const auto gene = catGene ? BalancingData::InUse().Get<GeneBalancingData>().GetByTagID(m_tagID) : nullptr;
    if (m_newBadge) {
        const bool isNew = m_showNewBadge && m_visible && gene && GeneNews::IsNewGene(gene->ID);
        m_newBadge->Object().SetActive(isNew);
        if (isNew && m_playNewAnimationOnInit) m_newBadge->PlayNewAnimation();
    }
    if (m_catTagQuality) {
        // The quality belongs to the kind of gene that carries the tag.
        m_catTagQuality->Object().SetActive(m_showCatTagQuality && gene);
        if (m_showCatTagQuality && gene) m_catTagQuality->SetGeneType(static_cast<GeneType>(gene->Type));
    }
}

void StyledTagObject::ShowRequirementStates() {
    if (!m_setFulfilledStateBasedOnIfPhotoRequirement || m_tagID < 0) return;
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    // Here fulfilled means that the active requirement asks for the tag, not that the photo shows
    // it. With no requirement, each tag counts as fulfilled. With required tags {5, 9} and
    // optional {12}, tag 9 is fulfilled at once and tag 12 only when the node has been completed.
    const bool fulfilled = !requirement || Contains(requirement->RequiredTags, m_tagID);
    const bool fulfilledAsOptional =
        requirement && OptionalTagsCount(*requirement) && Contains(requirement->OptionalTags, m_tagID);
    if (m_tagFulfilledState) m_tagFulfilledState->SetActive(fulfilled || fulfilledAsOptional, {});
    if (m_tagNotFulfilledState) m_tagNotFulfilledState->SetActive(!fulfilled && !fulfilledAsOptional, {});
}

void StyledTagObject::CheckTagList(const std::vector<int>& tags) {
    // A hidden chip has the id -1 and must return here, or the next line would bring it back.
    if (m_tagID < 0) return;
    Object().SetActive(true);
    const bool met = Contains(tags, m_tagID);
    if (m_tagFulfilledState) m_tagFulfilledState->SetActive(met, {});
    if (m_tagNotFulfilledState) m_tagNotFulfilledState->SetActive(!met, {});
    if (!m_catSkillMatchBadge || !m_catManager) return;
    // Data01 is text, so the id is compared as text: 42 matches "42" and not "042". One cat is
    // enough, if its active skill names this tag and has a level above 0.
    const std::string tag = std::to_string(m_tagID);
    const auto cats = m_catManager->GetCatsEquippedInPhoto();
    const bool boosted = std::ranges::any_of(cats, [&](const CatPtr& cat) {
        const CatSkillData* skill = cat ? cat->GetCatSkill(SkillTypes::ACTIVE) : nullptr;
        return skill && skill->SkillData() && skill->SkillData()->Data01 == tag && skill->SkillLevel() > 0;
    });
    m_catSkillMatchBadge->SetActive(boosted);
}

void StyledTagObject::DisableUnnecessaryTags(const std::vector<int>& tags) {
    // The chip stays only if its tag is listed and it was shown as visible. Hiding also clears the
    // id, so a later CheckTagList cannot switch it on again.
    if (m_tagID < 0 || (Contains(tags, m_tagID) && m_visible)) return;
    HideTag();
}

void StyledTagObject::ShowFilterIcon(bool show) {
    if (m_filteredIcon) m_filteredIcon->SetActive(show);
    // Switches the state's object itself, so no name key has to be passed. ShowTag turns the
    // filter icon off again.
    if (m_defaultState) m_defaultState->Object().SetActive(!show);
}

void StyledTagObject::OverrideTagDetails(const std::string& nameKey, std::optional<bool> catIcon) {
    // The override is not stored: the next ShowTag writes the tag's own name and icons over it, so
    // call this afterwards. An empty key leaves the name alone, and no flag leaves the icons
    // alone.
    if (!nameKey.empty()) {
        if (m_defaultState) m_defaultState->SetActive(true, nameKey);
        for (const auto& text : m_localiseTexts) text->SetKey(nameKey);
    }
    if (!catIcon) return;
    for (const auto& icon : m_catIcons) icon->SetActive(*catIcon);
    for (const auto& icon : m_furnitureIcons) icon->SetActive(!*catIcon);
}
