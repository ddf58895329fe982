#pragma once

#include "game/app/views/VOSKUIPopup.h"

class ItemComposite;
class PropStand;

namespace Data {
struct PropData;
}

/// Presents a piece of furniture that the player has just come by.
class CraftRedeemPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(std::shared_ptr<const Data::PropData> propData) : PropData(std::move(propData)) {}

        std::shared_ptr<const Data::PropData> PropData;
    };

    static void Describe(Type<CraftRedeemPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Handle<ItemComposite> m_itemComposite;
    Handle<PropStand> m_stand;
};
