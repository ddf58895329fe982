/*
 * Runs two pages over the gacha tables: one has a chosen gacha drawn on the server, the other
 * lists its chances. Both refill their dropdown from GachaIDs on each enable and read the pick
 * back through Chosen. The outcome of a draw arrives as a message, which OnGachaResults turns into
 * text. The chances come from the gacha manager and are laid out by ChanceColumns.
 */
#include "game/debug/panels/DebugGachaUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/rewards/gacha/GachaManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(DebugGachaUI)
VELMORA_TYPE(DebugGachaChancesUI)

namespace {

// Refilling keeps the chosen position, with a negative value taken as 0, and sets it without
// notifying listeners.
void FillDropdown(Dropdown& dropdown) {
    const int chosen = std::max(dropdown.Value(), 0);
    dropdown.SetOptions(DebugGachaUI::GachaIDs());
    dropdown.SetValueWithoutNotify(chosen);
}

// Gives an empty string when the position lies past the options, as with an empty table.
std::string Chosen(const Dropdown& dropdown) {
    const int index = std::max(dropdown.Value(), 0);
    return index < std::ssize(dropdown.Options()) ? dropdown.Options()[index] : std::string();
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void DebugGachaUI::Describe(Type<DebugGachaUI>& type) {
    type.Base<DebugPage>()
        .Required("gachaDropdown", &DebugGachaUI::m_gachaDropdown)
        .Required("contentsText", &DebugGachaUI::m_contentsText)
        .Required("resultsText", &DebugGachaUI::m_resultsText)
        .Method("DrawGachaOnClick", &DebugGachaUI::DrawGachaOnClick);
}

std::vector<std::string> DebugGachaUI::GachaIDs() {
    std::vector<std::string> ids;
    // An ID found on several rows is taken at its first one.
    for (const auto& row : BalancingManager::Get<GachaDefsBalancingData>().Data())
        if (std::ranges::find(ids, row->ID) == ids.end()) ids.push_back(row->ID);
    return ids;
}

std::string DebugGachaUI::ItemName(int itemID) {
    const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID);
    return item ? item->ANXName : "Unknown Item";
}

std::string DebugGachaUI::ContentsText(const Json::Array& contents) {
    struct Row {
        int item, min, max;
    };
    std::vector<Row> rows;
    for (const Json& row : contents)
        rows.push_back({row["item_id"].IntOr(-1), row["min_quantity"].IntOr(0), row["max_quantity"].IntOr(0)});
    std::ranges::stable_sort(rows, [](const Row& a, const Row& b) {
        // An item ID of -1, also the default for a missing one, sorts last: 7, -1, 3 becomes 3, 7,
        // -1. Two such rows compare equal, so the stable sort keeps their order.
        if ((a.item == -1) != (b.item == -1)) return b.item == -1;
        return a.item != -1 && a.item < b.item;
    });
    std::vector<std::string> lines;
    for (const Row& row : rows)
        lines.push_back((row.item != -1 ? "Item: " + ItemName(row.item) : "") +
                        Format(" ({0} - {1} )", row.min, row.max));
    return JoinLines(lines);
}

std::string DebugGachaUI::ResultsText(const Json& items) {
    std::vector<std::string> lines;
    if (items.IsObject()) {
        for (const auto& [id, count] : items.AsObject()) {
            int itemID = -1;
            try {
                // A key that is not a number, or is too large for an int, throws and leaves -1, so
                // the entry still gets its line.
                itemID = std::stoi(id);
            } catch (const std::exception&) {
            }
            lines.push_back(Format("Item: {0} ({1})", ItemName(itemID), count.IntOr(0)));
        }
    }
    return JoinLines(lines);
}

void DebugGachaUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    m_contentsText->SetText("");
    m_resultsText->SetText("");
    // The page learns what was drawn through this message, not from DrawRoutine, which waits for
    // the call but uses no return value.
    VOSK::Online::MessageDispatcher::Instance()->AddMessageHandler("debug_gacha_results", this,
                                                                   &DebugGachaUI::OnGachaResults);
}

void DebugGachaUI::OnEnable() {
    FillDropdown(*m_gachaDropdown);
}

