/*
 * Lists the owned cats by name and sends a chosen level for the selected one to the server.
 * Enabling the page fills the dropdown and a list of ids in the same order, and a selection is
 * turned back into a cat through that shared index. The level being edited starts from the cat's
 * own, is clamped whenever it is shown, and goes to the server only on apply.
 */
#include "game/debug/panels/DebugCatLevelUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/VOSKUser.h"
#include "lib/core/StringUtils.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(DebugCatLevelUI)

using Ombrel::Core::StringUtils::FormatThousandSeperator;

void DebugCatLevelUI::Describe(Type<DebugCatLevelUI>& type) {
    type.Base<DebugPage>()
        .Required("catsDropdown", &DebugCatLevelUI::m_catsDropdown)
        .Required("levelValueText", &DebugCatLevelUI::m_levelValueText)
        .Method("OnCatDropdownSelectionChanged", &DebugCatLevelUI::OnCatDropdownSelectionChanged)
        .Method("IncrementLevel", &DebugCatLevelUI::IncrementLevel)
        .Method("ApplyOnClick", &DebugCatLevelUI::ApplyOnClick);
}

int DebugCatLevelUI::ClampLevel(int level, int maxLevel) {
    // The lower bound is applied last, so it wins even when maxLevel is below 1: level 5 with a
    // maximum of 0 gives 1.
    return std::max(1, std::min(level, maxLevel));
}

void DebugCatLevelUI::OnEnable() {
    const auto& levels = BalancingManager::Get<CatXPRequiredBalancingData>().Data();
    // Takes the last row's level as the highest, which relies on the table being in ascending
    // order of level.
    m_maxLevel = levels.empty() ? 1 : levels.back()->CatLevel;
    // Sorted for the list alone: the player's own list keeps its order, which other views and the soak test follow.
    VOSKUser::Cats cats = VOSKUser::Current() ? VOSKUser::Current()->OwnedCats() : VOSKUser::Cats{};
    const auto localisation = Ombrel::Localisation::LocalisationManager::Instance();
    const auto& culture = localisation ? localisation->CultureInfo() : Ombrel::Localisation::Culture::Invariant();
    std::stable_sort(cats.begin(), cats.end(),
                     [&](const CatPtr& a, const CatPtr& b) { return culture.Compare(a->Name(), b->Name()) < 0; });
    std::vector<std::string> names;
    m_catIDS.clear();
    // Both lists must be filled together, as position i in the dropdown stands for m_catIDS[i].
    for (const auto& cat : cats) {
        names.push_back(cat->Name());
        m_catIDS.push_back(cat->ID());
    }
    m_catsDropdown->SetOptions(std::move(names));
    m_catsDropdown->SetValueWithoutNotify(0);
    // The page can be enabled many times, and a second subscription would run the handler twice
    // for each selection.
    if (!m_subscribed) {
        m_subscribed = true;
        m_catsDropdown->OnValueChanged.Subscribe(this, &DebugCatLevelUI::OnCatDropdownSelectionChanged);
    }
    // The value was set without notification, so the handler is called by hand to load the first
    // cat's level.
    OnCatDropdownSelectionChanged(0);
}

void DebugCatLevelUI::OnCatDropdownSelectionChanged(int index) {
    const VOSKUser* user = VOSKUser::Current();
    // With no cats, index 0 is already out of range, and the level falls back to 1.
    const CatPtr cat =
        user && index >= 0 && index < static_cast<int>(m_catIDS.size()) ? user->GetCat(m_catIDS[index]) : nullptr;
    m_currentLevel = cat ? cat->Level() : 1;
    ShowLevel();
}

void DebugCatLevelUI::ShowLevel() {
    m_currentLevel = ClampLevel(m_currentLevel, m_maxLevel);
    m_levelValueText->SetText(FormatThousandSeperator(m_currentLevel) + " / " + FormatThousandSeperator(m_maxLevel));
}

void DebugCatLevelUI::IncrementLevel(int increment) {
    // The increment may be negative. ShowLevel clamps the sum: 9 plus 5 with a maximum of 10 ends
    // at 10.
    m_currentLevel += increment;
    ShowLevel();
}

void DebugCatLevelUI::ApplyOnClick() {
    StartRoutine(ApplyOnClickCoroutine());
}

Routine DebugCatLevelUI::ApplyOnClickCoroutine() {
    const int index = m_catsDropdown->Value();
    if (index < 0 || index >= static_cast<int>(m_catIDS.size())) co_return;
    const EnableInputScope scope(false, "Debug update cat level", true, 0.5f);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugCatLevelService>()->UpdateCatLevel({m_catIDS[index]},
                                                                                                m_currentLevel);
}
