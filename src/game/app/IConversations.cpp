/*
 * Forwards the static calls to whatever the game context holds as conversation manager, looked up
 * afresh on each call. Without one that implements the interface, a call gives its empty answer: a
 * routine that ends, null, false or no rectangle.
 */
#include "game/app/IConversations.h"

#include "game/app/GameContext.h"

Routine IConversations::Trigger(std::string conversationID) {
    const auto conversations = AsInterface<IConversations>(GameContext::Instance()->ConversationManager);
    if (!conversations) co_return;
    // Moved on, since this coroutine owns its copy of the ID and does not use it again.
    co_await conversations->TriggerStoryBeat(std::move(conversationID));
}

std::shared_ptr<CharacterUISettings> IConversations::Characters() {
    const auto conversations = AsInterface<IConversations>(GameContext::Instance()->ConversationManager);
    return conversations ? conversations->CharacterPortraits() : nullptr;
}

bool IConversations::InPersonOpen() {
    const auto conversations = AsInterface<IConversations>(GameContext::Instance()->ConversationManager);
    return conversations && conversations->IsInPersonOpen();
}

std::optional<Rect> IConversations::BubbleOnScreen() {
    const auto conversations = AsInterface<IConversations>(GameContext::Instance()->ConversationManager);
    return conversations ? conversations->FloatingBubble() : std::nullopt;
}
