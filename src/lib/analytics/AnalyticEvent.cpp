/*
 * Keeps an event's attributes in order of first writing, one per name: `AddString` and `Add` turn
 * away empty text and pass the rest to `Set`, which alone writes the list.
 */
#include "lib/analytics/AnalyticEvent.h"

#include "lib/analytics/Analytics.h"
#include "lib/analytics/LogID.h"

namespace Ombrel::Analytics {

AnalyticEvent& AnalyticEvent::AddString(std::string_view name, std::string_view value) {
    if (value.empty()) {
        Log::Error(LogID::ANALYTICS, "{0} value was null - Ignoring", name);
        return *this;
    }
    return Set(name, std::string(value));
}

AnalyticEvent& AnalyticEvent::Add(std::string_view name, AttributeValue value) {
    // An earlier value under the name stays: adding "x" and then "" leaves "x".
    if (const std::string* text = std::get_if<std::string>(&value); text && text->empty()) {
        Log::Error(LogID::ANALYTICS, "{0} value was null", name);
        return *this;
    }
    return Set(name, std::move(value));
}

void AnalyticEvent::Send() {
    Analytics::Send(*this);
}

AnalyticEvent& AnalyticEvent::Set(std::string_view name, AttributeValue value) {
    for (auto& [key, held] : m_attributes) {
        if (key == name) {
            held = std::move(value);
            return *this;
        }
    }
    m_attributes.emplace_back(std::string(name), std::move(value));
    return *this;
}

// The pointer aims into the list, so a later `Set` that appends may leave it dangling.
const AttributeValue* AnalyticEvent::Find(std::string_view name) const {
    for (const auto& [key, held] : m_attributes) {
        if (key == name) return &held;
    }
    return nullptr;
}

}  // namespace Ombrel::Analytics
