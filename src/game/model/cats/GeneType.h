#pragma once

#include "engine/base/Enum.h"

/// A cat carries one visible and one hidden gene of each type. The values are the ids of the gene type table.
enum class GeneType { Pattern = 1, Eyes, Body, PrimaryColour, SecondaryColour, Personality };
VELMORA_ENUM(GeneType, Pattern, Eyes, Body, PrimaryColour, SecondaryColour, Personality)
