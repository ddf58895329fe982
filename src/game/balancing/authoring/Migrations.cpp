/*
 * Turns the rows of loaded tables into CSV text in a newer layout. Each migration returns a
 * complete text, whose first line names the table, A/B version and client version as ImportFromCSV
 * expects, and leaves the tables themselves unchanged. The two gene migrations take only the cats
 * of one client version, through CatsOf, while the other two go through every row. The random
 * choices come from the caller's generator, one row after another, so the order of the rows
 * affects the outcome.
 */
#include "game/balancing/authoring/Migrations.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "lib/backend/core/Helpers.h"

using namespace Balancing;

namespace {

// The CSV titles below repeat these versions as literal text, so a change here has to be made
// there too.
constexpr std::string_view HiddenGenesVersion = "1.11.0";
constexpr std::string_view PersonalityVersion = "1.13.0";
// This list is fixed, instead of every value of GeneType, to keep personality out:
// AddPersonalityGenes adds that one and throws for a cat that already has it.
constexpr GeneType GenesBeforePersonality[] = {GeneType::Pattern, GeneType::Eyes, GeneType::Body,
                                               GeneType::PrimaryColour, GeneType::SecondaryColour};

// The first line names the columns and the second their types. CatCells must write its cells in
// this order.
constexpr std::string_view CatColumns = "id,anx_id,name,sex,genes\nstring,int,string,string,string\n";

std::string CatCells(const CatCustomData& cat, const std::string& genes) {
    return fmt::format("{0},{1},{2},{3},{4}", cat.Id, cat.AnxId, cat.Name, EnumName(cat.Sex),
                       CatCustomData::EncodeGenes(genes));
}

// The version is compared as exact text, so cats of earlier versions are not included.
CatCustomBalancingData::Rows CatsOf(const BalancingData& tables, std::string_view version) {
    return tables.Get<CatCustomBalancingData>().FindAll(
        [&](const CatCustomData& cat) { return cat.MinClientVersion == version; });
}

/// The visible genes with colour numbers turned into gene ids; none when a number has no row.
std::optional<Json> WithColourGenes(const Json& stored, const ColourBalancingData& colours) {
    Json genes = Json::Object();
    for (const GeneType type : GenesBeforePersonality) {
        // A missing gene reads as -1. For pattern, eyes and body that -1 goes into the result as
        // it is.
        int id = Ombrel::Solvane::Helpers::ValueOr(stored, GeneKey(type), -1);
        // Colours up to the last number of their type are colour numbers, and higher ones are gene
        // ids already. With a limit of 50, 12 would be looked up and 51 kept.
        if ((type == GeneType::PrimaryColour && id <= ColourData::LastPrimaryNumber) ||
            (type == GeneType::SecondaryColour && id <= ColourData::LastSecondaryNumber)) {
            // The id alone is not enough, as the row must also belong to the version being
            // converted.
            const auto colour = colours.FindFirst(
                [&](const ColourData& row) { return row.ID == id && row.MinClientVersion == HiddenGenesVersion; });
            if (!colour) {
                Log::Error(LogID::BALANCING, "No colour data for ID {0}", id);
                // One unknown colour gives up the whole cat, and the caller leaves it out of the
                // CSV.
                return std::nullopt;
            }
            id = colour->GeneID;
        }
        genes[GeneKey(type)] = id;
    }
    return genes;
}

// The score is the highest level among the genes: levels 2, 5 and 3 give 5. Genes without a row
// don't count, and when none has one the answer is -1.
int GetGeneScore(const Json& visibleGenes, const GeneBalancingData& genes) {
    int level = -1;
    for (const auto& [key, id] : visibleGenes.Members()) {
        if (const auto gene = genes.GetByID(id.AsInt())) {
            level = std::max(level, gene->GeneLevel);
        }
    }
    return level;
}

int GetRandomGene(int visibleGene, int level, const GeneBalancingData& genes, GeneType type, Random& random) {
    const auto choices = genes.FindAll([&](const Balancing::GeneData& gene) {
        // The level is a cap, so a hidden gene never ranks above the cat's best visible one.
        // Leaving out the visible gene keeps the pair different.
        return gene.MinClientVersion == HiddenGenesVersion && gene.Type == EnumValue(type) && gene.GeneLevel <= level &&
               gene.ID != visibleGene && !gene.IsExclusiveGene;
    });
    if (choices.empty()) {
        Log::Error(LogID::BALANCING, "no valid genes found for Level {0}, Type {1}", level, EnumValue(type));
        // The caller writes this -1 into the cat's genes like any other id, so the log is what
        // tells the author about it.
        return -1;
    }
    return choices[random.Range(0, static_cast<int>(choices.size()))]->ID;
}

// Each row's chance is its share of the total weight. With weights 1, 3 and 6 the total is 10; a
// draw of 3.5 passes the first row, where the sum is 1, and stops at the second, where it is 4.
std::string DrawDistribution(const CatTagQualityDistributionBalancingData& distributions, Random& random) {
    float total = 0;
    for (const auto& distribution : distributions.Data()) {
        total += distribution->Weight;
    }
    const float drawn = random.Range(0.0f, total);
    float reached = 0;
    for (const auto& distribution : distributions.Data()) {
        reached += distribution->Weight;
        if (reached >= drawn) {
            return distribution->ID;
        }
    }
    // Only an empty table leads here. Otherwise the last sum equals the total, since both add the
    // same weights in the same order.
    return "";
}

// Each score is divided by 500: "7:250-9:125" becomes "7:0.5-9:0.25". A text without entries stays
// empty, and an entry whose score is missing or not a whole number throws, which MigratePhotoNodes
// catches.
std::string ScoresToWeights(std::string_view tags) {
    constexpr float FullWeightScore = 500;
    auto entries = Strings::Split(tags, '-', Strings::EmptyPieces::Skip);
    for (auto& entry : entries) {
        const auto fields = Strings::Split(entry, ':');
        const auto score = fields.size() > 1 ? Strings::ParseInt(fields[1]) : std::nullopt;
        if (!score) {
            throw BalancingError(fmt::format("The tag {} has no whole score", entry));
        }
        entry = fmt::format("{0}:{1}", fields[0], static_cast<float>(*score) / FullWeightScore);
    }
    return Strings::Join(entries, "-");
}

}  // namespace

