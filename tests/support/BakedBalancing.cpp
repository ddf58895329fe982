/*
 * Reads the exported balancing data once, on first use, reshapes its settings into the form of a
 * login reply, and fills the game's tables and settings from that one copy.
 */
#include "support/BakedBalancing.h"

#include "engine/base/Files.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/settings/BalancingSettings.h"

const Json& BakedBalancing::Messages() {
    static const Json messages = [] {
        Json exported = Json::Parse(Files::Read(Files::ContentFolder() / "server/balancing.json").value());
        // Copied out first, because it lies inside the very value that the next line overwrites.
        Json settings = exported["balancing_settings"][0]["ab_versions"][0]["balancing_settings"];
        exported["balancing_settings"] = std::move(settings);
        return exported;
    }();
    return messages;
}

void BakedBalancing::Load() {
    BalancingData::InUse().Load(Messages()["balancing_data"]);
    BalancingSettings::Instance().CurrentVersion().Load(Messages()["balancing_settings"]);
}
