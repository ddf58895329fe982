/*
 * Fills the details of a chosen saga node: its rewards, best photo, tags and the portrait of its
 * story. The views start from the saga row and, where they need it, join it by Id with the photo
 * node's balancing row and with the player's record, either of which may be missing. For rewards,
 * the component works out three bundles (first time, guaranteed, possible) and passes them in that
 * order to the scroll grid, which flattens them into cells and builds one element for each. The
 * best photo arrives over several frames through a scheduled routine, which has to be stopped
 * before the view moves on to another node.
 */
#include "game/progression/nodes/SagaNodeDetailViews.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/presentation/CharacterUISettings.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/items/TagObject.h"
#include "game/model/IPhotoLibrary.h"
#include "game/model/photos/PhotoData.h"
#include "game/rewards/RewardViews.h"
#include "game/rewards/gacha/GachaManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(SagaMapInfoPanelScrollGridComponent)
VELMORA_TYPE(SagaMapNodeRewardComponent)
VELMORA_TYPE(SagaMapNodeBestPhotoComponent)
VELMORA_TYPE(SagaMapNodeTagComponent)
VELMORA_TYPE(SagaMapNodeStoryUIComponent)

VELMORA_ENUM(SagaMapNodeTagComponent::TagTypes, RequiredTags, BonusTags)

namespace {

// A photo node shares its saga node's Id. Null when the table has no such row, which both callers
// test.
std::shared_ptr<const Balancing::PhotoNodeData> PhotoNodeOf(const Balancing::SagaMapNodeData& row) {
    return BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(row.Id);
}

// Null both without a saga manager and for a node that has no record, so callers treat the two
// alike.
SagaMapManager::NodeRecord RecordOf(const Balancing::SagaMapNodeData& row) {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga ? saga->GetNode(row.Id) : nullptr;
}

}  // namespace

void SagaMapInfoPanelScrollGridComponent::Describe(Type<SagaMapInfoPanelScrollGridComponent>& type) {
    type.Required("content", &SagaMapInfoPanelScrollGridComponent::m_content)
        .Required("divider", &SagaMapInfoPanelScrollGridComponent::m_divider)
        .Required("currencyCell", &SagaMapInfoPanelScrollGridComponent::m_currencyCell)
        .Required("itemCell", &SagaMapInfoPanelScrollGridComponent::m_itemCell)
        .Required("firstTimeCurrencyCell", &SagaMapInfoPanelScrollGridComponent::m_firstTimeCurrencyCell)
        .Required("firstTimeItemCell", &SagaMapInfoPanelScrollGridComponent::m_firstTimeItemCell);
}

bool SagaMapInfoPanelScrollGridComponent::DividerShown() const {
    return m_divider->IsActiveSelf();
}

// Adds a cell for each currency above zero, then one for each item, and returns how many it added,
// from which Populate decides on the divider. With 50 soft currency and two items it adds three
// cells, with indexes -1, 0 and 1. The cells share one copy of the reward, so they don't depend on
// how long the caller's lasts.
int SagaMapInfoPanelScrollGridComponent::PopulateReward(const ReceivedReward& reward, RewardType type) {
    const auto shared = std::make_shared<const ReceivedReward>(reward);
    const size_t before = m_scrollGridData.size();
    const auto add = [&](RewardContentType content, int index) {
        // The index points into the reward's Items; currencies carry -1 and never use it.
        m_scrollGridData.push_back({shared, type, content, index});
    };
    if (reward.PremiumCurrency > 0) add(RewardContentType::Premium, -1);
    if (reward.SoftCurrency > 0) add(RewardContentType::Soft, -1);
    if (reward.CatXPCurrency > 0) add(RewardContentType::CatXP, -1);
    for (size_t i = 0; i < reward.Items.size(); ++i) add(RewardContentType::Items, static_cast<int>(i));
    return static_cast<int>(m_scrollGridData.size() - before);
}

