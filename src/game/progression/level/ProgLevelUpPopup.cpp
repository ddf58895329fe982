/*
 * Presents a rise from one user level to another: the rewards of the levels gained, summed up, and
 * what the new level unlocks. OnViewEnter gathers the data, fills the texts and reward views, and
 * lets the unlock items pop in one after another. Continue then moves the popup from LevelUpFlow
 * through WaitingForFlyups, where the currencies fly off, to Done, where it closes. The sum kept
 * in m_newLevelUpReward links the two halves, as the fly-up pays out what was added up on entry.
 * Unlock items are cloned and filled by a helper of the milestone view, which also has its own
 * follower text and reward tooltip.
 */
#include "game/progression/level/ProgLevelUpPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/GeneType.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/cats/CatData.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/rewards/RewardViews.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(TrophyRoadMilestoneUnlockItemUI)
VELMORA_TYPE(TrophyRoadMilestoneUI)
VELMORA_TYPE(ProgLevelUpPopup)

using ItemType = TrophyRoadMilestoneUnlockItemUI::MilestoneUnlockItemType;

namespace {

/// Stands for a gene's name in its type's phrase until the description is shown.
constexpr std::string_view GeneNameTag = "<gene-name/>";

}  // namespace

void TrophyRoadMilestoneUnlockItemUI::Describe(Type<TrophyRoadMilestoneUnlockItemUI>& type) {
    type.Optional("catSpaces", &TrophyRoadMilestoneUnlockItemUI::m_catSpaces)
        .Optional("storage", &TrophyRoadMilestoneUnlockItemUI::m_storage)
        .Optional("visitor", &TrophyRoadMilestoneUnlockItemUI::m_visitor)
        .Optional("trends", &TrophyRoadMilestoneUnlockItemUI::m_trends)
        .Optional("catMaxLevel", &TrophyRoadMilestoneUnlockItemUI::m_catMaxLevel)
        .Optional("furnitureMaxLevel", &TrophyRoadMilestoneUnlockItemUI::m_furnitureMaxLevel)
        .Required("header", &TrophyRoadMilestoneUnlockItemUI::m_header)
        .Required("description", &TrophyRoadMilestoneUnlockItemUI::m_description)
        .Optional("catLevelText", &TrophyRoadMilestoneUnlockItemUI::m_catLevelText)
        .Optional("furnitureLevelText", &TrophyRoadMilestoneUnlockItemUI::m_furnitureLevelText)
        .Optional("eyeColour", &TrophyRoadMilestoneUnlockItemUI::m_eyeColour)
        .Optional("catBody", &TrophyRoadMilestoneUnlockItemUI::m_catBody)
        .Optional("eyeColourCatPortrait", &TrophyRoadMilestoneUnlockItemUI::m_eyeColourCatPortrait)
        .Optional("catBodyCatPortrait", &TrophyRoadMilestoneUnlockItemUI::m_catBodyCatPortrait);
}

// The index is a position in the unlocks' gene list and has to be valid for the Gene type; other
// types pass -1 and never read it. The unlocks are kept as a member because the gene steps look
// them up again.
void TrophyRoadMilestoneUnlockItemUI::Init(MilestoneUnlockItemType type, const LevelUnlocks& unlocks, int index) {
    m_rewardType = type;
    m_unlockInfo = unlocks;
    m_index = index;
    SetupObjectStates();
}

