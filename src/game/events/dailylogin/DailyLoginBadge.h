#pragma once

#include "engine/scene/Component.h"

class Badges;

/// "New" on the way to the daily calendar while a day can be claimed, once the new-user flow is over.
class DailyLoginBadge : public Component {
public:
    static void Describe(Type<DailyLoginBadge>& type);

private:
    void OnUpdate() override;

    Handle<Badges> m_badges;
    /// What was shown last, so that the badge is set only when it changes.
    int m_shown = -1;
};
