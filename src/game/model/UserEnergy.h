#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "game/app/EnergyType.h"

namespace Balancing {
struct EnergyDefData;
}

/// The player's energies. They recharge by whole periods: readers project the last reported amount forward, and the
/// server is asked to catch up shortly after each unit falls due.
class UserEnergy {
public:
    using EnergyType = ::EnergyType;

    /// Reloaded in place, so views may keep it. One whose row has no period, or adds nothing, never recharges.
    struct EnergyState {
        void Load(const Json& energy);

        bool IsMaxed() const;
        bool IsCharging() const;
        /// Adds what has recharged since `ChargeStartTime`. Call it before reading `Amount`.
        void RefreshAmount();
        /// Both are zero unless it is charging.
        TimeSpan GetTimeTillNextEnergyEarned() const;
        TimeSpan GetTimeTillEnergyFull() const;

        EnergyType Type = EnergyType::None;
        int Amount = -1;
        DateTime ChargeStartTime;
        /// Never null in a state that `UserEnergy` hands out.
        std::shared_ptr<const Balancing::EnergyDefData> EnergyDef;
    };

    UserEnergy() = default;
    UserEnergy(const UserEnergy&) = delete;
    ~UserEnergy() { StopRefreshing(); }

    /// Reads a "user_energy" message.
    void Load(const Json::Array& energies);
    /// Null until the server has reported that energy.
    std::shared_ptr<EnergyState> GetEnergyState(EnergyType type) const;
    /// Starts waiting anew for the next unit.
    void RefreshEnergy();

private:
    void StopRefreshing();
    Routine UpdateServerWhenCharged();

    std::vector<std::shared_ptr<EnergyState>> m_energyStates;
    RoutineHandle m_refreshRoutine;
};