void TrophyRoadMilestoneUnlockItemUI::SetupObjectStates() {
    // Exactly the object that belongs to the type is on and the others are off, so an item can be
    // filled again with a different type. Genes are left out because they choose between two
    // objects below.
    const std::pair<ItemType, Handle<SceneObject>> own[] = {
        {ItemType::CatCapacity, m_catSpaces},   {ItemType::InventoryCapacity, m_storage},
        {ItemType::Guest, m_visitor},           {ItemType::Trend, m_trends},
        {ItemType::CatMaxLevel, m_catMaxLevel}, {ItemType::FurnitureMaxLevel, m_furnitureMaxLevel}};
    for (const auto& [kind, object] : own) {
        if (object) object->SetActive(kind == m_rewardType);
    }
    const bool gene = m_rewardType == ItemType::Gene;
    // The test on the left guards the lookup: for other types the index is -1, which as a size_t
    // is huge and would make at() throw.
    const bool eyes =
        gene && static_cast<GeneType>(m_unlockInfo.Genes.at(static_cast<size_t>(m_index))->Type) == GeneType::Eyes;
    if (m_eyeColour) m_eyeColour->SetActive(gene && eyes);
    if (m_catBody) m_catBody->SetActive(gene && !eyes);
    // Several cases below hide the description, so an item filled a second time needs it switched
    // on first.
    m_description->Object().SetActive(true);
    // Drops the gene name of an earlier fill, so that it cannot linger on an item that now shows
    // another gene or type.
    m_description->RemoveReplacement(GeneNameTag);
    switch (m_rewardType) {
        case ItemType::CatCapacity:
            m_header->SetKey("progression.cat_spaces_title");
            m_description->SetText("progression.unlock_cat_capacity", m_unlockInfo.CatCapacity);
            break;
        case ItemType::InventoryCapacity:
            m_header->SetKey("progression.storage_title");
            m_description->SetText("progression.unlock_storage_max", m_unlockInfo.InventoryCapacity);
            break;
        case ItemType::Gene: {
            const auto& gene = m_unlockInfo.Genes.at(static_cast<size_t>(m_index));
            m_header->SetKey("progression.unlock_gene");
            // "{0} eyes", "{0} fur"...: the type's own phrase around the gene's name.
            std::string type(EnumName(static_cast<GeneType>(gene->Type)));
            // Goes through unsigned char because std::tolower is undefined for negative values,
            // which a plain char can hold.
            std::ranges::transform(type, type.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The gene's name is a key of its own, translated again with the phrase when the language changes.
            m_description->AddReplacement(std::string(GeneNameTag), Format("gene.name_{0}", gene->ID), true);
            // The tag travels as the phrase's parameter and is replaced afterwards. For an eye
            // gene the key is gene.eyes_name: a phrase such as "{0} eyes" first gets the tag in
            // place of {0}, and the tag then gives way to the translated name. The replacement is
            // registered before the text is set, so the text finds it ready.
            m_description->SetText(Format("gene.{0}_name", type), GeneNameTag);
            ShowGenePreview();
            break;
        }
        // The level caps put their number in a text of their own, so the shared description is
        // hidden. The same hiding serves guests and trends, whose header says it all.
        case ItemType::CatMaxLevel:
            m_header->SetKey("progression.unlock_cat_level");
            m_description->Object().SetActive(false);
            if (m_catLevelText) m_catLevelText->SetText("progression.max_level", m_unlockInfo.MaxCatLevel);
            break;
        case ItemType::FurnitureMaxLevel:
            m_header->SetKey("progression.unlock_furniture_level");
            m_description->Object().SetActive(false);
            if (m_furnitureLevelText) {
                m_furnitureLevelText->SetText("progression.max_level", m_unlockInfo.MaxFurnitureLevel);
            }
            break;
        case ItemType::Guest:
            m_header->SetKey("reward.name_new_visitor");
            m_description->Object().SetActive(false);
            break;
        case ItemType::Trend:
            m_header->SetKey("photofeed.trends");
            m_description->Object().SetActive(false);
            break;
    }
}

// Only the Gene case may call this, since it needs a valid index. The portrait is hidden when the
// gene names no preview cat or when the named cat has no row, so it cannot go on showing the cat
// of an earlier gene; only the missing name is logged.
void TrophyRoadMilestoneUnlockItemUI::ShowGenePreview() {
    const auto& gene = *m_unlockInfo.Genes.at(static_cast<size_t>(m_index));
    const bool eyes = static_cast<GeneType>(gene.Type) == GeneType::Eyes;
    const auto& portrait = eyes ? m_eyeColourCatPortrait : m_catBodyCatPortrait;
    if (!portrait) return;
    std::shared_ptr<const Balancing::CatCustomData> cat;
    if (gene.CatGenePreviewID.empty()) {
        Log::Warning(LogID::UI, "Missing custom cat preview id for gene: {0}", gene.ID);
    } else {
        cat = BalancingManager::Get<CatCustomBalancingData>().GetData(gene.CatGenePreviewID);
    }
    portrait->Object().SetActive(cat != nullptr);
    if (cat) portrait->PrepareDisplay(CatPtr(CatData::FromCustom(*cat)));
}

void TrophyRoadMilestoneUI::Describe(Type<TrophyRoadMilestoneUI>& type) {
    type.Base<ScrollGridObject>()
        .Optional("followerText", &TrophyRoadMilestoneUI::m_followerText)
        .Optional("rewardInfoTemplate", &TrophyRoadMilestoneUI::m_rewardInfoTemplate)
        .Method("RewardInfoOnClick", &TrophyRoadMilestoneUI::RewardInfoOnClick)
        .Method("CloseToolTip", &TrophyRoadMilestoneUI::CloseToolTip);
}

void TrophyRoadMilestoneUI::OnCreate() {
    // Starts at zero size, so the milestone is invisible until something scales it up.
    Object().SetLocalScale(Vec3(0));
    m_levels = &BalancingManager::Get<UserXPRequiredBalancingData>();
}

void TrophyRoadMilestoneUI::Init(UserXPRequiredBalancingData::RowPtr level) {
    m_level = std::move(level);
    SetFollowerText();
}

void TrophyRoadMilestoneUI::SetFollowerText() {
    // Needs both the row from Init and the table from OnCreate. If either is missing the text is
    // left as it is, and Init has to run after OnCreate for the number to appear.
    if (!m_followerText || !m_level || !m_levels) return;
    Utils::ShowFollowers(*m_followerText, m_levels->ConvertLevelToTotalFollowers(m_level->UserLevel));
}

void TrophyRoadMilestoneUI::RewardInfoOnClick() {
    if (!m_rewardInfoTemplate || !m_level) return;
    // The tooltip is made on the first click and reused afterwards. It is a sibling placed right
    // after the milestone, not a child, so it does not take on the milestone's scale.
    if (!m_rewardInfo) {
        m_rewardInfo = Instantiate(m_rewardInfoTemplate, Object().Parent());
        m_rewardInfo->Object().SetSiblingIndex(Object().SiblingIndex() + 1);
        m_rewardInfo->Object().SetName(Format("RewardInfo: {0}", Object().Name()));
    }
    m_rewardInfo->Show(BalancingManager::Get<RewardsBalancingData>().GetRewardData(m_level->RewardID));
    // Position and rotation are copied on every click, because the tooltip does not follow by
    // itself when the milestone has moved since the last one.
    m_rewardInfo->Object().SetPosition(Object().Position());
    m_rewardInfo->Object().SetRotation(Object().Rotation());
    m_rewardInfo->Object().SetActive(true);
}

void TrophyRoadMilestoneUI::CloseToolTip() {
    if (m_rewardInfo) m_rewardInfo->Object().SetActive(false);
}

// Fills the list from the front, reusing what is there and cloning only when it runs out. With two
// genes and a cat capacity, items 0 and 1 hold the genes and item 2 the capacity; a list that
// already had four items gets its fourth switched off. Null unlocks return at once and leave the
// items untouched, so a caller that must show none has to clear the list itself.
void TrophyRoadMilestoneUI::SetUpUnlockItems(const LevelUnlocks* unlocks,
                                             const Handle<TrophyRoadMilestoneUnlockItemUI>& itemTemplate,
                                             std::vector<Handle<TrophyRoadMilestoneUnlockItemUI>>& items) {
    if (!unlocks || !itemTemplate) return;
    size_t filled = 0;
    const auto add = [&](ItemType type, int index) {
        // The list grows by one at most per call, so the slot at filled exists by the time the
        // next line uses it.
        if (filled == items.size()) items.push_back(GetNewUnlockItem(itemTemplate));
        items[filled++]->Init(type, *unlocks, index);
    };
    // The order of these calls fixes the order in the list. The -1 is for types that have no gene
    // to point at.
    if (!unlocks->GuestCatPreviewID.empty()) add(ItemType::Guest, -1);
    for (int gene = 0; gene < std::ssize(unlocks->Genes); ++gene) add(ItemType::Gene, gene);
    if (unlocks->InventoryCapacity > 0) add(ItemType::InventoryCapacity, -1);
    if (unlocks->CatCapacity > 0) add(ItemType::CatCapacity, -1);
    if (unlocks->MaxCatLevel > 0) add(ItemType::CatMaxLevel, -1);
    if (unlocks->MaxFurnitureLevel > 0) add(ItemType::FurnitureMaxLevel, -1);
    // Switches on the filled items as well as switching off the leftovers, so a reused item that
    // was hidden comes back.
    for (size_t i = 0; i < items.size(); ++i) items[i]->Object().SetActive(i < filled);
}

Handle<TrophyRoadMilestoneUnlockItemUI> TrophyRoadMilestoneUI::GetNewUnlockItem(
    const Handle<TrophyRoadMilestoneUnlockItemUI>& itemTemplate) {
    const auto item = Instantiate(itemTemplate, itemTemplate->Object().Parent());
    // Each clone goes directly behind the template and pushes earlier clones back. Clones made
    // first therefore end up last among the siblings: a guest, added first, stands after the
    // genes.
    item->Object().SetSiblingIndex(itemTemplate->Object().SiblingIndex() + 1);
    return item;
}

void ProgLevelUpPopup::Describe(Type<ProgLevelUpPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("delayBeforeShowingItems", &ProgLevelUpPopup::m_delayBeforeShowingItems)
        .Optional("specialDelayBeforeShowingItems", &ProgLevelUpPopup::m_specialDelayBeforeShowingItems)
        .Optional("animator", &ProgLevelUpPopup::m_animator)
        .Required("unlockItemUITemplate", &ProgLevelUpPopup::m_unlockItemUITemplate)
        .Optional("oldTierPopulator", &ProgLevelUpPopup::m_oldTierPopulator)
        .Required("newTierPopulator", &ProgLevelUpPopup::m_newTierPopulator)
        .Required("unlockUI", &ProgLevelUpPopup::m_unlockUI)
        .Required("unlockText", &ProgLevelUpPopup::m_unlockText)
        .Required("followerText", &ProgLevelUpPopup::m_followerText)
        .Required("tierText", &ProgLevelUpPopup::m_tierText)
        .Required("continueButton", &ProgLevelUpPopup::m_continueButton)
        .Required("rewardArea", &ProgLevelUpPopup::m_rewardArea)
        .Required("rewardComposite", &ProgLevelUpPopup::m_rewardComposite)
        .Optional("rewardScroll", &ProgLevelUpPopup::m_rewardScroll)
        .Optional("scIcon", &ProgLevelUpPopup::m_scIcon)
        .Optional("pcIcon", &ProgLevelUpPopup::m_pcIcon)
        .Optional("photoEnergyIcon", &ProgLevelUpPopup::m_photoEnergyIcon)
        .Optional("propDisplayTemplate", &ProgLevelUpPopup::m_propDisplayTemplate)
        .Optional("propDisplayContainer", &ProgLevelUpPopup::m_propDisplayContainer)
        .Optional("camera", &ProgLevelUpPopup::m_camera)
        .Method("ContinueOnClick", &ProgLevelUpPopup::ContinueOnClick);
}

void ProgLevelUpPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<ProgLevelUpPopupParams>(viewEnterParams);
    // Without parameters both levels are 1, so the reward loop below does not run and the popup
    // opens without a gift.
    const int oldLevel = params ? params->OldLevel : 1;
    const int newLevel = params ? params->NewLevel : oldLevel;
    // The state is set back on every entry, because an earlier showing may have left it at Done.
    m_currentState = States::LevelUpFlow;

    const auto& levels = BalancingManager::Get<UserXPRequiredBalancingData>();
    m_oldLevelBalancingData = levels.GetDataForLevel(oldLevel);
    m_newLevelBalancingData = levels.GetDataForLevel(newLevel);
    m_rewardLevelUnlocks = levels.GetUnlocksAtLevel(newLevel, oldLevel);

    // Every level gained pays its own reward; they are shown as one.
    int soft = 0, premium = 0, catXP = 0, xp = 0, energy = 0, breeding = 0;
    std::vector<ItemQuantity> items;
    std::string customCat;
    const auto& rewards = BalancingManager::Get<RewardsBalancingData>();
    // The old level was paid for earlier and the new one is included: a rise from 4 to 6 adds up
    // levels 5 and 6. Levels without a row or a reward are passed over.
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
        const auto row = levels.GetDataForLevel(level);
        const auto reward = row && !row->RewardID.empty() ? rewards.GetRewardData(row->RewardID) : nullptr;
        if (!reward) continue;
        // Negative amounts count as zero, so one level cannot eat into what another gives.
        soft += std::max(reward->RewardSC, 0);
        premium += std::max(reward->RewardPC, 0);
        catXP += std::max(reward->RewardCatXPCurrency, 0);
        xp += std::max(reward->RewardXP, 0);
        energy += std::max(reward->RewardPhotoEnergy, 0);
        breeding += std::max(reward->RewardBreedingCurrency, 0);
        // Items are gathered as they come, so the same one may appear several times; the merge
        // further down applies to the displays only.
        for (const ItemQuantity& item : reward->GetItemsList()) items.push_back(item);
        customCat = reward->RewardCustomCatID;
    }
    m_newLevelUpReward = {};
    // Arguments go by position and many are plain ints, so a swapped pair would still compile and
    // show the wrong currency. The composite below uses the same order.
    m_newLevelUpReward.Init(soft, premium, catXP, xp, items, customCat, energy, breeding);

    Utils::ShowFollowers(*m_followerText, levels.ConvertLevelToTotalFollowers(newLevel));
    m_tierText->UpdateParameters(newLevel);
    if (m_oldTierPopulator) m_oldTierPopulator->Init(oldLevel);
    m_newTierPopulator->Init(newLevel);
    m_unlockText->SetKey(AnyUnlocks() ? "progression.level_up_unlock" : "progression.level_up_no_unlock");

    // A level-up is special when it crosses into another sub tier, however many levels it spans.
    const bool special = levels.GetUserTier(oldLevel).SubTier != levels.GetUserTier(newLevel).SubTier;
    // The gift test comes first: without premium currency and photo energy the intro is NoGift,
    // even across a sub tier. With 5 energy it is Special or Regular, depending on the sub tier.
    m_introTrigger = premium < 1 && energy < 1 ? "NoGift" : special ? "Special" : "Regular";
    if (m_animator) m_animator->SetTrigger(m_introTrigger);

    // The clamped sums cannot cancel each other out, so this total is zero only when each of its
    // parts is zero.
    m_rewardArea->SetActive(soft + premium + catXP + energy + breeding > 0 || !items.empty());
    // Props and their blueprints show on prop displays, which know the prop; the composite shows the rest.
    const auto& itemTable = BalancingManager::Get<ItemBalancingData>();
    // One entry per item however many levels give it.
    std::vector<ItemQuantity> props, others;
    for (const ItemQuantity& item : items) {
        // Without a prop display template no row is looked up, so props land in the other list and
        // still appear on the composite. An unknown item ID goes there too.
        const ItemPtr row = m_propDisplayTemplate ? itemTable.GetItemFromID(item.ItemID) : nullptr;
        auto& list = row && row->CheckItemIsOfType(ItemTypeID::Furniture) ? props : others;
        const auto same = std::ranges::find(list, item.ItemID, &ItemQuantity::ItemID);
        if (same == list.end()) {
            list.push_back(item);
        } else {
            // Two of an item from one level and one from the next become a single entry of three.
            same->Quantity += item.Quantity;
        }
    }
    // A separate reward from m_newLevelUpReward, holding the merged items without the props;
    // passing the full list would show each prop twice.
    auto composite = std::make_shared<Balancing::RewardData>();
    composite->Init(soft, premium, catXP, xp, others, customCat, energy, breeding);
    m_rewardComposite->Show(composite);

    // The tweens act on the items destroyed just below, so they are stopped first.
    for (const auto& tween : m_unlockItemTweens) tween.Kill();
    for (const auto& item : m_unlockItems) {
        if (item) item->Object().Destroy();
    }
    // Emptied so that the helper clones anew instead of filling handles to destroyed objects. It
    // also covers a level without unlocks, for which the helper returns at once.
    m_unlockItems.clear();
    m_unlockItemUITemplate->Object().SetActive(true);
    TrophyRoadMilestoneUI::SetUpUnlockItems(m_rewardLevelUnlocks ? &*m_rewardLevelUnlocks : nullptr,
                                            m_unlockItemUITemplate, m_unlockItems);
    // The template shares its parent with the clones. It has to be off before the children are
    // collected, or it would be counted and animated like an unlock.
    m_unlockItemUITemplate->Object().SetActive(false);

    std::vector<Handle<SceneObject>> shown;
    for (const auto& child : m_unlockItemUITemplate->Object().Parent()->Children()) {
        // Goes by the active children and not by m_unlockItems, so the stagger follows the order
        // on screen, and other active objects under the same parent pop in too.
        if (child->IsActiveSelf()) shown.push_back(child);
    }
    m_unlockItemTweens.clear();
    // Chosen by the sub tier alone, not by the intro trigger.
    const float base = special ? m_specialDelayBeforeShowingItems : m_delayBeforeShowingItems;
    for (size_t j = 0; j < shown.size(); ++j) {
        // Shrunk at once, because the tween begins only after its delay and the item would
        // otherwise stand there at full size until then.
        shown[j]->SetLocalScale(Vec3(0));
        m_unlockItemTweens.push_back(Tween::Scale(*shown[j], Vec3(1), 0.75f)
                                         .SetEase(Ease::OutBack)
                                         .SetDelay(base + static_cast<float>(j) / static_cast<float>(shown.size())));
    }
    ShowPropDisplays(props);
    ScrollRewardsToTheFirst();
    // After the strip has turned round for the new language.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &ProgLevelUpPopup::ScrollRewardsToTheFirst);
    m_unlockUI->SetActive(AnyUnlocks());
    m_continueButton->SetActive(true);
}

