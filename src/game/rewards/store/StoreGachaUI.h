#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "game/hud/costs/CostContainerData.h"

class Badges;
class CostContainerComposite;
class ClipPlayer;
class ImageGraphic;
class Sprite;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One machine of the gacha section, as the store offers it.
struct ActiveGachaData {
    std::string GachaID;
    /// -1 for a machine that only tokens pay for.
    int PCPerPull = -1;
    /// How many pulls the player's tokens for it pay for.
    int NumTicketPulls = 0;
    /// The look of the cards; a themed event's, or the default.
    std::string Theme = "Default";
    int EventID = -1;
    bool HasTenPull = false;
};

/// A card that pulls a machine once or ten times, for premium currency or the player's tokens.
class StoreGachaUI : public Component {
public:
    static void Describe(Type<StoreGachaUI>& type);

    /// A token pull is offered only when the tokens pay for exactly the card's pulls; otherwise currency pays, and a
    /// machine that only tokens pay for leaves the card disabled.
    void Populate(const ActiveGachaData& gachaData, int pullCount);
    CostList GetTokenCosts() const;
    int GetTokenPullCount() const;
    void PurchaseGacha();
    void DisplayChancesPopup();

    bool IsTicketPull() const { return m_ticketPull; }
    int NumberOfRolls() const { return m_numberOfRolls; }
    bool IsPurchasable() const { return m_purchasable; }

private:
    Routine Pull();

    int m_numberOfRolls = 1;
    bool m_ticketPull = false;
    bool m_purchasable = true;
    Handle<CostContainerComposite> m_costContainer;
    Handle<ClipPlayer> m_tapAnim;
    Handle<Ombrel::UI::LocaliseTextBase> m_quantityText;
    Handle<Badges> m_badges;
    Handle<SceneObject> m_pullButton;
    /// The machine's picture, by the look of the card (`ActiveGachaData::Theme`); the default's for any other.
    Handle<ImageGraphic> m_machineImage;
    std::map<std::string, std::shared_ptr<Sprite>> m_machineSprites;
    std::string m_thisGachaID;
    bool m_currentlyPurchasing = false;
    ActiveGachaData m_gachaData;
};
