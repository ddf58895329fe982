/*
 * Lists the sexes a cat can have, with None for neither.
 */
#pragma once

#include "engine/base/Enum.h"

enum class CatSex { None, Female, Male };
VELMORA_ENUM(CatSex, None, Female, Male)
