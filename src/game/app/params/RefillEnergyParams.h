/*
 * Carries one energy type into a view as its enter parameters.
 */
#pragma once

#include "game/app/EnergyType.h"
#include "lib/ui/flow/ViewEnterParams.h"

/// What the "RefillEnergy" trigger takes.
struct RefillEnergyParams : ViewEnterParams {
    // The leading :: is needed because the member of the same name hides the type inside the
    // struct.
    explicit RefillEnergyParams(::EnergyType energyType) : EnergyType(energyType) {}

    ::EnergyType EnergyType;
};
