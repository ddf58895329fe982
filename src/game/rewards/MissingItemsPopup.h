#pragma once

#include <utility>
#include <vector>

#include "game/app/views/VOSKUIPopup.h"

class ItemComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Lists the items that the player lacks, each with the amount that is missing. Fire "MissingItems" with its params.
class MissingItemsPopup : public VOSKUIPopup {
public:
    struct MissingItemsParams : ViewEnterParams {
        MissingItemsParams() = default;
        explicit MissingItemsParams(std::vector<std::pair<int, int>> missingItems)
            : MissingItems(std::move(missingItems)) {}
        /// Item id and amount, in the order shown.
        std::vector<std::pair<int, int>> MissingItems;
    };

    static void Describe(Type<MissingItemsPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    std::vector<Handle<ItemComposite>> m_itemViews;
    /// The amount beneath each item view, in the same order.
    std::vector<Handle<Ombrel::UI::LocaliseTextBase>> m_countTexts;
};
