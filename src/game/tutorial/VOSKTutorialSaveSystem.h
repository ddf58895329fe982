#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/tutorial/engine/TutorialEngine.h"

/// Keeps each tutorial's completion in the player profile, as "tutorial.<id>" = 1 or 0, so that it travels with the
/// profile's copies. It keeps what it read and wrote in memory too, which can be written as one line and read back.
class VOSKTutorialSaveSystem : public Ombrel::Tutorial::ITutorialSaveSystem {
public:
    static std::string GetKey(std::string_view tutorialId);

    void SaveTutorialState(const std::string& tutorialId, bool isComplete) override;
    void BeginBulkSave() override { m_isBulkOperation = true; }
    void EndBulkSave() override;
    bool IsTutorialCompleted(const std::string& tutorialId) override;

    void CasheNUFState(const std::string& tutorialId, int value);
    /// "id:value" for each entry, in the order they were first added, joined with "-".
    std::string EncodeCashe() const;
    /// Writes each entry to the profile, without saving it. Pieces that do not read as "id:number" are skipped.
    void DecodeCashe(std::string_view text);

private:
    void Persist();

    bool m_isBulkOperation = false;
    std::vector<std::pair<std::string, int>> m_stateCashe;
};
