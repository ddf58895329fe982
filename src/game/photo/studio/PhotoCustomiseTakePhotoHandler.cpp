#include "game/photo/studio/PhotoCustomiseTakePhotoHandler.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "lib/ui/flow/FlowDefinitions.h"

VELMORA_TYPE(PhotoCustomiseTakePhotoHandler)

namespace {

Resettable<std::optional<bool>> s_editScreenDeclared;

}  // namespace

void PhotoCustomiseTakePhotoHandler::Describe(Type<PhotoCustomiseTakePhotoHandler>& type) {
    using Handler = PhotoCustomiseTakePhotoHandler;
    type.Required("propManager", &Handler::m_propManager)
        .Required("catManager", &Handler::m_catManager)
        .Required("requirementsManager", &Handler::m_requirementsManager)
        .Required("screen", &Handler::m_screen)
        .Method("NextButtonOnClick", &Handler::NextButtonOnClick);
}

void PhotoCustomiseTakePhotoHandler::Init() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    m_mainCamera = sanctuary ? sanctuary->GetCamera() : nullptr;
    m_requirementsManager->OnRequirementsStatusUpdated.Subscribe(
        this, &PhotoCustomiseTakePhotoHandler::OnRequirementsStatusUpdated);
}

bool PhotoCustomiseTakePhotoHandler::CanHandOn() const {
    // The edit screen is a view of the game's flow once its scene is declared.
    if (!s_editScreenDeclared->has_value()) {
        *s_editScreenDeclared =
            Ombrel::FlatFlowManager::FlowDefinitions::Load().FindScreen("PhotoEditScreen") != nullptr;
    }
    return **s_editScreenDeclared;
}

bool PhotoCustomiseTakePhotoHandler::PassesGate() const {
    if (PhotoCustomiseScreen::IgnoreRequirements() || m_requirementsManager->RequirementsMet()) return true;
    Log::Error(LogID::PHOTO, "Trying to take photo when requirements aren't met");
    return false;
}

std::shared_ptr<PhotoEditScreen::EnterParams> PhotoCustomiseTakePhotoHandler::GetEditScreenEnterParams() const {
    return std::make_shared<PhotoEditScreen::EnterParams>(
        m_catManager->GetCatsEquippedInPhoto(), m_catManager->GetCatAgentsEquippedInPhoto(),
        m_propManager->GetItemDataEquippedInPhoto(), m_requirementsManager->TagsFound(), m_screen->PhotoSpotID(),
        m_screen->SagaNode(), m_screen->EventPrompt());
}

void PhotoCustomiseTakePhotoHandler::NextButtonOnClick() {
    if (!PassesGate() || !CanHandOn()) return;
    m_screen->Trigger("GoToPhotoEdit", GetEditScreenEnterParams());
}
