#pragma once

#include <memory>

struct PhotoRequirement;

/// The photo tasks that the player chooses from, as the photo feature keeps them. Its manager implements this, and is
/// found in `GameContext::PhotoRequirementManager`.
class IPhotoRequirements {
public:
    virtual ~IPhotoRequirements() = default;

    /// Null without the photo feature.
    static std::shared_ptr<const PhotoRequirement> Active();

    /// The chosen one; while none is, the first of the list, which is built if need be.
    virtual std::shared_ptr<const PhotoRequirement> GetActiveRequirement() = 0;
    virtual void ClearRequirements() = 0;
};
