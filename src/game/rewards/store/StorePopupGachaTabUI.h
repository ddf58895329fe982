#pragma once

#include "game/rewards/store/StoreGachaUI.h"
#include "game/rewards/store/StorePopupTabUI.h"

/// The gacha section of the store: a one-pull card for each machine on offer, and a ten-pull card for those that have
/// one. A machine is on offer when the settings name it the furniture machine, or the player holds its tokens.
class StorePopupGachaTabUI : public StorePopupTabUI {
public:
    static void Describe(Type<StorePopupGachaTabUI>& type);

    /// One entry for each machine, the furniture machine first.
    static std::vector<ActiveGachaData> GetActiveGachas();
    /// The pulls that the player's tokens for a machine pay for.
    static int TicketPulls(std::string_view gachaID);

    void Refresh() override;
    const std::vector<Handle<StoreGachaUI>>& Cards() const { return m_instantiatedGachaCards; }

private:
    Handle<StoreGachaUI> CardAt(size_t index);

    Handle<StoreGachaUI> m_gachaCardTemplate;
    Handle<SceneObject> m_gachaCardParent;
    std::vector<Handle<StoreGachaUI>> m_instantiatedGachaCards;
};
