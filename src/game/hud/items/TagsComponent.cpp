/*
 * Fills a row of chips from tags, a cat, a prop or an item, and marks or hides chips by the active
 * photo requirement. An item leads to its prop and a cat to its tag list, while a prop runs its
 * own loop because its state is chosen tag by tag. Chips are taken from m_tags, which grows by
 * copying the template, and surplus ones are hidden before a layout pass at the end of the frame.
 * The cached list lets a change of requirement show the row again.
 */
#include "game/hud/items/TagsComponent.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/IMapProgress.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(TagsComponent)
VELMORA_TYPE(TopTagsComponent)

namespace {

using Source = PhotoRequirement::RequirementSource;

/// A saga node further on than any the player has completed keeps its optional tags to itself.
bool IsBeyondHighestCompletedNode(const PhotoRequirement& requirement) {
    if (requirement.Source != Source::PhotoNode) return false;
    const auto saga = AsInterface<IMapProgress>(GameContext::Instance()->SagaMapManager);
    // The comparison is strict: with node 4 the highest completed, node 5 is beyond and node 4 is
    // not. Without map progress the limit is -1, so even node 0 is beyond.
    return requirement.ID > (saga ? saga->HighestCompleteNodeOrder() : -1);
}

bool HasNodeRecord(const PhotoRequirement& requirement) {
    const auto saga = AsInterface<IMapProgress>(GameContext::Instance()->SagaMapManager);
    // Missing map progress counts as no record, which leaves callers with the required tags alone.
    return saga && saga->BestSubmittedGrade(requirement.SubmissionID);
}

std::vector<int> Joined(const std::vector<int>& first, const std::vector<int>& second) {
    std::vector<int> tags = first;
    tags.insert(tags.end(), second.begin(), second.end());
    return tags;
}

}  // namespace

void TagsComponent::Describe(Type<TagsComponent>& type) {
    using Self = TagsComponent;
    type.Base<RestrictedCatSexComponent>()
        .Required("template", &Self::m_template)
        .Optional("tags", &Self::m_tags)
        .Optional("parentRect", &Self::m_parentRect)
        .Optional("defaultTagState", &Self::m_defaultTagState)
        .Optional("hideNonPhotoNodeRequirements", &Self::m_hideNonPhotoNodeRequirements)
        .Optional("checkMatchesMissionTags", &Self::m_checkMatchesMissionTags)
        .Optional("checkMatchesTrends", &Self::m_checkMatchesTrends)
        .Optional("animate", &Self::m_animate)
        .Optional("createObjectsWhenNeeded", &Self::m_createObjectsWhenNeeded)
        .Optional("setActiveWhenShown", &Self::m_setActiveWhenShown);
}

bool TagsComponent::FindInArray(const std::vector<int>& array, int target) {
    return std::ranges::find(array, target) != array.end();
}

void TagsComponent::OnCreate() {
    // Refresh hands the cached tags to the list version, which returns at once while that cache is
    // still empty.
    IPhotoRequirements::OnActiveRequirementUpdated().Subscribe(this, &TagsComponent::Refresh);
}

void TagsComponent::OnEnable() {
    RelayoutAtEndOfFrame();
}

void TagsComponent::PrepareChip(TagObject& chip) const {
    chip.SetCheckMatchesTrends(m_checkMatchesTrends);
    chip.DoPopInAnimation(m_animate);
}

void TagsComponent::Show(const std::vector<int>& tags, bool visible) {
    if (tags.empty()) return;
    // On a refresh, tags is m_cachedTags itself, so this assigns the vector to itself and leaves
    // it intact.
    m_cachedTags = tags;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Handle<TagObject> chip = GetTagObject(static_cast<int>(i));
        if (!chip) {
            // Running out of chips is an error only where the row may make more. A row fixed at
            // three chips simply drops the last two of five tags.
            if (m_createObjectsWhenNeeded) Log::Error(LogID::PHOTO, "{1}: Tag {0} is null", i, Object().Name());
            break;
        }
        // The trend flag and animation setting go in before ShowTag, so they already hold when the
        // chip takes its tag.
        PrepareChip(*chip);
        chip->ShowTag(m_defaultTagState, tags[i], visible);
        // This follows ShowTag because the requirement is checked against the tag the chip holds
        // now.
        CheckRequirement(*chip);
    }
    // Three tags in a row of five chips hide those at indices 3 and 4, left over from a longer
    // list.
    HideFrom(tags.size());
    RelayoutAtEndOfFrame();
}

