#include "game/events/EventThemeDatabase.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

VELMORA_TYPE(EventThemeDatabase)

void EventThemeData::Describe(Type<EventThemeData>& type) {
    type.Optional("colours", &EventThemeData::Colours).Optional("mapFlavour", &EventThemeData::MapFlavour);
}

Colour EventThemeData::ColourFor(ThemeColourRole role) const {
    return Colours.contains(role) ? Colours.at(role) : Colour::White();
}

std::shared_ptr<Sprite> EventThemeData::GetMapFlavour(int index) const {
    return index >= 0 && index < std::ssize(MapFlavour) ? MapFlavour[index] : nullptr;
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
