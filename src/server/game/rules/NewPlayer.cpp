/*
 * Builds a new player's starting state from the balancing tables, writing it through the rule
 * modules for wallet, energy, inventory, layout and cats. The player is created first. Furnishing
 * sets quantities outright while the starting items are added, so furnishing must come before the
 * items or it would overwrite them.
 */
#include "server/game/rules/NewPlayer.h"

#include "server/game/rules/Cats.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Layout.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Wallet.h"

namespace Server {

namespace {

/// A common gene, other than the visible one.
int DrawHiddenGene(Call& call, int visibleGene) {
    // Candidates share the visible gene's type. If the visible gene was the only one, the list is
    // empty and that gene is hidden too, so the draw never gets an empty range.
    const Json& type = call.tables.Get("gene", {{"id", visibleGene}})["type"];
    auto genes = call.tables.FindAll("gene", {{"type", type}, {"rarity", 1}, {"is_exclusive_gene", false}});
    std::erase_if(genes, [&](const Json* gene) { return (*gene)["id"] == visibleGene; });
    return genes.empty() ? visibleGene : (*genes[call.random.Range(0, static_cast<int>(genes.size()))])["id"].AsInt();
}

void AddStartingCat(Call& call, std::string_view sex) {
    const auto setting = [&](std::string_view name) -> const Json& {
        return call.tables.Setting(fmt::format("starting_{}_{}", sex, name));
    };
    Cat cat;
    cat.name = setting("cat_name").AsString();
    cat.isMale = sex == "male";
    cat.distribution = setting("tag_quality_distribution").AsString();
    cat.activeSkill = setting("active_skill").AsString();
    cat.passiveSkill = setting("passive_skill").AsString();
    for (const std::string_view key : Cats::GeneKeys) {
        // The eyes break the naming pattern: their setting ends in "eye_id", while a key such as
        // "pattern" reads "starting_male_pattern_id".
        const int gene = Cats::SettingGeneId(call, key, setting(key == "eyes" ? "eye_id" : fmt::format("{}_id", key)));
        cat.genes[key] = gene;
        cat.genes[fmt::format("{}_hidden", key)] = DrawHiddenGene(call, gene);
    }
    Cats::Add(call, cat);
}

void Furnish(Call& call) {
    for (const Json& spot : call.tables.Rows("furniture_spot")) {
        const int prop = spot["starting_prop_id"].AsInt();
        // Zero or less marks a spot that starts empty.
        if (prop <= 0) continue;
        // Set rather than added, so a prop that two spots name is still owned once.
        Inventory::SetQuantity(call, prop, 1);
        Layout::Place(call, spot["customization_slot_id"].AsInt(), prop);
    }
}

}  // namespace

void CreateNewPlayer(Call& call) {
    const Tables& tables = call.tables;
    Player::Create(call);
    Wallet::Add(call, Currency::Soft, tables.Setting("starting_wallet_coins").AsInt());
    Wallet::Add(call, Currency::Premium, tables.Setting("starting_wallet_gems").AsInt());
    Wallet::Add(call, Currency::CatXP, tables.Setting("starting_wallet_cat_xp").AsInt());
    Wallet::Add(call, Currency::BreedingCurrency, tables.Setting("starting_wallet_breeding_currency").AsInt());
    for (const Json& energy : tables.Rows("energy_def")) {
        Energy::Set(call, energy["energy_type"].AsString(), energy["starting_amount"].AsInt());
    }
    Furnish(call);
    Inventory::Add(call, Inventory::Unpack(tables.Setting("starting_items").AsString()));

    // The client knows the starting male as the cat with the lowest id.
    AddStartingCat(call, "male");
    AddStartingCat(call, "female");
}

}  // namespace Server