Handle<RewardReusableElement> SagaMapInfoPanelScrollGridComponent::TemplateFor(const RewardData& cell) const {
    // Once the node is passed, every cell takes the standard look, whatever its type.
    const bool standard = m_nodeComplete || cell.Type == RewardType::Standard;
    if (cell.Content == RewardContentType::Items) return standard ? m_itemCell : m_firstTimeItemCell;
    return standard ? m_currencyCell : m_firstTimeCurrencyCell;
}

void SagaMapInfoPanelScrollGridComponent::Populate(const ReceivedReward& firstTime, const ReceivedReward& guaranteed,
                                                   const ReceivedReward& possible, bool isNodeComplete) {
    // Set before the cells are built, since TemplateFor reads it.
    m_nodeComplete = isNodeComplete;
    // The divider and the templates are not in this list, so they outlive the rebuild.
    for (const auto& element : m_scrollGridElements) {
        if (element) ::Destroy(element);
    }
    // Both lists are emptied together and refilled in the same order, so one index means the same
    // cell in either.
    m_scrollGridData.clear();
    m_scrollGridElements.clear();

    PopulateReward(firstTime, RewardType::FirstTime);
    const int guaranteedCells = PopulateReward(guaranteed, RewardType::Standard);
    // Taken before the possible rewards are added, so it is the place of their first cell: after
    // one first-time and two guaranteed cells it is 3.
    m_possibleCellsStartIndex = m_scrollGridData.size();
    const int possibleCells = PopulateReward(possible, RewardType::Standard);

    for (const RewardData& cell : m_scrollGridData) {
        const auto element = Instantiate(TemplateFor(cell), m_content);
        // Lets a template that is itself kept switched off still give visible cells.
        element->Object().SetActive(true);
        m_scrollGridElements.push_back(&element->Object());
        switch (cell.Content) {
            case RewardContentType::Premium:
                element->ShowCurrency(CurrencyType::Premium, cell.Reward->PremiumCurrency);
                break;
            case RewardContentType::Soft: element->ShowCurrency(CurrencyType::Soft, cell.Reward->SoftCurrency); break;
            case RewardContentType::CatXP:
                element->ShowCurrency(CurrencyType::CatXP, cell.Reward->CatXPCurrency);
                break;
            case RewardContentType::Items: {
                const ItemQuantity& item = cell.Reward->Items[static_cast<size_t>(cell.ItemIndex)];
                element->ShowItem(item.ItemID, item.Quantity);
                break;
            }
        }
    }
    // The divider parts guaranteed from possible rewards, so it needs both. Two first-time and
    // three possible cells without a guaranteed one show no divider. The test also ensures that
    // the start index below names an existing element.
    const bool divided = guaranteedCells >= 1 && possibleCells >= 1;
    m_divider->SetActive(divided);
    if (divided) {
        // From the end, so that taking it out moves none of the cells before its place.
        m_divider->SetAsLastSibling();
        // Asks the cell for its place instead of using the list index, because the content can
        // hold other children ahead of the cells. The divider takes that place and the cell moves
        // one along.
        m_divider->SetSiblingIndex(m_scrollGridElements[m_possibleCellsStartIndex]->SiblingIndex());
    }
    // Another node's cells start at the beginning of the strip, which lies at the side the language reads from.
    auto& content = RectTransform::Of(*m_content);
    // Only the scroll along the strip is reset; the height that the layout gave it is kept.
    content.SetAnchoredPosition({0, content.AnchoredPosition().y});
}

void SagaMapNodeRewardComponent::Describe(Type<SagaMapNodeRewardComponent>& type) {
    type.Required("scrollGrid", &SagaMapNodeRewardComponent::m_scrollGrid);
}

ReceivedReward SagaMapNodeRewardComponent::GetFirstTimeReward(const Balancing::PhotoNodeData& photoNode,
                                                              bool complete) {
    ReceivedReward reward;
    reward.SetEmpty();
    // A passed node has no first-time reward left, and the empty result brings the photo's own
    // coins back into the guaranteed rewards.
    if (complete) return reward;
    if (const auto oneOff = photoNode.GetOneOffRewardData()) {
        // A one-off with coins pays them on top of the most that the photo itself can earn.
        if (oneOff->RewardSC > 0) reward.SetSoftCurrency(photoNode.SoftCurrencyMax);
        // Appended after the photo's coins are set, so that both count: a one-off of 100 with a
        // photo maximum of 250 comes to 350. A one-off without coins leaves the photo's coins to
        // the guaranteed rewards.
        reward.Append(*oneOff);
    }
    return reward;
}

