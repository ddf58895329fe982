#include "game/photo/scoring/PhotoManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;

VELMORA_TYPE(PhotoManager)

void PhotoManager::OnCreate() {
    GameContext::Instance()->PhotoManager = this;
    auto* dispatcher = VOSK::Online::MessageDispatcher::Instance();
    dispatcher->AddMessageHandler("photo_score", this, &PhotoManager::OnPhotoScore);
    dispatcher->AddMessageHandler("quick_score", this, &PhotoManager::OnQuickScore);
}

void PhotoManager::OnPhotoScore(const Json::Object& score) {
    m_photoLikes = ValueOr(score, "likes", -1);
    m_photoGrade = ValueOr(score, "grade", -1);
    // TODO(photo/scoring): refresh the submit screen's likes, once it exists.
}
