#pragma once

#include <functional>
#include <string>

#include "lib/ui/flow/UIView.h"

enum class UpsellType { Invalid = -1, RateGame = 2, DailyLogin = 3 };

/// A popup that waits for a quiet moment. It is shown through its callback, its trigger, or both.
struct QueueTrigger {
    using DisplayUpsell = std::function<void()>;
    static constexpr int DEFAULT_PRIORITY = 1;

    /// The lowest goes first.
    int Priority = -1;
    ::UpsellType UpsellType = ::UpsellType::Invalid;
    DisplayUpsell DisplayTheUpsell{};
    std::string UpsellEnterParamsTriggerName{};
    ViewParams UpsellViewEnterParams{};
};

/// The queue of popups that open by themselves on the home screen, as a folder below the rewards sees it. The rewards'
/// queue implements it, and is found in `GameContext::UpsellQueueManager`.
class IUpsellQueue {
public:
    virtual ~IUpsellQueue() = default;

    /// `exclusive` replaces the waiting entries of the same type.
    virtual void QueueUpsell(QueueTrigger queueTrigger, bool exclusive = false) = 0;
    virtual int QueueCount() const = 0;
    /// The home is on top again: the next popup that waits may open.
    virtual void OnSanctuaryFocusRegained() = 0;
};
