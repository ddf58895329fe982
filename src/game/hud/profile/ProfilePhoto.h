#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::UI {
class SpriteAsyncImage;
}

/// A club's icon: one of the profile icons, never a featured cat's portrait, which this game does not offer.
class ProfilePhoto : public Component {
public:
    static void Describe(Type<ProfilePhoto>& type);

    /// A negative index changes nothing, and one beyond the list shows the generic icon.
    void SetProfileIcon(int profilePicIndex);
    int ProfilePicIndex() const { return m_profilePicIndex; }

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_spriteAsyncImage;
    int m_profilePicIndex = -1;
};