ReceivedReward SagaMapNodeRewardComponent::GetGuaranteedRewards(const Balancing::SagaMapNodeData& row,
                                                                const Balancing::PhotoNodeData& photoNode,
                                                                const ReceivedReward& firstTime) {
    ReceivedReward reward;
    reward.SetEmpty();
    // Keeps the photo's coins from being listed twice: a first-time reward with coins already
    // includes this maximum.
    if (firstTime.SoftCurrency == 0) reward.SetSoftCurrency(photoNode.SoftCurrencyMax);
    AppendConversationRewards(row.BeforeFlowConversationID, reward);
    AppendConversationRewards(row.AfterFlowConversationID, reward);
    return reward;
}

ReceivedReward SagaMapNodeRewardComponent::GetPossibleRewards(const Balancing::PhotoNodeData& photoNode) {
    ReceivedReward reward;
    reward.SetEmpty();
    const auto& gacha = GameContext::Instance()->GachaManager;
    // Without a gacha manager the chances come straight from the balancing data, wrapped so that
    // both branches have the same type.
    const auto chances = gacha ? gacha->GetGachaChances(photoNode.GachaID)
                               : std::make_shared<GachaChances>(GachaManager::GetFromBalancingData(photoNode.GachaID));
    // The quantity shown is the most that can drop, but at least 1, so an entry with a maximum of
    // 0 is listed as one item.
    for (const auto& item : chances->Items) reward.AddItem({item.ItemID, std::max(item.MaxItemsToGet, 1)});
    return reward;
}

// Adds up the rewards of all steps of a conversation into the given reward, on top of what it
// already holds. An empty ID stands for no conversation and adds nothing; steps without a reward,
// or whose reward has no row, are passed over.
void SagaMapNodeRewardComponent::AppendConversationRewards(std::string_view conversationID, ReceivedReward& reward) {
    if (conversationID.empty()) return;
    const auto& rewards = BalancingManager::Get<RewardsBalancingData>();
    for (const auto& step :
         BalancingManager::Get<ConvoInPersonBalancingData>().GetDataFromConversationID(conversationID)) {
        if (step->RewardID.empty()) continue;
        if (const auto row = rewards.GetRewardData(step->RewardID)) reward.Append(*row);
    }
}

void SagaMapNodeRewardComponent::Show(const SagaNodePtr& row) {
    // Hidden first, so that each early return below leaves the view hidden and no earlier node's
    // rewards stay up.
    Object().SetActive(false);
    if (!row) return;
    const auto photoNode = PhotoNodeOf(*row);
    if (!photoNode) return;
    const auto record = RecordOf(*row);
    // A record alone is not enough: with a best grade below zero the node still counts as not
    // passed and keeps its first-time reward.
    const bool complete = record && record->BestSubmittedPhotoGrade >= 0;
    const ReceivedReward first = GetFirstTimeReward(*photoNode, complete);
    // Needs the first-time reward worked out before it, as its coins decide whether the photo's
    // coins belong here.
    const ReceivedReward guaranteed = GetGuaranteedRewards(*row, *photoNode, first);
    const ReceivedReward possible = GetPossibleRewards(*photoNode);
    if (!first.HasContents() && !guaranteed.HasContents() && !possible.HasContents()) return;
    Object().SetActive(true);
    m_scrollGrid->Populate(first, guaranteed, possible, complete);
}

void SagaMapNodeBestPhotoComponent::Describe(Type<SagaMapNodeBestPhotoComponent>& type) {
    // The image and the likes text are used without a null test, so they are required; the empty
    // state is tested.
    type.Required("rawImage", &SagaMapNodeBestPhotoComponent::m_rawImage)
        .Required("photoLikesText", &SagaMapNodeBestPhotoComponent::m_photoLikesText)
        .Optional("emptyState", &SagaMapNodeBestPhotoComponent::m_emptyState);
}