// Displays are kept in a pool between showings. With three in the pool and one prop, the first is
// filled and the other two are hidden. Leaving early without a template loses nothing, since
// OnViewEnter then puts no item in the prop list.
void ProgLevelUpPopup::ShowPropDisplays(const std::vector<ItemQuantity>& props) {
    if (!m_propDisplayTemplate) return;
    m_propDisplayTemplate->Object().SetActive(false);
    const auto container = m_propDisplayContainer ? m_propDisplayContainer : m_propDisplayTemplate->Object().Parent();
    const auto& itemTable = BalancingManager::Get<ItemBalancingData>();
    for (size_t i = 0; i < props.size(); ++i) {
        // Since i rises by one and each pass adds at most one display, the pool always reaches
        // index i before it is used.
        if (i == m_propDisplayPool.size()) m_propDisplayPool.push_back(Instantiate(m_propDisplayTemplate, container));
        m_propDisplayPool[i]->Object().SetActive(true);
        m_propDisplayPool[i]->Init(itemTable.GetItemFromID(props[i].ItemID), props[i].Quantity);
    }
    for (size_t i = props.size(); i < m_propDisplayPool.size(); ++i) m_propDisplayPool[i]->Object().SetActive(false);
}

// Normalised position 0 is the left end and 1 the right. A right-to-left strip begins at the
// right, so its first reward is in view at 1. It also serves as the handler for a language change,
// which can turn the direction round while the popup is open.
void ProgLevelUpPopup::ScrollRewardsToTheFirst() {
    if (!m_rewardScroll) return;
    const bool fromTheRight =
        LocalisationManager::Instance()->GlobalBidiMode() == Ombrel::Localisation::BidiMode::RightToLeft;
    m_rewardScroll->SetNormalisedPosition(Horizontal, fromTheRight ? 1.0f : 0.0f);
}

