#pragma once

#include "engine/assets/TypeInfo.h"

/// A gene as a cat carries it. `GeneDefinitions` holds one for each row of the gene table, and cats share them.
struct GeneData {
    static void Describe(Type<GeneData>& type);

    int ID = -1;
    std::string Name;
};
