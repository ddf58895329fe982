#pragma once

#include <functional>

#include "engine/base/DateTime.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "game/gameserver/services/SkipTimerModes.h"
#include "game/model/timers/SkipTimerTypes.h"
#include "lib/ui/flow/ViewEnterParams.h"

namespace Balancing {
struct SkipTimerData;
}

/// One of the server's running timers, which the player may shorten.
struct SkippableTimer {
    using RowPtr = std::shared_ptr<const Balancing::SkipTimerData>;
    /// Asks the server to shorten the timer of this id.
    using SkipSender = std::function<void(int id, SkipTimerModes mode, int watchIndex)>;

    /// The feature that owns the timers of a type sends their skips, for as long as the owner lives.
    static void RegisterSkipSender(SkipTimerTypes type, Tracked* owner, SkipSender sender);

    /// How often its views look at the clock.
    static constexpr float TickSeconds = 0.25f;

    /// What the video after so many others takes off. The row's reductions repeat; 0 when it has none.
    static int GetSkipSecs(const Balancing::SkipTimerData& row, int watches);

    /// Never negative.
    double SecondsLeft() const;
    /// The prices for the time that is left; null when the table is empty.
    RowPtr CurrentRow() const;

    /// These throw std::out_of_range for a type that they do not apply to, or whose feature is gone.
    void SendSkip(SkipTimerModes mode, int watchIndex) const;
    /// What analytics calls the skip.
    std::string GetANXName() const;
    /// For the purchase of the currency that a skip lacks.
    Json::Object GetANXMetaData() const;

    SkipTimerTypes SkipTimerType = SkipTimerTypes::Unknown;
    DateTime EndTime;
    /// Of the stall, the mission or the prop.
    int ID = -1;
};

/// What both skip confirmations take.
struct SkipConfirmationParams : ViewEnterParams {
    explicit SkipConfirmationParams(const SkippableTimer& timer) : Timer(timer) {}

    SkippableTimer Timer;
};
