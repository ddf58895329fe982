#pragma once

#include <memory>
#include <vector>

#include "game/debug/DebugPage.h"
#include "game/model/items/ItemPtr.h"

namespace Balancing {
struct ItemTypeData;
}
namespace Ombrel::UI {
class SmartText;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

/// A sticker of the stickers page: its analytics name and its picture.
class DebugStickersSticker : public Component {
public:
    static void Describe(Type<DebugStickersSticker>& type);

    void ShowSticker(const Balancing::ItemData& item);

private:
    Handle<Ombrel::UI::SmartText> m_stickerName;
    Handle<Ombrel::UI::SpriteAsyncImage> m_sprite;
};

/// A sticker collection of the stickers page, with each sticker of it.
class DebugStickersCollectionPanel : public Component {
public:
    static void Describe(Type<DebugStickersCollectionPanel>& type);

    /// The item rows of the collection's type, in table order.
    static std::vector<ItemPtr> GetItemsOfType(const Balancing::ItemTypeData& collection);

    void Refresh(const Balancing::ItemTypeData& collection);
    std::size_t ShownStickers() const;

private:
    Handle<Ombrel::UI::SmartText> m_title;
    Handle<DebugStickersSticker> m_template;
    std::vector<Handle<DebugStickersSticker>> m_stickers;
};

/// The stickers page: every sticker collection of the item types, with its stickers.
class DebugStickersUI : public DebugPage {
public:
    static void Describe(Type<DebugStickersUI>& type);

protected:
    void OnFirstFrame() override;

private:
    Handle<DebugStickersCollectionPanel> m_panel;
    std::vector<Handle<DebugStickersCollectionPanel>> m_collections;
};