// Decides the headline and whether the unlock area is shown. A higher cat or furniture cap counts
// by itself, even without an unlocks record, but needs both level rows to compare. In the record,
// -1 is the capacity value that means nothing was unlocked.
bool ProgLevelUpPopup::AnyUnlocks() const {
    const bool levelsRise = m_oldLevelBalancingData && m_newLevelBalancingData &&
                            (m_newLevelBalancingData->MaxCatLevel > m_oldLevelBalancingData->MaxCatLevel ||
                             m_newLevelBalancingData->MaxFurnitureLevel > m_oldLevelBalancingData->MaxFurnitureLevel);
    const auto& unlocks = m_rewardLevelUnlocks;
    return levelsRise || (unlocks && (unlocks->CatCapacity != -1 || unlocks->InventoryCapacity != -1 ||
                                      !unlocks->GuestCatPreviewID.empty() || !unlocks->Genes.empty()));
}

// The gap goes only between parts: the first part gets none, and an empty part adds neither text
// nor gap.
void ProgLevelUpPopup::AppendToUnlockString(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += "    ";
    text += part;
}

// Besides building the text this replaces m_rewardLevelUnlocks, so AnyUnlocks answers for this
// level afterwards. The range starts at the old level stored on entry or, without one, at
// userLevel itself.
std::string ProgLevelUpPopup::GetLevelUpUnlockDescription(int userLevel) {
    const auto& levels = BalancingManager::Get<UserXPRequiredBalancingData>();
    const int oldLevel = m_oldLevelBalancingData ? m_oldLevelBalancingData->UserLevel : userLevel;
    m_rewardLevelUnlocks = levels.GetUnlocksAtLevel(userLevel, oldLevel);
    if (!m_rewardLevelUnlocks) return "";
    const auto& unlocks = *m_rewardLevelUnlocks;
    const auto texts = LocalisationManager::Instance();
    std::string text;
    if (unlocks.CatCapacity > 0) {
        AppendToUnlockString(text,
                             texts->TranslateWithParameter("progression.unlock_cat_capacity", {unlocks.CatCapacity}));
    }
    if (unlocks.InventoryCapacity > 0) {
        AppendToUnlockString(
            text, texts->TranslateWithParameter("progression.unlock_storage_max", {unlocks.InventoryCapacity}));
    }
    // A single gene is named, while several are only counted. The type is padded to two digits in
    // the key, so type 3 gives progression.unlock_gene_03.
    if (unlocks.Genes.size() == 1) {
        const auto& gene = *unlocks.Genes.front();
        AppendToUnlockString(text, texts->TranslateWithParameter(Format("progression.unlock_gene_{0:00}", gene.Type),
                                                                 {texts->Translate(Format("gene.name_{0}", gene.ID))}));
    } else if (unlocks.Genes.size() > 1) {
        const int type = unlocks.Genes.front()->Type;
        // Three genes that all have type 3 use progression.unlock_gene_03_multiple with the number
        // 3; as soon as one differs, the phrase without a type is taken.
        const bool oneType =
            std::ranges::all_of(unlocks.Genes, [type](const auto& gene) { return gene->Type == type; });
        AppendToUnlockString(
            text,
            texts->TranslateWithParameter(
                oneType ? Format("progression.unlock_gene_{0:00}_multiple", type) : "progression.unlock_gene_multiple",
                {Ombrel::Localisation::FormatShown("{0:N0}", static_cast<int>(unlocks.Genes.size()))}));
    }
    return text;
}