// Either part may be missing; its text is then cleared, so nothing from an earlier draw remains.
void DebugGachaUI::OnGachaResults(const Json::Object& results) {
    const Json* contents = results.Find("contents");
    m_contentsText->SetText(contents && contents->IsArray() ? ContentsText(contents->AsArray()) : "");
    const Json* paid = results.Find("results");
    m_resultsText->SetText(paid ? ResultsText((*paid)["items"]) : "");
}

void DebugGachaUI::DrawGachaOnClick() {
    // An empty ID means that the dropdown has no option to draw, so no request is sent.
    if (const std::string id = Chosen(*m_gachaDropdown); !id.empty()) StartRoutine(DrawRoutine(id));
}

// Takes the ID by value because the caller's string is gone once DrawGachaOnClick returns, while
// the routine may still be waiting.
Routine DebugGachaUI::DrawRoutine(std::string gachaDefID) {
    const EnableInputScope scope(false, "Debug draw gacha", true, 0.5f);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugGachaService>()->DrawGacha(gachaDefID);
}

void DebugGachaChancesUI::Describe(Type<DebugGachaChancesUI>& type) {
    type.Base<DebugPage>()
        .Required("gachaDropdown", &DebugGachaChancesUI::m_gachaDropdown)
        .Required("chancesText", &DebugGachaChancesUI::m_chancesText)
        .Required("namesText", &DebugGachaChancesUI::m_namesText)
        .Required("namesText2", &DebugGachaChancesUI::m_namesText2)
        .Required("getChancesButton", &DebugGachaChancesUI::m_getChancesButton)
        .Method("GetChancesOnClick", &DebugGachaChancesUI::GetChancesOnClick);
}

std::array<std::string, 3> DebugGachaChancesUI::ChanceColumns(const std::string& gachaDefID,
                                                              const GachaChances* chances) {
    if (!chances) return {"", "Error: Could not get gacha chance for id: " + gachaDefID, ""};
    // The columns line up because each begins with the same number of line breaks and each item
    // adds one line to all three.
    std::string column1 = "\n", column2 = gachaDefID + ":\n", column3 = "\n";
    const auto localisation = Ombrel::Localisation::LocalisationManager::Instance();
    for (const auto& item : chances->Items) {
        // Turns a fraction into a percentage, padded with zeros to five characters: 0.025 gives
        // 02.50% and 0.5 gives 50.00%.
        column1 += fmt::format("\n{:05.2f}%  ", item.Chance * 100);
        const std::string key = Format("items.name_{0}", item.ItemID);
        const auto row = BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID);
        const std::string name = localisation ? localisation->Translate(key) : key;
        // A name equal to its key counts as untranslated, which also covers a missing localisation
        // manager.
        column2 += "\n" + (!row || name == key ? std::string("NoStringName") : name);
        column3 += "\n" + (row ? row->ANXName : std::string("Unknown Item"));
    }
    return {column1, column2, column3};
}

void DebugGachaChancesUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    m_chancesText->SetText("");
    m_namesText->SetText("");
    m_namesText2->SetText("");
}

void DebugGachaChancesUI::OnEnable() {
    // GetChancesRoutine hides this button until its last line, so a run cut short would otherwise
    // leave it hidden.
    m_getChancesButton->SetActive(true);
    FillDropdown(*m_gachaDropdown);
}

void DebugGachaChancesUI::GetChancesOnClick() {
    StartRoutine(GetChancesRoutine());
}

Routine DebugGachaChancesUI::GetChancesRoutine() {
    m_getChancesButton->SetActive(false);
    m_chancesText->SetText("");
    m_namesText->SetText("Requesting...");
    m_namesText2->SetText("");
    // Lets a frame pass so that "Requesting..." can be seen, as the lookup below is not awaited.
    co_await NextFrame();
    const std::string id = Chosen(*m_gachaDropdown);
    const auto& gacha = GameContext::Instance()->GachaManager;
    // Without a manager the list is null, and ChanceColumns gives its error line.
    const auto chances = gacha ? gacha->GetGachaChances(id) : nullptr;
    const auto [chancesColumn, names, names2] = ChanceColumns(id, chances.get());
    m_chancesText->SetText(chancesColumn);
    m_namesText->SetText(names);
    m_namesText2->SetText(names2);
    m_getChancesButton->SetActive(true);
}
