#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Routine.h"
#include "engine/base/Maths.h"

class CharacterUISettings;

/// The story's conversations, as the features that start one see them. The conversations' manager implements it, and
/// is found in `GameContext::ConversationManager`; without it no conversation shows.
class IConversations {
public:
    virtual ~IConversations() = default;

    /// A story beat: waits until no popup is open, and lets the dialogue be tapped through whatever holds input. Ends
    /// at once without the conversations.
    static Routine Trigger(std::string conversationID);
    /// Whether a conversation in person is open.
    static bool InPersonOpen();
    /// Where a speech bubble over the screen stands, in the screen's pixels; none while no bubble shows.
    static std::optional<Rect> BubbleOnScreen();
    /// The characters' portraits, which the saga map's story panels show; null when the conversations set none.
    static std::shared_ptr<CharacterUISettings> Characters();

protected:
    virtual Routine TriggerStoryBeat(std::string conversationID) = 0;
    virtual bool IsInPersonOpen() const = 0;
    virtual std::optional<Rect> FloatingBubble() const = 0;
    virtual std::shared_ptr<CharacterUISettings> CharacterPortraits() const = 0;
};
