/*
 * Builds a debug page from the balancing tables, with one panel for a sticker collection and one
 * card for a sticker. The page picks the item types and hands each to a panel, which gathers the
 * matching items and passes them to its cards. Page and panel both copy a laid-out original when
 * they run short, keep the copies for reuse and hide the original.
 */
#include "game/debug/panels/DebugStickersUI.h"

#include "engine/assets/Type.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/StickerDatabase.h"
#include "lib/text/SmartText.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(DebugStickersSticker)
VELMORA_TYPE(DebugStickersCollectionPanel)
VELMORA_TYPE(DebugStickersUI)

void DebugStickersSticker::Describe(Type<DebugStickersSticker>& type) {
    type.Required("stickerName", &DebugStickersSticker::m_stickerName)
        .Required("sprite", &DebugStickersSticker::m_sprite);
}

void DebugStickersSticker::ShowSticker(const Balancing::ItemData& item) {
    m_stickerName->SetText(item.ANXName);
    // The name is set before this check, so a card still shows its text when there is no sticker
    // database.
    if (!StickerDatabase::Exists()) return;
    if (const auto* sticker = StickerDatabase::Instance()->GetSticker(item.ID))
        m_sprite->LoadSprite(sticker->SpriteResource, false);
}

void DebugStickersCollectionPanel::Describe(Type<DebugStickersCollectionPanel>& type) {
    type.Required("title", &DebugStickersCollectionPanel::m_title)
        .Required("template", &DebugStickersCollectionPanel::m_template);
}

std::vector<ItemPtr> DebugStickersCollectionPanel::GetItemsOfType(const Balancing::ItemTypeData& collection) {
    std::vector<ItemPtr> stickers;
    for (const auto& item : BalancingManager::Get<ItemBalancingData>().Data())
        if (item->CheckItemIsOfType(collection.ID)) stickers.push_back(item);
    return stickers;
}

std::size_t DebugStickersCollectionPanel::ShownStickers() const {
    // Refresh hides surplus cards and keeps them in m_stickers, so the vector's size can be larger
    // than the number on show.
    return std::ranges::count_if(m_stickers, [](const auto& card) { return card->Object().IsActiveSelf(); });
}

void DebugStickersCollectionPanel::Refresh(const Balancing::ItemTypeData& collection) {
    m_title->SetText(collection.Name);
    const auto stickers = GetItemsOfType(collection);
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        // Since i rises by one, it can only meet the size at the end, and one push is enough to
        // make m_stickers[i] valid.
        if (i == m_stickers.size()) m_stickers.push_back(Instantiate(m_template, m_template->Object().Parent()));
        m_stickers[i]->Object().SetActive(true);
        m_stickers[i]->ShowSticker(*stickers[i]);
    }
    // With 5 cards from before and 3 stickers now, cards 3 and 4 are hidden.
    for (std::size_t i = stickers.size(); i < m_stickers.size(); ++i) m_stickers[i]->Object().SetActive(false);
    m_template->Object().SetActive(false);
}

void DebugStickersUI::Describe(Type<DebugStickersUI>& type) {
    type.Base<DebugPage>().Required("panel", &DebugStickersUI::m_panel);
}

void DebugStickersUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    std::size_t shown = 0;
    for (const auto& row : BalancingManager::Get<ItemTypeBalancingData>().Data()) {
        // Only direct children of the Sticker type count as collections.
        if (row->ParentID != ItemTypeID::Sticker) continue;
        if (shown == m_collections.size()) m_collections.push_back(Instantiate(m_panel, m_panel->Object().Parent()));
        m_collections[shown]->Object().SetActive(true);
        m_collections[shown++]->Refresh(*row);
    }
    for (std::size_t i = shown; i < m_collections.size(); ++i) m_collections[i]->Object().SetActive(false);
    m_panel->Object().SetActive(false);
}
