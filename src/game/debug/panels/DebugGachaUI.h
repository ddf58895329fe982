#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Json.h"
#include "game/debug/DebugPage.h"

class Dropdown;
struct GachaChances;

namespace Ombrel::UI {
class SmartText;
}

/// The gacha draw page: one machine drawn on the server, with what its drawn buckets held and what it paid.
class DebugGachaUI : public DebugPage {
public:
    static void Describe(Type<DebugGachaUI>& type);

    /// The ids of the gacha definition table, each once, in table order.
    static std::vector<std::string> GachaIDs();
    /// A line per bucket-contents row: the rows that name an item first, by item id, then the rest.
    static std::string ContentsText(const Json::Array& contents);
    /// A line per item paid, with its count.
    static std::string ResultsText(const Json& items);
    /// An item's analytics name; "Unknown Item" for one that the item table lacks.
    static std::string ItemName(int itemID);

    void DrawGachaOnClick();
    void OnGachaResults(const Json::Object& results);

protected:
    void OnFirstFrame() override;
    void OnEnable() override;

private:
    static Routine DrawRoutine(std::string gachaDefID);

    Handle<Dropdown> m_gachaDropdown;
    Handle<Ombrel::UI::SmartText> m_contentsText, m_resultsText;
};

/// The gacha chances page: what each item of a machine's list is likely to be, in three aligned columns.
class DebugGachaChancesUI : public DebugPage {
public:
    static void Describe(Type<DebugGachaChancesUI>& type);

    /// The chances, the translated names and the analytics names; an error line in the names without a list.
    static std::array<std::string, 3> ChanceColumns(const std::string& gachaDefID, const GachaChances* chances);

    void GetChancesOnClick();

protected:
    void OnFirstFrame() override;
    void OnEnable() override;

private:
    Routine GetChancesRoutine();

    Handle<Dropdown> m_gachaDropdown;
    Handle<Ombrel::UI::SmartText> m_chancesText, m_namesText, m_namesText2;
    Handle<SceneObject> m_getChancesButton;
};
