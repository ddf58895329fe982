// The authors' tool for the balancing data. The bake validates and exports it; this does the occasional jobs.

#include <iostream>

#include "engine/base/Console.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "game/balancing/authoring/AuthoredBalancing.h"
#include "game/balancing/authoring/Migrations.h"

namespace {

struct Command {
    std::string_view name;
    std::string_view description;
    std::string (*run)(const BalancingData& tables);
};

template <auto Migration>
std::string WithChance(const BalancingData& tables) {
    return Migration(tables, Random::Shared());
}

constexpr Command Commands[] = {
    {"versions", "the tables by their lowest client version",
     [](const BalancingData& tables) { return tables.GetLowestVersionPerSheet(); }},
    {"ab-tests", "the tables by the A/B tests they take part in",
     [](const BalancingData& tables) { return tables.GetNonDefaultABVersionSheets() + "\n"; }},
    {"add-hidden-genes", "the predefined cats of 1.11.0 with colour genes and hidden genes",
     WithChance<BalancingMigrations::ConvertColourGenesAndAddHidden>},
    {"add-personalities", "the predefined cats of 1.13.0 with personalities",
     WithChance<BalancingMigrations::AddPersonalityGenes>},
    {"add-distributions", "the predefined cats with tag quality distributions",
     WithChance<BalancingMigrations::AddTagDitributions>},
    {"weigh-tags", "the photo tasks with weights in place of tag scores", BalancingMigrations::MigratePhotoNodes},
};

int Usage() {
    std::cerr << "usage: velmora-balancing COMMAND FILE.csv...\nIt prints:\n";
    for (const auto& command : Commands) std::cerr << fmt::format("  {:<20}{}\n", command.name, command.description);
    return 2;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 2) return Usage();
    const auto* command = std::ranges::find(Commands, arguments.front(), &Command::name);
    if (command == std::end(Commands)) return Usage();

    AuthoredBalancing authored;
    for (const auto& path : std::span(arguments).subspan(1)) {
        const auto text = Files::Read(path);
        if (!text) throw BalancingError("Cannot read " + path);
        authored.Import(path, *text);
    }
    std::cout << command->run(authored.Tables);
    return 0;
} catch (...) {
    Console::Exception("velmora-balancing");
    return 1;
}
