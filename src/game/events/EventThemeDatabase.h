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

/// The colours of one photo-event prompt's card.
struct ThemeColour {
    static void Describe(Type<ThemeColour>& type);

    Colour TitleColour = Colour::White();
    Colour BackgroundColour = Colour::White();
};

/// How a seasonal event dresses the saga map and the event screens.
struct EventThemeData {
    static void Describe(Type<EventThemeData>& type);

    /// White unless the theme sets it.
    Colour ColourFor(ThemeColourRole role) const;
    /// Null outside the list.
    std::shared_ptr<Sprite> GetMapFlavour(int index) const;
    /// The next of the colour pairs, in turn; the theme must have at least one.
    const ThemeColour& GetColour() const;

    std::map<ThemeColourRole, Colour> Colours;
    std::vector<std::shared_ptr<Sprite>> MapFlavour;
    std::vector<ThemeColour> ThemeColours;

private:
    /// Starts again at 0 whenever the theme is loaded.
    mutable std::size_t m_colourIndex = 0;
};

/// The themes that ship with the game, as "config/ui/EventThemes".
class EventThemeDatabase : public Asset {
public:
    static void Describe(Type<EventThemeDatabase>& type);
    static std::shared_ptr<EventThemeDatabase> Instance();

    /// The default theme's for one that is not listed; null without that. Leaves the current theme as it is.
    const EventThemeData* GetTheme(EventTheme theme) const;

    /// Makes the theme current, or none when it is not listed.
    void SetTheme(EventTheme theme);
    /// The current theme's data; null while there is none.
    const EventThemeData* GetTheme() const { return m_currentData; }
    /// The first theme asked for that is listed becomes current, with `setThemeIfNull`. Once one is current, the others
    /// are answered from the list, falling back to the default theme, and the current one stays.
    const EventThemeData* GetTheme(EventTheme theme, bool setThemeIfNull);
    EventTheme CurrentTheme() const { return m_currentTheme; }

private:
    std::map<EventTheme, EventThemeData> m_eventThemes;
    EventTheme m_currentTheme = EventTheme::Default;
    const EventThemeData* m_currentData = nullptr;
};
