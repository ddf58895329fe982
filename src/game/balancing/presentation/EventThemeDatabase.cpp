/*
 * Resolves an event theme to its look, using the loaded list of pairs and one remembered current
 * pair. The current pair is a copy, but its data pointer is shared with the list, so both lead to
 * the same colours and the same turn counter. One lookup can also choose the current theme, while
 * the const one reads the list alone.
 */
#include "game/balancing/presentation/EventThemeDatabase.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

VELMORA_TYPE(EventThemeDatabase)

void ThemeColour::Describe(Type<ThemeColour>& type) {
    type.Required("title", &ThemeColour::TitleColour).Required("background", &ThemeColour::BackgroundColour);
}

void EventThemeData::Describe(Type<EventThemeData>& type) {
    type.Required("themeColours", &EventThemeData::m_themeColours)
        .Optional("titleColour", &EventThemeData::m_titleColour)
        .Optional("subtitleColour", &EventThemeData::m_subtitleColour)
        .Optional("bannerColour", &EventThemeData::m_bannerColour)
        .Optional("bannerFlavourColour", &EventThemeData::m_bannerFlavourColour)
        .Optional("nodeNumbersColour", &EventThemeData::m_nodeNumbersColour)
        .Optional("bannerShadowColour", &EventThemeData::m_bannerShadowColour)
        .Optional("photoNodeColour", &EventThemeData::m_photoNodeColour)
        .Optional("mapFlavour", &EventThemeData::m_mapFlavour);
}

const Colour& EventThemeData::ColourFor(ThemeColourRole role) const {
    switch (role) {
        case ThemeColourRole::Title: return m_titleColour;
        case ThemeColourRole::Subtitle: return m_subtitleColour;
        case ThemeColourRole::Banner: return m_bannerColour;
        case ThemeColourRole::BannerFlavour: return m_bannerFlavourColour;
        case ThemeColourRole::NodeNumbers: return m_nodeNumbersColour;
        case ThemeColourRole::BannerShadow: return m_bannerShadowColour;
        case ThemeColourRole::PhotoNode: return m_photoNodeColour;
    }
    // Reached when the role is a number cast from outside the enum. The colour is static because
    // the method returns a reference, which a local would leave dangling.
    static const Colour white = Colour::White();
    return white;
}

std::shared_ptr<Sprite> EventThemeData::GetMapFlavour(int index) const {
    return index >= 0 && index < std::ssize(m_mapFlavour) ? m_mapFlavour[static_cast<std::size_t>(index)] : nullptr;
}

// Const, yet each call moves the turn on for everyone who shares this theme data. With three pairs
// the calls take indices 0, 1, 2 and then 0 again.
ThemeColour EventThemeData::GetColour() const {
    if (m_themeColours.empty()) return {};
    // The empty check above has to come first, as the modulo would otherwise divide by zero.
    const ThemeColour pair = m_themeColours[m_colourIndex % m_themeColours.size()];
    m_colourIndex = (m_colourIndex + 1) % m_themeColours.size();
    return pair;
}

void ThemePair::Describe(Type<ThemePair>& type) {
    type.Required("theme", &ThemePair::Theme).Optional("themeData", &ThemePair::ThemeData);
}

void EventThemeDatabase::Describe(Type<EventThemeDatabase>& type) {
    type.Required("eventThemes", &EventThemeDatabase::m_eventThemes);
}

std::shared_ptr<EventThemeDatabase> EventThemeDatabase::Instance() {
    return Assets::Load<EventThemeDatabase>("config/ui/EventThemes");
}

const ThemePair* EventThemeDatabase::Find(EventTheme theme) const {
    for (const ThemePair& pair : m_eventThemes) {
        if (pair.Theme == theme) return &pair;
    }
    return nullptr;
}

void EventThemeDatabase::SetTheme(EventTheme theme) {
    const ThemePair* listed = Find(theme);
    // An unlisted theme leaves the default theme without data, so a later lookup with
    // `setThemeIfNull` chooses again.
    m_currentTheme = listed ? *listed : ThemePair{};
}

const EventThemeData* EventThemeDatabase::GetTheme(EventTheme theme, bool setThemeIfNull) {
    // Runs at most twice: a theme without data in the list is tried again as the default, and the
    // default itself ends the loop.
    for (;;) {
        if (!m_currentTheme.ThemeData && setThemeIfNull) {
            SetTheme(theme);
            return m_currentTheme.ThemeData.get();
        }
        if (theme == m_currentTheme.Theme) return m_currentTheme.ThemeData.get();
        if (const ThemePair* listed = Find(theme); listed && listed->ThemeData) return listed->ThemeData.get();
        if (theme == EventTheme::Default) return nullptr;
        theme = EventTheme::Default;
    }
}

const EventThemeData* EventThemeDatabase::GetTheme(EventTheme theme) const {
    // A pair that is listed without data counts as a miss here and falls through to the default.
    if (const ThemePair* listed = Find(theme); listed && listed->ThemeData) return listed->ThemeData.get();
    const ThemePair* fallback = Find(EventTheme::Default);
    return fallback ? fallback->ThemeData.get() : nullptr;
}