void TagsComponent::CheckRequirement(TagObject& chip) const {
    const auto requirement = IPhotoRequirements::Active();
    if (!requirement) return;
    const bool beyond = IsBeyondHighestCompletedNode(*requirement);
    if (m_checkMatchesMissionTags) {
        // For a node beyond the player's progress only the required tags are passed on, so the
        // marks do not give away the optional ones.
        chip.CheckTagList(beyond ? requirement->RequiredTags
                                 : Joined(requirement->RequiredTags, requirement->OptionalTags));
    }
    if (m_hideNonPhotoNodeRequirements && beyond) {
        // Chips are hidden only for a node beyond the highest completed. A record for its
        // submission lets the optional tags stay as well.
        chip.DisableUnnecessaryTags(HasNodeRecord(*requirement)
                                        ? Joined(requirement->RequiredTags, requirement->OptionalTags)
                                        : requirement->RequiredTags);
    }
}

void TagsComponent::HideFrom(std::size_t first) {
    for (std::size_t i = first; i < m_tags.size(); ++i) {
        if (m_tags[i]) m_tags[i]->HideTag();
    }
}

void TagsComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    const std::vector<int> tags = cat->GetCatTags();
    // A chip that looks at the cat itself, such as one that marks a gene the player never had, hears of it first:
    // copies made here are no views of the card's own.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Any copy needed is made here, so the list version below finds the same chips already in
        // m_tags.
        const Handle<TagObject> chip = GetTagObject(static_cast<int>(i));
        if (!chip) break;
        if (auto* view = dynamic_cast<Ombrel::UI::IInformationView<CatPtr>*>(chip.Get())) view->Show(cat);
    }
    Show(tags, true);
}

void TagsComponent::Show(const std::shared_ptr<const Data::PropData>& prop) {
    const auto item = prop ? prop->Item() : nullptr;
    if (!item) return;
    const std::vector<int>& tags = item->CombinedTags;
    // The split goes by position and relies on CombinedTags listing the item's own tags first.
    // With two own tags out of three, indices 0 and 1 are scoring tags and index 2 is a theme.
    const std::size_t ownTags = item->ItemTags.size();
    m_cachedTags = tags;
    const auto requirement = IPhotoRequirements::Active();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        Handle<TagObject> chip = m_tags.size() > i ? m_tags[i] : nullptr;
        if (!chip) {
            // Prop rows always grow to fit.
            const bool allowed = std::exchange(m_createObjectsWhenNeeded, true);
            chip = GetTagObject(static_cast<int>(i));
            // The setting is put back at once, so the row's own limit still holds for plain lists
            // and cats.
            m_createObjectsWhenNeeded = allowed;
        }
        if (!chip) {
            Log::Error(LogID::PHOTO, "{1}: Tag {0} is null", i, Object().Name());
            break;
        }
        PrepareChip(*chip);
        TagObject::TagState state =
            i < ownTags ? TagObject::TagState::ScoringVisible : TagObject::TagState::ThemeVisible;
        bool visible = true;
        if (requirement && m_checkMatchesMissionTags) {
            const bool unlocked = requirement->HiddenTagsUnlocked();
            const bool hidden =
                !IsBeyondHighestCompletedNode(*requirement) && FindInArray(requirement->OptionalTags, tags[i]);
            // False exactly when the state below changes to a hidden one: the tag is optional, the
            // node is not beyond progress and the hidden tags are still locked. Required tags that
            // are not also optional stay visible.
            visible = unlocked || !hidden;
            if (hidden && !unlocked) {
                state = i < ownTags ? TagObject::TagState::ScoringHidden : TagObject::TagState::ThemeHidden;
            }
        }
        chip->ShowTag(state, tags[i], visible);
        if (requirement && m_hideNonPhotoNodeRequirements && IsBeyondHighestCompletedNode(*requirement)) {
            chip->DisableUnnecessaryTags(HasNodeRecord(*requirement)
                                             ? Joined(requirement->RequiredTags, requirement->OptionalTags)
                                             : requirement->RequiredTags);
        }
    }
    // Unlike the list version, a prop without tags gets this far, and all its chips hide.
    HideFrom(tags.size());
    RelayoutAtEndOfFrame();
}

