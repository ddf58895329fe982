#pragma once

#include "engine/base/Enum.h"

/// The player presses an active skill while a photo is scored; a passive one applies by itself.
enum class SkillTypes { INVALID = 0, ACTIVE = 1, PASSIVE = 2 };
VELMORA_ENUM(SkillTypes, INVALID, ACTIVE, PASSIVE)

enum class SkillBehaviour { INVALID = 0, CAT_TAG_BOOSTS_TOTAL_SCORE = 1, BOOST_TAG = 1001, BOOST_NEXT_TAG = 1002 };
VELMORA_ENUM(SkillBehaviour, INVALID, CAT_TAG_BOOSTS_TOTAL_SCORE, BOOST_TAG, BOOST_NEXT_TAG)
