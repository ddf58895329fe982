#pragma once

#include "engine/base/Enum.h"

/// Energies travel by name, on the wire and in the balancing tables.
enum class EnergyType { None = 0, Photo = 2, Breeding = 3 };
VELMORA_ENUM(EnergyType, None, Photo, Breeding)
