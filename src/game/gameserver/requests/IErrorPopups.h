#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "lib/ui/flow/ViewEnterParams.h"

namespace VOSK::Online {

/// How failed requests reach the player. Each popup's trigger has the popup's name.
class IErrorPopups {
public:
    /// What to do when that popup is already open for another request.
    enum class WhenOpen { ShareIt, TakeNextTurn };

    virtual ~IErrorPopups() = default;

    /// Opens the popup and completes when the player has closed it. Input is on meanwhile, whoever has blocked it.
    virtual Task<> Show(std::string popup, ViewParams params, WhenOpen whenOpen, std::string scopeMessage) = 0;
    /// Opens it without waiting for the player.
    virtual Task<> Open(std::string popup, ViewParams params) = 0;
};

/// Shows them through the screen flow, as soon as that can take a trigger.
std::shared_ptr<IErrorPopups> MakeFlowErrorPopups();

}  // namespace VOSK::Online
