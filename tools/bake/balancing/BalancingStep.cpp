/*
 * Imports the balancing sheets into one set of tables, validates them together and writes the
 * server's export and the gene definitions. ReadBalancing loads that export back for later steps,
 * so they see the data just as the server gets it. Errors from either stage are gathered by
 * CatchingLoggedErrors and reported against the sheet or folder at fault.
 */
#include "bake/balancing/BalancingStep.h"

#include "engine/base/Console.h"
#include "engine/base/Json.h"
#include "game/balancing/authoring/AuthoredBalancing.h"
#include "game/balancing/content/GeneTables.h"

namespace Bake {

namespace {

constexpr auto ExportPath = "server/balancing.json";

/// Runs the work, and makes every error that it logs an error of the bake.
void CatchingLoggedErrors(Context& context, const std::string& place, const std::function<void()>& work) {
    std::vector<std::string> errors;
    {
        const Console::Listener listener([&](Console::Severity severity, std::string_view text) {
            if (severity >= Console::Severity::Error) errors.emplace_back(text);
        });
        context.Try(work);
    }
    // Reported only after the listener is gone, so that nothing logged from here can be added to
    // the list while it is being walked.
    for (const auto& error : errors) context.Error(place + ": " + error);
}

std::string GeneDefinitionsYaml(const GeneBalancingData& genes) {
    std::string yaml = "class: GeneDefinitions\n";
    for (const GeneType type : EnumValues<GeneType>()) {
        // A gene has a row for each client and A/B version, but one definition.
        std::map<int, std::string> names;
        // `emplace` keeps the first name seen for an id, and the map sorts by id, so the order of
        // different genes' rows doesn't affect the output.
        for (const auto& gene : genes.GetByType(type)) names.emplace(gene->ID, gene->SubCategory);

        yaml += fmt::format("{}:\n", GeneKey(type));
        // Dumping the name as JSON quotes and escapes it, so a colon or a quote in it can't break
        // the YAML. A line reads `- {id: 12, name: "Tabby"}`.
        for (const auto& [id, name] : names) yaml += fmt::format("  - {{id: {}, name: {}}}\n", id, Json(name).Dump());
    }
    return yaml;
}

const Step step(Phase::Generate, "balancing", BakeBalancing);

}  // namespace

std::unique_ptr<BalancingData> ReadBalancing(const Context& context) {
    auto tables = std::make_unique<BalancingData>();
    // Without an export the tables come back empty, not null, so callers may walk them without a
    // check.
    if (!context.Outputs(ExportPath).empty())
        tables->Load(Json::Parse(context.ReadOutput(ExportPath))["balancing_data"]);
    return tables;
}

void BakeBalancing(Context& context) {
    const auto sources = context.Sources("assets/balancing", ".csv");
    if (sources.empty()) return;

    AuthoredBalancing authored;
    for (const auto& path : sources) {
        CatchingLoggedErrors(context, path, [&] { authored.Import(path, context.Read(path)); });
    }
    CatchingLoggedErrors(context, "assets/balancing", [&] {
        // The throw leaves the lambda before either file is written, so invalid data never yields
        // a new export or new definitions.
        if (!authored.Validate()) throw BalancingError("assets/balancing: the data is not valid");
        context.Write(ExportPath, authored.Export().Dump());
        context.Write("config/GeneDefinitions.yaml", GeneDefinitionsYaml(authored.Tables.Get<GeneBalancingData>()));
    });
}

}  // namespace Bake
