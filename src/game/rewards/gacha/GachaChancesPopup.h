#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/rewards/RewardViews.h"
#include "game/rewards/gacha/GachaManager.h"

class ScrollView;
class SharedTooltip;
namespace Ombrel::UI {
class LocaliseTextBase;
}
class GachaChancesPopup;

/// The chance of one group of a machine's items, as a percentage.
class GachaBucketChance : public Component {
public:
    static void Describe(Type<GachaBucketChance>& type);

    void Init(float chance);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// One item that a machine can give, with the quantities of one payout.
class GachaPossibleRewardElement : public RewardReusableElement {
public:
    static void Describe(Type<GachaPossibleRewardElement>& type);

    void Show(const GachaChances::GachaItemData& item);
    void ShowAmount(int min, int max);
    void OnTapped();

    Handle<GachaChancesPopup> Parent;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_singleAmount, m_rangeAmount;
};

/// What a gacha machine can give, grouped by chance. Fire "DisplayGachaChances" with `GachaChancesViewEnterParams`.
class GachaChancesPopup : public VOSKUIPopup {
public:
    struct GachaChancesViewEnterParams : ViewEnterParams {
        std::string GachaDefID;
    };

    struct Group {
        float Chance = 0;
        std::vector<GachaChances::GachaItemData> Items;
    };

    static void Describe(Type<GachaChancesPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void RequestTooltip(Vec3 position, int itemID);

    const std::vector<Group>& Groups() const { return m_groups; }

private:
    void Fill(GachaChances& chances);

    Handle<ScrollView> m_scroll;
    Handle<SceneObject> m_content;
    Handle<GachaBucketChance> m_headerTemplate;
    Handle<SceneObject> m_rowTemplate;
    Handle<GachaPossibleRewardElement> m_itemTemplate;
    Handle<SharedTooltip> m_tooltip;

    std::string m_shownID;
    std::vector<Group> m_groups;
    std::vector<Handle<SceneObject>> m_cells;
};
