/*
 * Loads the balancing tables, then builds the cat systems, and makes cats from messages shaped
 * like the server's, with defaults that a test can override key by key.
 */
#include "support/CatTest.h"

#include "support/BakedBalancing.h"

CatTest::CatTest() {
    BakedBalancing::Load();
    Build("{prefab: cats/CatSystems}");
}

Json CatTest::CatMessage(const Json::Object& changes, const Json::Object& genes) {
    Json::Object allGenes{
        {"pattern", 5},      {"eyes", 101}, {"body", 201}, {"primary_colour", 303}, {"secondary_colour", 406},
        {"personality", 501}};
    for (const auto& [key, value] : genes) allGenes.Set(key, value);
    // Genes travel as a string of JSON, so a "genes" key in `changes` replaces them all, while
    // `genes` changes them one by one.
    Json::Object cat{{"id", 1},
                     {"name", "Tiger"},
                     {"sex", "male"},
                     {"rating", 1},
                     {"tag_quality_distribution", "even"},
                     {"genes", Json(allGenes).Dump()}};
    for (const auto& [key, value] : changes) cat.Set(key, value);
    return cat;
}

std::shared_ptr<CatData> CatTest::MakeCat(const Json::Object& changes, const Json::Object& genes) {
    auto cat = std::make_shared<CatData>();
    cat->Load(CatMessage(changes, genes));
    return cat;
}
