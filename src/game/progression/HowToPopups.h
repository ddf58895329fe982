#pragma once

#include "game/app/params/StoreViewEnterParams.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/items/Obtainability.h"

/// A card for each way in which an item can be had now, each leading there.
class HowToGetPartsPopup : public VOSKUIPopup {
public:
    struct GetPartsEnterParams : ViewEnterParams {
        int ItemID = -1;
        ::ObtainMethod ObtainMethod = ::ObtainMethod::None;
    };

    static void Describe(Type<HowToGetPartsPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    void _GoToGacha();
    void _GoToFOMO();
    /// To the first unlocked node that offers the item. Without one, the card goes.
    void _GoToNode();

private:
    Handle<SceneObject> m_gachaCard, m_fomoCard, m_sagaNodeCard;

    int m_itemID = -1;
};

/// Leads to the parts of the store that sell what improves a photo.
class HowToImprovePopup : public VOSKUIPopup {
public:
    static void Describe(Type<HowToImprovePopup>& type);

    void GoToStore(StoreTabs tab);
};
