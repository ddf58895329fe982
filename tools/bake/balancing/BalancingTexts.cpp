// The game makes the text keys of items, genes, skills and so on from their rows' ids, so no scene names them and the
// check of the scenes can't see that one is missing.

#include "bake/balancing/BalancingStep.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/RoomTable.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"

namespace Bake {

namespace {

using Keys = std::set<std::string>;

// Collects keys in a set, so a key that several rows share is checked and reported once. The
// formats here have to follow those of the game, or the check looks for the wrong texts.
void AddItemKeys(const BalancingData& tables, Keys& keys) {
    const auto& types = tables.Get<ItemTypeBalancingData>();
    for (const auto& item : tables.Get<ItemBalancingData>().Data()) {
        keys.insert(item->GetTranslatedNameKey());
        // Furniture needs only a name, while every other item needs a description as well: item 40
        // adds "items.desc_40".
        if (!item->CheckItemIsOfType(ItemTypeID::Furniture, types)) keys.insert(fmt::format("items.desc_{}", item->ID));
    }
    for (const auto& tag : types.GetAllTags()) keys.insert(fmt::format("items.type_{}", tag->ID));
    // Each type below the sticker type is a collection with a title of its own, besides the
    // "items.type_" key that its tag may have added above.
    for (const auto& collection : types.GetItemTypesWithParent(ItemTypeID::Sticker)) {
        keys.insert(fmt::format("sticker.category.{}", collection->ID));
    }
    for (const auto& spot : tables.Get<FurnitureSpotsBalancingData>().Data()) {
        keys.insert(fmt::format("customize.slot_name_{}", spot->ID));
    }
    for (const auto& room : tables.Get<RoomBalancingData>().Data()) {
        // The number is padded to two digits: room 3 needs "room.title_03" and room 12 needs
        // "room.title_12".
        keys.insert(fmt::format("room.title_{:02}", room->RoomID));
    }
}

void AddCatKeys(const BalancingData& tables, Keys& keys) {
    for (const auto& gene : tables.Get<GeneBalancingData>().Data()) {
        keys.insert(fmt::format("gene.name_{}", gene->ID));
        // Colour genes are named in two places, so a primary or secondary colour with id 12 needs
        // both "gene.name_12" and "breeding.colour_name_12". Other types need only the first.
        if (gene->Type == EnumValue(GeneType::PrimaryColour) || gene->Type == EnumValue(GeneType::SecondaryColour)) {
            keys.insert(fmt::format("breeding.colour_name_{}", gene->ID));
        }
    }
    for (const auto& skill : tables.Get<SkillBalancingData>().Data()) {
        keys.insert({skill->GetNameKey(), skill->GetDescKey()});
    }
}

void AddStoryKeys(const BalancingData& tables, Keys& keys) {
    for (const auto& chapter : tables.Get<ChapterBalancingData>().Data()) {
        keys.insert({chapter->TitleStringKey, chapter->SubtitleStringKey});
    }
    for (const auto& prompt : tables.Get<EventBalancingData>().Data()) {
        // The prompt's id is itself the key of its title, and the description's key is made from
        // it.
        keys.insert({prompt->PromptID, prompt->PromptID + "_desc"});
    }
    for (const auto& character : tables.Get<CharacterBalancingData>().Data()) {
        // The 0 is a fixed part of the key and not padding as in the room titles: character 7
        // gives "character.name.07".
        keys.insert(fmt::format("character.name.0{}", character->ID));
        keys.insert(fmt::format("character.handle.0{}", character->ID));
    }
    for (const auto& step : tables.Get<ConvoInPersonBalancingData>().Data()) {
        // A step can leave one side without a line. Its empty id still enters the set, and
        // CheckBalancingTexts passes over it.
        keys.insert({step->LeftStringID, step->RightStringID});
    }
    for (const auto& step : tables.Get<ConvoFloatingHeadBalancingData>().Data()) keys.insert(step->StringID);
}

// Runs in the Check phase because it needs the export that the balancing step writes in Generate,
// as well as the text keys that have been declared.
const Step step(Phase::Check, "balancing texts", CheckBalancingTexts);

}  // namespace

// Gathers all keys before looking any of them up, and reports each missing one, in alphabetical
// order, so that a single bake shows the whole list. Without an export the tables are empty and
// nothing is reported.
void CheckBalancingTexts(Context& context) {
    const auto tables = ReadBalancing(context);
    Keys keys;
    AddItemKeys(*tables, keys);
    AddCatKeys(*tables, keys);
    AddStoryKeys(*tables, keys);
    for (const auto& key : keys) {
        if (!key.empty() && !context.IsDeclared("text key", key)) {
            context.Error(fmt::format("assets/balancing: a row needs the text key '{}'", key));
        }
    }
}

}  // namespace Bake
