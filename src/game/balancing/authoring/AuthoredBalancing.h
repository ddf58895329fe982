#pragma once

#include "game/balancing/BalancingData.h"
#include "game/balancing/settings/BalancingSettings.h"

/// The tables and settings of every client and A/B version, as authors write them in assets/balancing.
struct AuthoredBalancing {
    /// A file whose name begins with "Settings" is a set of settings; any other is a table. Mistakes are logged.
    void Import(std::string_view path, std::string_view text);

    /// Runs the tables' own rules, and checks what the settings and the game's code name. Breaches are logged.
    bool Validate() const;

    /// What a server needs: "balancing_data" and "balancing_settings" with every version in them, and a
    /// "balancing_version" that changes whenever they do.
    Json Export() const;

    BalancingData Tables;
    BalancingSettings Settings;
};
