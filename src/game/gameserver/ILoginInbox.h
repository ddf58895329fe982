#pragma once

#include "engine/async/Routine.h"

/// What logging in asks of the inbox before it logs in to the game server: the messages fetched, and those that
/// collect themselves collected. The inbox implements it, and is found in `GameContext::InboxManager`.
class ILoginInbox {
public:
    virtual ~ILoginInbox() = default;

    virtual Routine RefreshAtLogin() = 0;
};
