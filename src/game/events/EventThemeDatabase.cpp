/*
 * Reads the event themes from their asset and answers which colours and sprites a theme has.
 * Lookups either go straight to the list or go through the current theme, which SetTheme picks.
 * The current data is a pointer into m_eventThemes, so the current theme's entry must not be
 * removed while that pointer is in use.
 */
#include "game/events/EventThemeDatabase.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

VELMORA_TYPE(EventThemeDatabase)

void ThemeColour::Describe(Type<ThemeColour>& type) {
    type.Required("title", &ThemeColour::TitleColour).Required("background", &ThemeColour::BackgroundColour);
}

void EventThemeData::Describe(Type<EventThemeData>& type) {
    type.Optional("colours", &EventThemeData::Colours)
        .Optional("mapFlavour", &EventThemeData::MapFlavour)
        .Required("themeColours", &EventThemeData::ThemeColours);
}

Colour EventThemeData::ColourFor(ThemeColourRole role) const {
    return Colours.contains(role) ? Colours.at(role) : Colour::White();
}

std::shared_ptr<Sprite> EventThemeData::GetMapFlavour(int index) const {
    return index >= 0 && index < std::ssize(MapFlavour) ? MapFlavour[index] : nullptr;
}

// Moves on with each call, even on a const theme: three pairs come as 0, 1, 2, 0. An empty list
// throws at the lookup, before the modulo could divide by zero.
const ThemeColour& EventThemeData::GetColour() const {
    const ThemeColour& pair = ThemeColours.at(m_colourIndex);
    m_colourIndex = (m_colourIndex + 1) % ThemeColours.size();
    return pair;
}

void EventThemeDatabase::Describe(Type<EventThemeDatabase>& type) {
    type.Required("eventThemes", &EventThemeDatabase::m_eventThemes);
}

std::shared_ptr<EventThemeDatabase> EventThemeDatabase::Instance() {
    return Assets::Load<EventThemeDatabase>("config/ui/EventThemes");
}

const EventThemeData* EventThemeDatabase::GetTheme(EventTheme theme) const {
    const auto listed = m_eventThemes.find(m_eventThemes.contains(theme) ? theme : EventTheme::Default);
    return listed == m_eventThemes.end() ? nullptr : &listed->second;
}

void EventThemeDatabase::SetTheme(EventTheme theme) {
    const auto listed = m_eventThemes.find(theme);
    m_currentTheme = listed == m_eventThemes.end() ? EventTheme::Default : theme;
    m_currentData = listed == m_eventThemes.end() ? nullptr : &listed->second;
}

const EventThemeData* EventThemeDatabase::GetTheme(EventTheme theme, bool setThemeIfNull) {
    // Runs twice at most: with Witches current and Birthday not listed, the first pass misses and
    // the second asks for Default, which ends it either way.
    for (;;) {
        if (!m_currentData && setThemeIfNull) {
            // An unlisted theme leaves the data null, so the next call with the flag tries again.
            SetTheme(theme);
            return m_currentData;
        }
        if (theme == m_currentTheme) return m_currentData;
        if (const auto listed = m_eventThemes.find(theme); listed != m_eventThemes.end()) return &listed->second;
        if (theme == EventTheme::Default) return nullptr;
        theme = EventTheme::Default;
    }
}
