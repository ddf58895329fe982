/*
 * Keeps the likes and grade from the dispatcher's "photo_score" messages and has the photo submit
 * screen, when there is one, refresh after each. The manager publishes itself through
 * `GameContext` while it lives.
 */
#include "game/photo/scoring/PhotoManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/photo/scoring/PhotoGradeUI.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;

VELMORA_TYPE(PhotoManager)

void PhotoManager::Describe(Type<PhotoManager>& type) {
    type.Optional("photoGradeUI", &PhotoManager::m_photoGradeUI);
}

void PhotoManager::OnCreate() {
    GameContext::Instance()->PhotoManager = this;
    auto* dispatcher = VOSK::Online::MessageDispatcher::Instance();
    dispatcher->AddMessageHandler("photo_score", this, &PhotoManager::OnPhotoScore);
    dispatcher->AddMessageHandler("quick_score", this, &PhotoManager::OnQuickScore);
}

void PhotoManager::OnDestroy() {
    // Another manager may have taken the slot since, and its pointer must stay.
    if (GameContext::Instance()->PhotoManager.Get() == this) GameContext::Instance()->PhotoManager = nullptr;
}

std::optional<std::string> PhotoManager::GradeInlineString(int grade) const {
    if (!m_photoGradeUI) return std::nullopt;
    return m_photoGradeUI->GetGradeInlineString(grade);
}

void PhotoManager::OnPhotoScore(const Json::Object& score) {
    // A score without one of the values sets it to -1 instead of keeping the last photo's. Both
    // are stored before the screen refreshes.
    m_photoLikes = ValueOr(score, "likes", -1);
    m_photoGrade = ValueOr(score, "grade", -1);
    if (const auto& submit = GameContext::Instance()->PhotoSubmitScreen) submit->RefreshPhotoScores();
}
