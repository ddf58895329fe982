/*
 * Shows a switch for each item-type tag and can turn on a random few of them. Enabling the page
 * reads the tags and fits the switches to them; after that, position i means the same tag in
 * m_tags, m_tagToggles and m_tagToggleNames. The random draw and the list of chosen tag IDs both
 * rely on that match.
 */
#include "game/debug/panels/DebugTestPhotos.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugTestPhotos)

void DebugTestPhotos::Describe(Type<DebugTestPhotos>& type) {
    type.Base<DebugPage>()
        .Required("tagToggles", &DebugTestPhotos::m_tagToggles)
        .Required("tagToggleNames", &DebugTestPhotos::m_tagToggleNames)
        .Method("RandomiseTags", &DebugTestPhotos::RandomiseTags)
        .Method("SendPhotoOnClick", &DebugTestPhotos::SendPhotoOnClick);
}

int DebugTestPhotos::DrawBound(int tagCount) {
    // With 8 tags the bound is 7, so a draw gives 1 to 6; with 30 tags it is 10, giving 1 to 9.
    return std::min(10, tagCount - 1);
}

int DebugTestPhotos::DrawCount(int tagCount, int draw) {
    return DrawBound(tagCount) <= 1 ? 1 : draw;
}

void DebugTestPhotos::OnEnable() {
    m_itemTypeBalancingData = &BalancingManager::Get<ItemTypeBalancingData>();
    RefreshTagListOptions();
}

void DebugTestPhotos::RefreshTagListOptions() {
    m_tags = m_itemTypeBalancingData->GetAllTags();
    // The first switch is the model for the copies, so the page needs at least one laid out.
    // Switches are added here but not removed; the loop below hides the spare ones.
    while (m_tagToggles.size() < m_tags.size()) {
        // Each switch sits in an object of its own, beside its name.
        SceneObject& holder = *m_tagToggles.front()->Object().Parent();
        const auto copy = Instantiate(Handle<SceneObject>(&holder), Handle<SceneObject>(holder.Parent()));
        m_tagToggles.push_back(copy->GetComponentInChildren<Toggle>(Inactive::Include));
        m_tagToggleNames.push_back(copy->GetComponentInChildren<Ombrel::UI::SmartText>(Inactive::Include));
    }
    for (std::size_t i = 0; i < m_tagToggles.size(); ++i) {
        SceneObject& holder = *m_tagToggles[i]->Object().Parent();
        holder.SetActive(i < m_tags.size());
        // A refresh clears earlier picks, on hidden switches too.
        m_tagToggles[i]->SetIsOnWithoutNotify(false);
        if (i >= m_tags.size() || i >= m_tagToggleNames.size()) continue;
        m_tagToggleNames[i]->SetText(m_tags[i]->Name);
        holder.SetName(Format("Tag: {0}", m_tags[i]->Name));
    }
}

void DebugTestPhotos::RandomiseTags() {
    const int count = static_cast<int>(std::min(m_tagToggles.size(), m_tags.size()));
    std::vector<int> positions(std::max(count, 0));
    std::iota(positions.begin(), positions.end(), 0);
    // Shuffling positions and taking the first n gives n different switches. If the order becomes
    // 2, 0, 3, 1 and n is 2, switches 2 and 0 go on.
    Random::Shared().Shuffle(positions);
    for (const auto& toggle : m_tagToggles) toggle->SetIsOn(false);
    const int bound = DrawBound(static_cast<int>(m_tags.size()));
    const int n = DrawCount(static_cast<int>(m_tags.size()), bound > 1 ? Random::Shared().Range(1, bound) : 1);
    // With no tags n is still 1, and the second test ends the loop before it reads an empty
    // vector.
    for (int i = 0; i < n && i < std::ssize(positions); ++i) m_tagToggles[positions[i]]->SetIsOn(true);
}

std::vector<int> DebugTestPhotos::SwitchedOn() const {
    std::vector<int> on;
    for (std::size_t i = 0; i < m_tagToggles.size() && i < m_tags.size(); ++i)
        if (m_tagToggles[i]->IsOn()) on.push_back(m_tags[i]->ID);
    return on;
}
