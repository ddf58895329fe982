#include "game/debug/panels/DebugPhotoGrade.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/debug/QAMode.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/photo/QAOverrides.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"

VELMORA_TYPE(DebugPhotoGrade)

namespace {

Resettable<Handle<DebugPhotoGrade>> s_instance;

}  // namespace

void DebugPhotoGrade::Describe(Type<DebugPhotoGrade>& type) {
    type.Base<DebugPage>()
        .Required("overrideToggle", &DebugPhotoGrade::m_overrideToggle)
        .Required("input", &DebugPhotoGrade::m_input)
        .Method("LikesCountChanged", &DebugPhotoGrade::LikesCountChanged)
        .Method("OverrideChanged", &DebugPhotoGrade::OverrideChanged)
        .Method("_ChangeLikesCountOnClick", &DebugPhotoGrade::_ChangeLikesCountOnClick)
        .Method("_SetToZeroOnClick", &DebugPhotoGrade::_SetToZeroOnClick)
        .Method("ResetAfterPhoto", &DebugPhotoGrade::ResetAfterPhoto);
}

Handle<DebugPhotoGrade> DebugPhotoGrade::Instance() {
    return *s_instance;
}

void DebugPhotoGrade::OnCreate() {
    DebugPage::OnCreate();
    *s_instance = this;
    PhotoQAOverrides::SetNodeLikes([]() -> std::optional<int> {
        const auto page = QAMode::IsOn() ? Instance() : Handle<DebugPhotoGrade>();
        return page && page->OverwriteLikes() ? std::optional(page->OverwriteLikesValue()) : std::nullopt;
    });
    m_input->SetTextWithoutNotify(std::to_string(m_currentLikes));
}

void DebugPhotoGrade::UpdateInputField() {
    m_input->SetTextWithoutNotify(std::to_string(m_currentLikes));
    UpdateDebugDisplays();
}

void DebugPhotoGrade::LikesCountChanged(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return;
    m_currentLikes = std::max(value, 0);
    UpdateDebugDisplays();
}

void DebugPhotoGrade::OverrideChanged(bool value) {
    m_overrideLikes = value;
    UpdateDebugDisplays();
}

void DebugPhotoGrade::_ChangeLikesCountOnClick(int step) {
    m_currentLikes = std::max(m_currentLikes + step, 0);
    m_overrideLikes = true;
    m_overrideToggle->SetIsOnWithoutNotify(true);
    UpdateInputField();
}

void DebugPhotoGrade::_SetToZeroOnClick() {
    m_currentLikes = 0;
    UpdateInputField();
}

void DebugPhotoGrade::ResetAfterPhoto() {
    m_currentLikes = 0;
    m_overrideLikes = false;
    m_overrideToggle->SetIsOnWithoutNotify(false);
    UpdateInputField();
}

void DebugPhotoGrade::UpdateDebugDisplays() {
    if (const auto& submit = GameContext::Instance()->PhotoSubmitScreen) submit->UpdateDebugInfo();
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SendRoutine(m_overrideLikes ? m_currentLikes : -1));
}

Routine DebugPhotoGrade::SendRoutine(int likes) {
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugPhotoService>()->SetOverwriteLikes(likes);
}
