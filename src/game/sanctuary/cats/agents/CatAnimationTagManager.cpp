/*
 * Keeps a shared table of tags with an expiry time for each. An animation event calls the reporter
 * with coded text, the reporter parses it and hands the numbers to the manager, and the manager's
 * update drops what has run out.
 */
#include "game/sanctuary/cats/agents/CatAnimationTagManager.h"

#include <charconv>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"

namespace {

// The whole text has to be a number: "3s" gives nothing, and neither does an empty text or a
// number too large for an int.
std::optional<int> ToInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

VELMORA_TYPE(CatAnimationTagManager)
VELMORA_TYPE(CatAnimationTagReporter)

void CatAnimationTagManager::ReportTag(int tagID, int seconds) {
    m_availableTags[tagID] = Clock::RealSeconds() + seconds;
}

std::vector<int> CatAnimationTagManager::ActiveCatAnimationTags() const {
    std::vector<int> tags;
    for (const auto& [tag, expiry] : m_availableTags) tags.push_back(tag);
    return tags;
}

void CatAnimationTagManager::OnUpdate() {
    std::erase_if(m_availableTags, [](const auto& tag) { return tag.second < Clock::RealSeconds(); });
}

void CatAnimationTagReporter::Describe(Type<CatAnimationTagReporter>& type) {
    type.Method("ReportTagForSeconds", &CatAnimationTagReporter::ReportTagForSeconds);
}

void CatAnimationTagReporter::ReportTagForSeconds(const std::string& coded) {
    const std::string_view text = coded;
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return;
    const auto tag = ToInteger(text.substr(0, dash)), seconds = ToInteger(text.substr(dash + 1));
    // An empty optional compares less than zero, so the one test refuses both unreadable seconds
    // and negative ones, as in "12--3".
    if (tag && seconds >= 0) CatAnimationTagManager::Instance()->ReportTag(*tag, *seconds);
}
