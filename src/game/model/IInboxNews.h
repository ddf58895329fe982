#pragma once

#include <memory>

#include "engine/base/Event.h"

class CatData;

/// What the HUD's settings button and the home hear of the inbox: whether messages wait, and the news pages the player
/// has not seen. The inbox implements it, and is found in `GameContext::InboxManager`.
class IInboxNews {
public:
    virtual ~IInboxNews() = default;

    /// Told of each cat that a collected gift brought, once the server has answered: the table's cat that it names.
    static Event<std::shared_ptr<const CatData>>& OnCatRewarded();

    virtual bool HasNewMessages() const = 0;
    virtual bool HasWhatsNewMessage() const = 0;
    /// A page of the news that the player has not opened.
    virtual bool HasUnseenNewsPage() const = 0;
    /// Raised when the messages that the badges count have changed.
    virtual Event<>& BadgesUpdatedEvent() = 0;
};
