#pragma once

#include "engine/async/Tween.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/ItemViews.h"

class TagObject;
class TextGraphic;

// Item views that show an item's tags, and what they score.

/// Fills its chips with the item's tags. It is each chip's parent that is hidden when there are too few.
class ItemTagsComponent : public AItemView {
public:
    static void Describe(Type<ItemTagsComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    std::vector<Handle<TagObject>> m_themeTags, m_scoringTags;
};

/// What one chip's tag scores on the player's copy of the item. It must come after the `ItemTagsComponent` that fills
/// the chip, which it does when it is beneath that.
class ItemTagQualityComponent : public AItemView {
public:
    static void Describe(Type<ItemTagQualityComponent>& type);

    /// Both are ignored during a count-up.
    void Show(const ItemPtr& item) override;
    void Show(const InventoryItemPtr& item);

    /// Counts up to the item's score after a level-up.
    Routine LerpToValue(InventoryItemPtr item, float lerpTime, bool playAudio, std::function<void()> callback = {});

private:
    void OnDisable() override;
    void ShowValue(int value);

    Handle<TagObject> m_tagObject;
    Handle<TextGraphic> m_text;
    Handle<SceneObject> m_arrowObject;
    std::string m_lerpUpAudio = "event:/CatLevelUp/LevelUpAnim01";

    int m_value = 0;
    Tween m_countUp;
};

/// What the item is worth for the photo task in hand.
class ItemRequiredTagsScoreComponent : public AItemView {
public:
    static void Describe(Type<ItemRequiredTagsScoreComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    Handle<TextGraphic> m_scoreText;
};
