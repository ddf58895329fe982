#pragma once

#include "game/balancing/table/Columns.h"

/// A group of tuning values out of the one flat dictionary of settings. A field holds the value it is declared with
/// until the first load; from then on, a key that is missing gives the default that `Describe` names.
class ABalancingSettingsCategory {
public:
    virtual ~ABalancingSettingsCategory() = default;

    void Load(const Json& settings) {
        auto columns = Columns::Reading(settings);
        Describe(columns);
    }

    void AddToDict(Json& settings) {
        auto columns = Columns::Writing(settings);
        Describe(columns);
    }

private:
    virtual void Describe(Columns& columns) = 0;
};