// One step per call, whether it comes from the button, the back action or the end of the fly-up. A
// click during the flight therefore does not wait for it but goes straight to Done and closes.
void ProgLevelUpPopup::ContinueOnClick() {
    switch (m_currentState) {
        case States::LevelUpFlow: SetState(States::WaitingForFlyups); break;
        case States::WaitingForFlyups: SetState(States::Done); break;
        case States::Done: ClosePopup(); break;
    }
}

void ProgLevelUpPopup::SetState(States state) {
    Log::Info(LogID::UI, "Set State: {0}", state);
    // Must come before Flyup. Without a fly-up component Flyup reports completion at once and
    // calls back into ContinueOnClick; with the old state still in place that would start Flyup
    // again, without end. The tests below use the parameter, so after such a nested step to Done
    // the outer call does not close the popup a second time.
    m_currentState = state;
    if (state == States::WaitingForFlyups) Flyup();
    if (state == States::Done) ClosePopup();
}

void ProgLevelUpPopup::Flyup() {
    using Payout = CurrencyFlyUpComponent::EnterParams::Payout;
    // A payout whose icon is not set starts from the origin instead of failing.
    const auto position = [](const Handle<SceneObject>& icon) { return icon ? Vec2(icon->Position()) : Vec2(0); };
    CurrencyFlyUpComponent::EnterParams flight;
    flight.Payouts[CurrencyType::Soft] = Payout{std::max(m_newLevelUpReward.RewardSC, 0), {position(m_scIcon)}};
    flight.Payouts[CurrencyType::Premium] = Payout{std::max(m_newLevelUpReward.RewardPC, 0), {position(m_pcIcon)}};
    flight.Payouts[CurrencyType::UserExperience] = Payout{std::max(m_newLevelUpReward.RewardXP, 0), {Vec2(0)}};
    flight.Payouts[CurrencyType::PhotoEnergy] =
        Payout{std::max(m_newLevelUpReward.RewardPhotoEnergy, 0), {position(m_photoEnergyIcon)}};
    flight.OriginalScreenCamera = m_camera;
    // The flight may outlast the popup, since a click can close it meanwhile. The callback
    // therefore holds a handle and does nothing once the popup is gone.
    const Handle<ProgLevelUpPopup> self(this);
    flight.Callback = [self] {
        if (self) self->OnFlyUpsComplete();
    };
    const auto frame = GameContext::Instance()->Frame;
    if (frame && frame->CurrencyFlyUpComponent()) {
        frame->CurrencyFlyUpComponent()->LaunchCurrencies(flight);
    } else {
        // With nothing to fly the currencies, completion is reported directly; otherwise the popup
        // would stay in WaitingForFlyups until the next click.
        OnFlyUpsComplete();
    }
}