// The load runs in the coroutine manager and not in this component, so it has to be stopped by
// hand. Show calls this as well.
void SagaMapNodeBestPhotoComponent::OnDisable() {
    if (m_imageRoutine) CoroutineManager::Instance()->StopScheduledEnumerator(m_imageRoutine);
    m_imageRoutine = nullptr;
}

void SagaMapNodeBestPhotoComponent::Show(const SagaNodePtr& row) {
    // Stops the load begun for the previous node; otherwise its picture could arrive late and
    // replace the new one.
    OnDisable();
    const auto record = row ? RecordOf(*row) : nullptr;
    const auto feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager);
    const int photoID = record ? record->BestSubmittedPhotoID : -1;
    // Null for a node without a record, a record without a photo, no photo library, or a photo
    // that the library no longer finds. All of these show the empty state.
    const auto photo = photoID >= 0 && feed ? feed->GetPhoto(photoID) : nullptr;
    if (m_emptyState) m_emptyState->SetActive(!photo);
    m_rawImage->Object().SetActive(photo != nullptr);
    m_photoLikesText->Object().SetActive(photo != nullptr);
    if (photo) {
        m_photoLikesText->SetText("map.best_photo_likes", photo->Score());
        if (auto* parent = m_photoLikesText->Object().Parent()) Utils::FixContentSizeFitter(RectTransform::Of(*parent));
        m_imageRoutine = CoroutineManager::Instance()->RegisterScheduledEnumerator(SetPhoto(photoID));
        return;
    }
    // Only a recorded photo that can't be found is worth a warning; a node without one is an
    // ordinary case.
    if (photoID >= 0) Log::Warning(LogID::UI, "Cannot find photo data for {0} aborting", photoID);
    // Drops the previous node's picture.
    m_rawImage->SetTexture(nullptr);
}

// Looks the photo up again by its ID and then asks for its image once a frame until it is there.
// There is no time limit: while no image comes, the wait lasts until OnDisable stops it.
Routine SagaMapNodeBestPhotoComponent::SetPhoto(int photoID) {
    const auto feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager);
    const auto photo = feed ? feed->GetPhoto(photoID) : nullptr;
    if (!photo) co_return;
    std::shared_ptr<Texture> image;
    while (!(image = feed->TryGetPhoto(photo))) co_await NextFrame();
    m_rawImage->SetTexture(image);
    // The load is over, so a later OnDisable finds nothing to stop.
    m_imageRoutine = nullptr;
}

void SagaMapNodeTagComponent::Describe(Type<SagaMapNodeTagComponent>& type) {
    type.Optional("tagType", &SagaMapNodeTagComponent::m_tagType)
        .Optional("hideUndiscoveredBonusTags", &SagaMapNodeTagComponent::m_hideUndiscoveredBonusTags)
        .Optional("header", &SagaMapNodeTagComponent::m_header)
        .Required("photoTaskTags", &SagaMapNodeTagComponent::m_photoTaskTags);
}

// Show puts the scoring tags ahead of the theme tags, so the index alone tells them apart. For
// bonus tags with two scoring ones, index 1 is scoring and index 2 is theme; undiscovered, they
// give ScoringHidden and ThemeHidden. Required tags ignore `visible`, as they have no hidden
// state.
int SagaMapNodeTagComponent::GetTagState(int index, int scoringCount, bool visible) const {
    using State = TagObject::TagState;
    const bool scoring = index < scoringCount;
    if (m_tagType == TagTypes::RequiredTags)
        return static_cast<int>(scoring ? State::ScoringVisible : State::ThemeVisible);
    if (visible) return static_cast<int>(scoring ? State::ScoringHiddenRevealed : State::ThemeHiddenRevealed);
    return static_cast<int>(scoring ? State::ScoringHidden : State::ThemeHidden);
}

