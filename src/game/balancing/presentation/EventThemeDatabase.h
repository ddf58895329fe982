#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"

class Sprite;

enum class EventTheme { Default, Christmas, Valentines, Emotive, Birthday, Witches };
VELMORA_ENUM(EventTheme, Default, Christmas, Valentines, Emotive, Birthday, Witches)

/// What a theme has a colour for, in the order of the theme's colours: a view picks one by its position, 0 to 6.
enum class ThemeColourRole { Title, Subtitle, Banner, BannerFlavour, NodeNumbers, BannerShadow, PhotoNode };
VELMORA_ENUM(ThemeColourRole, Title, Subtitle, Banner, BannerFlavour, NodeNumbers, BannerShadow, PhotoNode)

/// The colours of one photo-event prompt's card.
struct ThemeColour {
    static void Describe(Type<ThemeColour>& type);

    Colour TitleColour = Colour::White();
    Colour BackgroundColour = Colour::White();
};

/// How a seasonal event dresses the saga map and the event screens: seven colours, each white unless the theme sets
/// it, the colour pairs that a photo event's prompts take in turn, and the pictures of the map's event chapter.
class EventThemeData {
public:
    static void Describe(Type<EventThemeData>& type);

    const Colour& TitleColour() const { return m_titleColour; }
    const Colour& SubtitleColour() const { return m_subtitleColour; }
    const Colour& BannerColour() const { return m_bannerColour; }
    const Colour& BannerFlavourColour() const { return m_bannerFlavourColour; }
    const Colour& NodeNumbersColour() const { return m_nodeNumbersColour; }
    const Colour& BannerShadowColour() const { return m_bannerShadowColour; }
    const Colour& PhotoNodeColour() const { return m_photoNodeColour; }
    /// One of the seven colours by its role; white for a role out of range.
    const Colour& ColourFor(ThemeColourRole role) const;

    /// The map's flavour picture at `index`; null outside the list.
    std::shared_ptr<Sprite> GetMapFlavour(int index) const;
    int MapFlavourCount() const { return static_cast<int>(m_mapFlavour.size()); }
    /// The next of the colour pairs, in turn, starting again at the first after the last; white on white for a theme
    /// without pairs.
    ThemeColour GetColour() const;
    const std::vector<ThemeColour>& ThemeColours() const { return m_themeColours; }

private:
    std::vector<ThemeColour> m_themeColours;
    Colour m_titleColour = Colour::White();
    Colour m_subtitleColour = Colour::White();
    Colour m_bannerColour = Colour::White();
    Colour m_bannerFlavourColour = Colour::White();
    Colour m_nodeNumbersColour = Colour::White();
    Colour m_bannerShadowColour = Colour::White();
    Colour m_photoNodeColour = Colour::White();
    std::vector<std::shared_ptr<Sprite>> m_mapFlavour;
    /// Starts at 0 whenever the theme is loaded.
    mutable std::size_t m_colourIndex = 0;
};

/// A theme and how it looks; the look may be missing.
struct ThemePair {
    static void Describe(Type<ThemePair>& type);

    EventTheme Theme = EventTheme::Default;
    std::shared_ptr<EventThemeData> ThemeData;
};

/// The themes that ship with the game, as "config/ui/EventThemes". The current theme is the first one asked for that
/// the list holds, and stays for the rest of the run.
class EventThemeDatabase : public Asset {
public:
    static void Describe(Type<EventThemeDatabase>& type);
    static std::shared_ptr<EventThemeDatabase> Instance();

    /// The first pair of the list with that theme, or none when the list holds none: the default theme without data.
    void SetTheme(EventTheme theme);
    /// The current theme's data; null while there is none.
    const EventThemeData* GetTheme() const { return m_currentTheme.ThemeData.get(); }
    /// With `setThemeIfNull` and no theme current, makes `theme` current and answers its data, which is null when the
    /// list lacks it. Otherwise the current theme's data for the current theme, and for any other the list's, falling
    /// back to the default theme's; the current one stays.
    const EventThemeData* GetTheme(EventTheme theme, bool setThemeIfNull);
    /// The list's data for a theme, or the default theme's when it is not listed; null without either. Changes nothing.
    const EventThemeData* GetTheme(EventTheme theme) const;
    EventTheme CurrentTheme() const { return m_currentTheme.Theme; }
    const std::vector<ThemePair>& EventThemes() const { return m_eventThemes; }

private:
    const ThemePair* Find(EventTheme theme) const;

    std::vector<ThemePair> m_eventThemes;
    ThemePair m_currentTheme;
};
