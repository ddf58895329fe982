#pragma once

#include <vector>

#include "game/debug/DebugPage.h"

class ItemTypeBalancingData;
class Toggle;

namespace Balancing {
struct ItemTypeData;
}
namespace Ombrel::UI {
class SmartText;
}

/// The test-photo page: a switch for every photo tag, and a handful of them switched on at random.
class DebugTestPhotos : public DebugPage {
public:
    static void Describe(Type<DebugTestPhotos>& type);

    /// How many switches a draw turns on: from 1 up to, not including, the smaller of 10 and the tag count less 1;
    /// 1 when that leaves no room.
    static int DrawCount(int tagCount, int draw);
    /// The bound, left out, of that draw.
    static int DrawBound(int tagCount);

    void RandomiseTags();
    /// Does nothing.
    void SendPhotoOnClick() {}

    std::vector<int> SwitchedOn() const;
    int TagCount() const { return static_cast<int>(m_tags.size()); }

protected:
    void OnEnable() override;

private:
    void RefreshTagListOptions();

    std::vector<Handle<Toggle>> m_tagToggles;
    std::vector<Handle<Ombrel::UI::SmartText>> m_tagToggleNames;
    const ItemTypeBalancingData* m_itemTypeBalancingData = nullptr;
    std::vector<std::shared_ptr<const Balancing::ItemTypeData>> m_tags;
};
