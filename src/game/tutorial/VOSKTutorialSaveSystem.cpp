/*
 * Stores tutorial completion in the player profile and mirrors each value read or written in a
 * list in memory. Single saves are persisted at once, while a bulk save persists once at its end.
 * The list can be turned into a line of text, and decoding such a line fills both the profile and
 * the list.
 */
#include "game/tutorial/VOSKTutorialSaveSystem.h"

#include <charconv>
#include "game/cloud/VOSKCloudSaveHelper.h"

#include <fmt/format.h>

#include "engine/base/Strings.h"
#include "lib/storage/PlayerProfile.h"

std::string VOSKTutorialSaveSystem::GetKey(std::string_view tutorialId) {
    return fmt::format("tutorial.{0}", tutorialId);
}

void VOSKTutorialSaveSystem::SaveTutorialState(const std::string& tutorialId, bool isComplete) {
    PlayerProfile::SetInt(GetKey(tutorialId), isComplete ? 1 : 0);
    CasheNUFState(tutorialId, isComplete ? 1 : 0);
    // During a bulk save the value still reaches the profile and the list; only persisting waits
    // for EndBulkSave.
    if (!m_isBulkOperation) Persist();
}

void VOSKTutorialSaveSystem::EndBulkSave() {
    m_isBulkOperation = false;
    Persist();
}

void VOSKTutorialSaveSystem::Persist() {
    PlayerProfile::Save();
    // The cloud copy follows each tutorial save.
    if (VOSKCloudSaveHelper::Exists()) VOSKCloudSaveHelper::Instance()->AttemptSaveNow(true);
}

bool VOSKTutorialSaveSystem::IsTutorialCompleted(const std::string& tutorialId) {
    // A tutorial with no entry reads as 0, not completed, and is remembered as such.
    const int value = PlayerProfile::GetInt(GetKey(tutorialId), 0);
    CasheNUFState(tutorialId, value);
    return value > 0;
}

void VOSKTutorialSaveSystem::CasheNUFState(const std::string& tutorialId, int value) {
    // An id that is known is updated in place, which keeps ids unique and their order stable.
    for (auto& [id, stored] : m_stateCashe) {
        if (id == tutorialId) {
            stored = value;
            return;
        }
    }
    m_stateCashe.emplace_back(tutorialId, value);
}

std::string VOSKTutorialSaveSystem::EncodeCashe() const {
    std::string text;
    // Two entries read like "Intro:1-END:0". Both separators have a meaning when decoding, so an
    // id must contain neither.
    for (const auto& [id, value] : m_stateCashe) {
        if (!text.empty()) text += '-';
        text += fmt::format("{0}:{1}", id, value);
    }
    return text;
}

void VOSKTutorialSaveSystem::DecodeCashe(std::string_view text) {
    for (const std::string& piece : Strings::Split(text, '-', Strings::EmptyPieces::Skip)) {
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        int value = 0;
        const char* end = piece.data() + piece.size();
        const auto [rest, error] = std::from_chars(piece.data() + colon + 1, end, value);
        // The number must fill the rest of the piece: "END:1" is taken, "END:1x" stops early and
        // is skipped, and "END:" fails to parse.
        if (error != std::errc() || rest != end) continue;
        const std::string id = piece.substr(0, colon);
        PlayerProfile::SetInt(GetKey(id), value);
        CasheNUFState(id, value);
    }
}
