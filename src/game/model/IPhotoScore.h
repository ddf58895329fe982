#pragma once

#include <optional>
#include <string>

/// The game server's last photo score and how grades are written in a text, as the saga and the missions ask for them.
/// The photo scoring's manager implements it, and is found in `GameContext::PhotoManager`.
class IPhotoScore {
public:
    virtual ~IPhotoScore() = default;

    /// -1 until a score has come.
    virtual int PhotoLikes() const = 0;
    /// The inline picture of a grade that a text can hold; none while no grades' look is loaded.
    virtual std::optional<std::string> GradeInlineString(int grade) const = 0;
    /// Set by the saga's screens while the player is taking a photo for a node.
    virtual void SetPlayerStartedTakingPhoto(bool started) = 0;
};
