#pragma once

#include "engine/base/Enum.h"

/// A cat carries one visible and one hidden gene of each type. The values are the ids of the gene type table.
enum class GeneType { Pattern = 1, Eyes, Body, PrimaryColour, SecondaryColour, Personality };
VELMORA_ENUM(GeneType, Pattern, Eyes, Body, PrimaryColour, SecondaryColour, Personality)

/// The key of the type's visible gene in a genes text; its hidden twin has "_hidden" appended. Empty for a value that
/// is no gene type.
constexpr std::string_view GeneKey(GeneType type) {
    switch (type) {
        case GeneType::Pattern: return "pattern";
        case GeneType::Eyes: return "eyes";
        case GeneType::Body: return "body";
        case GeneType::PrimaryColour: return "primary_colour";
        case GeneType::SecondaryColour: return "secondary_colour";
        case GeneType::Personality: return "personality";
    }
    return {};
}
