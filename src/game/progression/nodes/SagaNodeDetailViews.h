#pragma once

#include "engine/async/Routine.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/progression/nodes/SagaMapNodeViews.h"

class RawImage;
class RewardReusableElement;
class TagObject;
namespace Ombrel::UI {
class SpriteAsyncImage;
}
namespace Balancing {
struct PhotoNodeData;
}

/// The cells of what a node pays: first-time cells, then the guaranteed ones, then, past a divider, what it may give.
class SagaMapInfoPanelScrollGridComponent : public Component {
public:
    enum class RewardType { FirstTime, Standard };
    enum class RewardContentType { Premium, Soft, CatXP, Items };
    struct RewardData {
        std::shared_ptr<const ReceivedReward> Reward;
        RewardType Type = RewardType::Standard;
        RewardContentType Content = RewardContentType::Soft;
        /// Into the reward's items; -1 for a currency.
        int ItemIndex = -1;
    };

    static void Describe(Type<SagaMapInfoPanelScrollGridComponent>& type);

    void Populate(const ReceivedReward& firstTime, const ReceivedReward& guaranteed, const ReceivedReward& possible,
                  bool isNodeComplete);

    const std::vector<RewardData>& Cells() const { return m_scrollGridData; }
    bool DividerShown() const;

private:
    /// How many cells it added.
    int PopulateReward(const ReceivedReward& reward, RewardType type);
    Handle<RewardReusableElement> TemplateFor(const RewardData& cell) const;

    Handle<SceneObject> m_content, m_divider;
    Handle<RewardReusableElement> m_currencyCell, m_itemCell, m_firstTimeCurrencyCell, m_firstTimeItemCell;
    std::vector<RewardData> m_scrollGridData;
    std::vector<Handle<SceneObject>> m_scrollGridElements;
    size_t m_possibleCellsStartIndex = 0;
    bool m_nodeComplete = false;
};

/// What a node pays: once, the first time it is passed; every time; and what it may give besides.
class SagaMapNodeRewardComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeRewardComponent>& type);
    void Show(const SagaNodePtr& row) override;

    static ReceivedReward GetFirstTimeReward(const Balancing::PhotoNodeData& photoNode, bool complete);
    static ReceivedReward GetGuaranteedRewards(const Balancing::SagaMapNodeData& row,
                                               const Balancing::PhotoNodeData& photoNode,
                                               const ReceivedReward& firstTime);
    static ReceivedReward GetPossibleRewards(const Balancing::PhotoNodeData& photoNode);
    /// Adds the rewards that the steps of a conversation give.
    static void AppendConversationRewards(std::string_view conversationID, ReceivedReward& reward);

private:
    Handle<SagaMapInfoPanelScrollGridComponent> m_scrollGrid;
};

/// The best photo that the player gave the node, with its likes.
class SagaMapNodeBestPhotoComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeBestPhotoComponent>& type);
    void Show(const SagaNodePtr& row) override;

private:
    Routine SetPhoto(int photoID);
    void OnDisable() override;

    Handle<RawImage> m_rawImage;
    Handle<Ombrel::UI::LocaliseTextBase> m_photoLikesText;
    Handle<SceneObject> m_emptyState;
    RoutineHandle m_imageRoutine;
};

/// The node's required tags, or its bonus tags, which stay secret until the player has tried the node.
class SagaMapNodeTagComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    enum class TagTypes { RequiredTags, BonusTags };

    static void Describe(Type<SagaMapNodeTagComponent>& type);
    void Show(const SagaNodePtr& row) override;

    int GetTagState(int index, int scoringCount, bool visible) const;

private:
    TagTypes m_tagType = TagTypes::RequiredTags;
    bool m_hideUndiscoveredBonusTags = true;
    Handle<SceneObject> m_header;
    /// The first is the template for more.
    std::vector<Handle<TagObject>> m_photoTaskTags;
    SagaNodePtr m_mapData;
};

/// The portrait of the character who speaks in the node's story.
class SagaMapNodeStoryUIComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeStoryUIComponent>& type);
    void Show(const SagaNodePtr& row) override;

    /// The character of the first step of the node's story; the default one for a step that names none.
    static int StoryCharacter(const Balancing::SagaMapNodeData& row, int characterIDDefault);

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_portrait;
    int m_characterIDDefault = 1;
};