void TagsComponent::Show(const ItemPtr& item) {
    if (!item) return;
    const auto prop = item->GetPropAndBlueprintData();
    if (!prop || !prop->Prop) {
        Object().SetActive(false);
        return;
    }
    // With the flag off, whether the row is active is left to others, though an item without a
    // prop still hides it.
    if (m_setActiveWhenShown) Object().SetActive(true);
    Show(prop->Prop);
}

// Neither caches the tags nor checks the requirement, so a later Refresh shows the list stored by
// another call. A null item gives every tag the theme state.
void TagsComponent::ShowTags(const std::vector<int>& tags, const ItemPtr& item, TagObject::TagState scoringState,
                             TagObject::TagState themeState) {
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Handle<TagObject> chip = GetTagObject(static_cast<int>(i));
        if (!chip) return;
        const bool own = item && FindInArray(item->ItemTags, tags[i]);
        chip->ShowTag(own ? scoringState : themeState, tags[i], true);
    }
}

Handle<TagObject> TagsComponent::GetTagObject(int index) {
    // The template itself serves as chip 0, so a row with one tag needs no copy.
    if (m_tags.empty() && m_template) m_tags.push_back(m_template);
    // A listed slot may itself hold a null handle, which is returned as it is and not replaced by
    // a copy.
    if (index >= 0 && index < static_cast<int>(m_tags.size())) return m_tags[index];
    if (!m_createObjectsWhenNeeded) return nullptr;
    if (!m_template) {
        Log::Error(LogID::PHOTO, "Template is null: object={0}", Object().Name());
        return nullptr;
    }
    // Fills every gap up to the index: asking for index 4 with two chips present makes three
    // copies, beside the template under its parent.
    while (static_cast<int>(m_tags.size()) <= index) {
        const Handle<TagObject> copy = Instantiate(m_template, m_template->Object().Parent());
        copy->Object().SetLocalScale(Vec3(1));
        m_tags.push_back(copy);
    }
    return m_tags[index];
}

void TagsComponent::RelayoutAtEndOfFrame() {
    if (auto manager = CoroutineManager::Instance()) manager->StartRoutine(Relayout());
}

Routine TagsComponent::Relayout() {
    // The row may be destroyed during the wait, so the handle is taken beforehand and tested
    // before any member is touched.
    const Handle<TagsComponent> self(this);
    co_await WaitEndOfFrame();
    if (!self) co_return;
    // Chips are laid out before the row, so that it measures their new sizes.
    for (const auto& chip : m_tags) {
        if (chip) chip->Relayout();
    }
    Layout::RebuildNow(Object());
    if (m_parentRect) Layout::MarkDirty(m_parentRect->Object());
    Layout::MarkDirty(Object());
}

void TopTagsComponent::Describe(Type<TopTagsComponent>& type) {
    type.Base<TagsComponent>()
        .Optional("tagCount", &TopTagsComponent::m_tagCount)
        .Optional("moreLocalisedText", &TopTagsComponent::m_moreLocalisedText);
}

int TopTagsComponent::SortCatGenes(int x, int y) {
    const auto& genes = BalancingData::InUse().Get<GeneBalancingData>();
    const auto a = genes.GetByID(x), b = genes.GetByID(y);
    // An unknown gene counts as rarity 0. Rarities 1 and 3 give -2, which puts x first in
    // ascending order.
    return (a ? a->Rarity : 0) - (b ? b->Rarity : 0);
}

void TopTagsComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    const std::vector<int> sorted = cat->Genes().GetSortedTags();
    // The list keeps m_tagCount entries, with 0 in those left over: two slots and the single tag 7
    // give {7, 0}. With at least one slot, even a cat without tags passes the base's check for an
    // empty list.
    m_cachedArrayTags.assign(std::max(m_tagCount, 0), 0);
    for (int i = 0; i < m_tagCount && i < static_cast<int>(sorted.size()); ++i) m_cachedArrayTags[i] = sorted[i];
    TagsComponent::Show(m_cachedArrayTags, true);
    if (!m_moreLocalisedText) return;
    // Five tags in two slots leave three for the text; zero or less hides it.
    const int more = static_cast<int>(sorted.size()) - m_tagCount;
    m_moreLocalisedText->Object().SetActive(more > 0);
    if (more <= 0) return;
    m_moreLocalisedText->UpdateParameters(more);
    // Chips copied by the call above may now stand after the text, so it is moved to the end
    // again.
    m_moreLocalisedText->Object().SetAsLastSibling();
}
