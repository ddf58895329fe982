// Refuses an item, a prop or a furniture spot of the balancing tables that the game could not show.

#include <fmt/format.h>

#include "bake/balancing/BalancingStep.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

namespace Bake {
namespace {

const std::string Props = "assets/config/Props.yaml";
const std::string ItemSprites = "assets/config/ui/Items.yaml";
const std::string Pictures = "assets/prefabs/systems/ItemPictures.yaml";

/// The lists that give things their looks. That each entry names a real sprite or prefab is checked with all data.
class Looks {
public:
    explicit Looks(Context& context)
        : m_context(context),
          m_props(context.ReadYaml(Props).Require("propsData")),
          m_sprites(context.ReadYaml(ItemSprites).Require("items")),
          m_stickers(FieldOf("StickerDatabase", "stickers")),
          m_spotIcons(FieldOf("PropIconDatabase", "icons")) {}

    // Sprites and icons are maps keyed by ID, while stickers and props are lists whose rows hold
    // theirs.
    void CheckSprite(int item) const { CheckKey(m_sprites, "item", item); }
    void CheckSpotIcon(int spot) const { CheckKey(m_spotIcons, "furniture spot", spot); }
    void CheckSticker(int item) const { FindRow(m_stickers, "id", "sticker", item); }

    void CheckProp(int item) const {
        const DataNode* row = FindRow(m_props, "propID", "prop", item);
        if (!row) return;
        const auto prefab = Assets::LoadPrefab(row->Require("template").AsString());
        // Seats on inactive objects count too. A row with catSpaces 2 whose prefab has three
        // CatSpawnPoints is reported as needing 3.
        const auto seats = std::ssize(prefab->GetComponentsInChildren<CatSpawnPoint>(Inactive::Include));
        if (seats == row->Require("catSpaces").AsInt()) return;
        m_context.Error(
            fmt::format("{}: catSpaces should be {}, the number of the prefab's seats", row->Place(), seats));
    }

private:
    // Takes the field from the first child that has the component, and fails if none does. The
    // result is a value because the prefab that it comes from is local to this call.
    DataNode FieldOf(std::string_view component, std::string_view field) const {
        const DataNode prefab = m_context.ReadYaml(Pictures);
        for (const DataNode& child : prefab["children"].Items()) {
            for (const DataNode& entry : child["components"].Items()) {
                if (const DataNode* fields = entry.Find(component)) return fields->Require(field);
            }
        }
        prefab.Fail(fmt::format("no child has a {}", component));
    }

    // Keys are looked up as text, so ID 12 is sought as '12'.
    void CheckKey(const DataNode& map, std::string_view kind, int id) const {
        if (!map.Find(fmt::to_string(id))) Report(map, kind, id);
    }

    // Where an ID appears twice, the first row counts. Null means that the gap has already been
    // reported, so callers need not do it again.
    const DataNode* FindRow(const DataNode& list, std::string_view key, std::string_view kind, int id) const {
        for (const DataNode& row : list.Items()) {
            if (row.Require(key).AsInt() == id) return &row;
        }
        Report(list, kind, id);
        return nullptr;
    }

    void Report(const DataNode& list, std::string_view kind, int id) const {
        m_context.Error(fmt::format("{}: the {} {} is missing here", list.Place(), kind, id));
    }

    // Must stay the first member: FieldOf reads it while the members below are being initialised.
    Context& m_context;
    DataNode m_props, m_sprites, m_stickers, m_spotIcons;
};

void CheckItemLooks(Context& context) {
    // Looks reads this file as it is constructed, so a project without it skips the whole step.
    if (!context.HasSource(Props)) return;
    const auto tables = ReadBalancing(context);
    const Looks looks(context);
    for (const auto& item : tables->Get<ItemBalancingData>().Data()) {
        const auto is = [&](int type) { return item->CheckItemIsOfType(type, tables->Get<ItemTypeBalancingData>()); };
        // Does not replace the checks below: a prop needs its row here and, unless it is also a
        // sticker or a blueprint, a sprite too.
        if (is(ItemTypeID::Prop)) looks.CheckProp(item->ID);
        if (is(ItemTypeID::Sticker)) {
            looks.CheckSticker(item->ID);
        } else if (!tables->Get<BlueprintBalancingData>().GetDataFromBlueprintID(item->ID)) {
            looks.CheckSprite(item->ID);
        }
    }
    for (const auto& spot : tables->Get<FurnitureSpotsBalancingData>().Data()) looks.CheckSpotIcon(spot->ID);
}

const Step s_step(Phase::Check, "item looks", CheckItemLooks);

}  // namespace
}  // namespace Bake