void ProgLevelUpPopup::OnFlyUpsComplete() {
    // If a click has already moved the popup to Done, the late report must not close it again.
    if (m_currentState != States::Done) ContinueOnClick();
}

void ProgLevelUpPopup::SkipCurrentAnimation() {
    // Replays the current state of layer 0 from just before its end, so the animation still runs
    // through its last moment.
    if (m_animator) m_animator->Play(m_animator->CurrentState(0).fullPathHash, 0, 0.99f);
}

// Going back first finishes what is still moving and only then continues. While the continue
// button is hidden, it skips the intro and completes the item tweens; with the button up, it
// completes the tweens still running. Once nothing moves, or in a later state, it acts like a
// click on continue.
void ProgLevelUpPopup::PerformCustomBackBehaviour() {
    if (m_currentState == States::LevelUpFlow) {
        if (!m_continueButton->IsActiveInHierarchy()) {
            SkipCurrentAnimation();
            for (const auto& tween : m_unlockItemTweens) tween.Kill(true);
            return;
        }
        // Finishing the tweens uses up this press, so the player sees the full list of unlocks
        // before the next press leaves it.
        bool completed = false;
        for (const auto& tween : m_unlockItemTweens) {
            if (tween.IsActive()) {
                tween.Kill(true);
                completed = true;
            }
        }
        if (completed) return;
    }
    ContinueOnClick();
}

void ProgLevelUpPopup::OnViewExit() {
    // Delayed tweens may still be waiting when the popup closes, so they are stopped before the
    // base class handles the exit.
    for (const auto& tween : m_unlockItemTweens) tween.Kill();
    VOSKUIPopup::OnViewExit();
}
