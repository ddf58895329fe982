#include "game/photo/studio/PhotoCustomiseTakePhotoHandler.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "lib/ui/flow/FlowDefinitions.h"

VELMORA_TYPE(PhotoCustomiseTakePhotoHandler)

void PhotoCustomiseTakePhotoHandler::Describe(Type<PhotoCustomiseTakePhotoHandler>& type) {
    using Handler = PhotoCustomiseTakePhotoHandler;
    type.Required("propManager", &Handler::m_propManager)
        .Required("catManager", &Handler::m_catManager)
        .Required("requirementsManager", &Handler::m_requirementsManager)
        .Required("screen", &Handler::m_screen);
}

void PhotoCustomiseTakePhotoHandler::Init() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    m_mainCamera = sanctuary ? sanctuary->GetCamera() : nullptr;
}

bool PhotoCustomiseTakePhotoHandler::CanHandOn() const {
    // TODO(photo): hand the photo to the edit screen, with its own parameters, once it is there.
    return false;
}

bool PhotoCustomiseTakePhotoHandler::PassesGate() const {
    if (PhotoCustomiseScreen::IgnoreRequirements() || m_requirementsManager->RequirementsMet()) return true;
    Log::Error(LogID::PHOTO, "Trying to take photo when requirements aren't met");
    return false;
}

void PhotoCustomiseTakePhotoHandler::NextButtonOnClick() {
    if (!PassesGate() || !CanHandOn()) return;
}
