#pragma once

#include <map>

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"

class Sprite;

enum class EventTheme { Default, Christmas, Valentines, Emotive, Birthday, Witches };
VELMORA_ENUM(EventTheme, Default, Christmas, Valentines, Emotive, Birthday, Witches)

/// What a theme has a colour for.
enum class ThemeColourRole { Title, Subtitle, Banner, BannerFlavour, NodeNumbers, BannerShadow, PhotoNode };
VELMORA_ENUM(ThemeColourRole, Title, Subtitle, Banner, BannerFlavour, NodeNumbers, BannerShadow, PhotoNode)

/// How a seasonal event dresses the saga map.
struct EventThemeData {
    static void Describe(Type<EventThemeData>& type);

    /// White unless the theme sets it.
    Colour ColourFor(ThemeColourRole role) const;
    /// Null outside the list.
    std::shared_ptr<Sprite> GetMapFlavour(int index) const;

    std::map<ThemeColourRole, Colour> Colours;
    std::vector<std::shared_ptr<Sprite>> MapFlavour;
};

/// The themes that ship with the game, as "config/ui/EventThemes".
// TODO(events): the current theme, and the colour pairs that a photo event's prompts take in turn.
class EventThemeDatabase : public Asset {
public:
    static void Describe(Type<EventThemeDatabase>& type);
    static std::shared_ptr<EventThemeDatabase> Instance();

    /// The default theme's for one that is not listed; null without that.
    const EventThemeData* GetTheme(EventTheme theme) const;

private:
    std::map<EventTheme, EventThemeData> m_eventThemes;
};