std::string BalancingMigrations::ConvertColourGenesAndAddHidden(const BalancingData& tables, Random& random) {
    const auto& allGenes = tables.Get<GeneBalancingData>();
    std::string csv = fmt::format("CatCustom,default,1.11.0\n{}", CatColumns);
    for (const auto& cat : CatsOf(tables, HiddenGenesVersion)) {
        // The genes are built anew from the five visible types, so anything else in the stored
        // text is dropped.
        auto genes = WithColourGenes(Json::Parse(cat->Genes), tables.Get<ColourBalancingData>());
        if (!genes) {
            continue;
        }
        // One cap serves the whole cat. If its pattern has level 1 and its eyes level 4, the
        // hidden pattern may be of level 4 too.
        const int level = GetGeneScore(*genes, allGenes);
        for (const GeneType type : GenesBeforePersonality) {
            const int hidden = GetRandomGene(genes->At(GeneKey(type)).AsInt(), level, allGenes, type, random);
            (*genes)[fmt::format("{}_hidden", GeneKey(type))] = hidden;
        }
        csv += CatCells(*cat, genes->Dump()) + "\n";
    }
    return csv;
}

std::string BalancingMigrations::AddPersonalityGenes(const BalancingData& tables, Random& random) {
    std::string csv = fmt::format("CatCustom,default,1.13.0\n{}", CatColumns);
    auto personalities = tables.Get<GeneBalancingData>().GetByType(GeneType::Personality);
    // Every cat needs two, one visible and one hidden. With fewer, the text that goes back holds
    // only the heading lines.
    if (personalities.size() < 2) {
        Log::Error(LogID::BALANCING, "No personality genes found!");
        return csv;
    }
    for (const auto& cat : CatsOf(tables, PersonalityVersion)) {
        Json genes = Json::Parse(cat->Genes);
        if (!genes.IsObject()) {
            Log::Error(LogID::BALANCING, "[{0}: {1}] Unable to unpack JSON data {2}", cat->MinClientVersion, cat->Id,
                       cat->Genes);
            continue;
        }
        // Either key means that the cat has been given a personality before. The exception ends
        // the whole migration, so no partial text is returned.
        if (genes.Contains("personality") || genes.Contains("personality_hidden")) {
            throw BalancingError("Exception assinging personality gene!");
        }
        // Shuffling for each cat and taking the first two rows gives two different rows without
        // drawing again.
        random.Shuffle(personalities);
        genes["personality"] = personalities[0]->ID;
        genes["personality_hidden"] = personalities[1]->ID;
        csv += CatCells(*cat, genes.Dump()) + "\n";
    }
    return csv;
}

std::string BalancingMigrations::AddTagDitributions(const BalancingData& tables, Random& random) {
    // The column lines are written out here because CatColumns lacks the sixth column.
    std::string csv =
        "CatCustom,default,1.13.0\nid,anx_id,name,sex,genes,tag_quality_distribution\n"
        "string,int,string,string,string,string\n";
    // Cats of every client version are taken, each with a draw of its own, and all end up under
    // the one version in the title.
    for (const auto& cat : tables.Get<CatCustomBalancingData>().Data()) {
        csv += fmt::format("{0},{1},{2},{3},{4},{5}\n", cat->Id, cat->AnxId, cat->Name, EnumName(cat->Sex),
                           CatCustomData::EncodeGenes(cat->Genes),
                           DrawDistribution(tables.Get<CatTagQualityDistributionBalancingData>(), random));
    }
    return csv;
}

std::string BalancingMigrations::MigratePhotoNodes(const BalancingData& tables) {
    std::string csv = "PhotoNode,default,1.13.0\nid,visible_tags,hidden_tags\nstring,string,string\n";
    try {
        for (const auto& task : tables.Get<PhotoNodeBalancingData>().Data()) {
            // Both tag texts are converted before anything is appended, so a broken one leaves no
            // half-written row.
            csv += fmt::format("{0},{1},{2}\n", task->Id, ScoresToWeights(task->VisibleTagData),
                               ScoresToWeights(task->HiddenTagData));
        }
    } catch (const BalancingError& error) {
        // The author gets the rows up to the broken one, to mend it by hand.
        Log::Error(LogID::BALANCING, "Caught Exception {0}", error.what());
    }
    return csv;
}
