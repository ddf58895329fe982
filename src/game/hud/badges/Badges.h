#pragma once

#include <map>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "game/app/TutorialGate.h"

class TextGraphic;

enum class BadgeTypes { Collect, New, Ready, Exclamation, Free, Count, Custom, Custom2 };
VELMORA_ENUM(BadgeTypes, Collect, New, Ready, Exclamation, Free, Count, Custom, Custom2)

/// The mark on a button's corner. It has an object for each kind of badge, and shows one at a time.
class Badges : public Component {
public:
    using BadgeTypes = ::BadgeTypes;
    using BadgeFeature = ::BadgeFeature;

    static void Describe(Type<Badges>& type);

    void SetBadgeActive(BadgeTypes badgeType, bool active);
    void SetCountBadge(std::string count);
    /// A count in words of the current language, such as "12 free", written again whenever the language changes.
    void SetCountBadge(std::string key, int count);
    void DisableAll() { SetBadgeActive({}, false); }

private:
    void TranslateCount();

    std::map<BadgeTypes, Handle<SceneObject>> m_badges;
    BadgeFeature m_feature = BadgeFeature::None;
    Handle<TextGraphic> m_countText;
    std::string m_countKey;
    int m_count = 0;
};