void SagaMapNodeTagComponent::Show(const SagaNodePtr& row) {
    m_mapData = row;
    const auto photoNode = row ? PhotoNodeOf(*row) : nullptr;
    std::vector<int> tags;
    size_t scoringCount = 0;
    if (photoNode) {
        const bool required = m_tagType == TagTypes::RequiredTags;
        const auto& scoring = required ? photoNode->VisibleTags : photoNode->HiddenTags;
        const auto& theme = required ? photoNode->RequiredThemeTags : photoNode->OptionalThemeTags;
        // Scoring tags go first and their count is kept, which is the order that GetTagState
        // relies on.
        tags = scoring;
        tags.insert(tags.end(), theme.begin(), theme.end());
        scoringCount = scoring.size();
    }
    // The first chip is both the template for further chips and the chip of the first tag, so
    // nothing can be drawn without it.
    if (m_photoTaskTags.empty() || !m_photoTaskTags.front()) {
        Log::Error(LogID::UI, "m_photoTaskTags is missing a valid template at position 0. Check for null entries?");
        return;
    }
    // Required tags are always readable. Bonus tags are too unless the view hides undiscovered
    // ones; then the node needs a record, whatever its grade.
    const bool visible = m_tagType == TagTypes::RequiredTags || !m_hideUndiscoveredBonusTags || (row && RecordOf(*row));
    // Grown before the walk, not during it, so that the walk sees a list that stays put.
    const Handle<TagObject> chipTemplate = m_photoTaskTags.front();
    // The list grows but never shrinks: three chips and five tags add two, and a later node with
    // one tag hides the other four. The template is held as a copy of its handle, because growing
    // the vector can move its elements and would leave a reference dangling.
    while (m_photoTaskTags.size() < tags.size()) {
        m_photoTaskTags.push_back(Instantiate(chipTemplate, chipTemplate->Object().Parent()));
    }
    for (size_t i = 0; i < m_photoTaskTags.size(); ++i) {
        const auto& chip = m_photoTaskTags[i];
        if (!chip) {
            Log::Error(LogID::UI, "m_photoTaskTags is missing a valid object at position {0}. Check for null entries?",
                       i);
            continue;
        }
        if (i >= tags.size()) {
            chip->Object().SetActive(false);
            continue;
        }
        chip->Object().SetName(fmt::format("Tag ({0})", i));
        chip->Object().SetActive(true);
        const auto state =
            static_cast<TagObject::TagState>(GetTagState(static_cast<int>(i), static_cast<int>(scoringCount), visible));
        // An undiscovered tag is passed as -1, so the chip learns that there is a tag but not
        // which one.
        chip->ShowTag(state, visible ? tags[i] : -1, visible);
    }
    // Follows the number of tags, not whether they can be read, so undiscovered bonus tags still
    // have their header.
    if (m_header) m_header->SetActive(!tags.empty());
}

void SagaMapNodeStoryUIComponent::Describe(Type<SagaMapNodeStoryUIComponent>& type) {
    type.Required("portrait", &SagaMapNodeStoryUIComponent::m_portrait)
        .Optional("characterIDDefault", &SagaMapNodeStoryUIComponent::m_characterIDDefault);
}

// The story before the node wins over the one after it, and the left character of its first step
// is the face shown. With no steps, or a negative character there, the default is used. Later
// steps are not searched.
int SagaMapNodeStoryUIComponent::StoryCharacter(const Balancing::SagaMapNodeData& row, int characterIDDefault) {
    const std::string& conversation =
        row.BeforeFlowConversationID.empty() ? row.AfterFlowConversationID : row.BeforeFlowConversationID;
    const auto steps = BalancingManager::Get<ConvoInPersonBalancingData>().GetDataFromConversationID(conversation);
    if (steps.empty() || steps.front()->LeftCharacterID < 0) return characterIDDefault;
    return steps.front()->LeftCharacterID;
}

void SagaMapNodeStoryUIComponent::Show(const SagaNodePtr& row) {
    // Set on every call, so a view hidden for a node without a story comes back for one that has
    // it.
    Object().SetActive(row && row->HasConversations());
    if (!row || !row->HasConversations()) return;
    // Without a source of characters the view stays shown and its portrait is left as it was.
    if (const auto characters = IConversations::Characters()) {
        m_portrait->LoadSprite(characters->GetPortrait(StoryCharacter(*row, m_characterIDDefault)));
    }
}
