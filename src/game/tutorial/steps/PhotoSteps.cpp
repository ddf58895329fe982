#include "game/tutorial/steps/PhotoSteps.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(EnableFurnitureCustomiseAction)
VELMORA_TYPE(EnableIgnoreRequirementsAction)
VELMORA_TYPE(BlockPhotoCustomiseAction)
VELMORA_TYPE(ControlPhotoAutoSubmitAction)
VELMORA_TYPE(TogglePhotoSubmitAnimationDelayAction)
VELMORA_TYPE(OverridePhotoPostDialog)
VELMORA_TYPE(EnableShowNewGenes)

void EnableFurnitureCustomiseAction::Describe(Type<EnableFurnitureCustomiseAction>& type) {
    type.Base<AInstantAction>().Optional("furnitureEnabled", &EnableFurnitureCustomiseAction::m_furnitureEnabled);
}

void EnableFurnitureCustomiseAction::PerformInstant() {
    PhotoCustomiseScreen::FurnitureEnabled() = m_furnitureEnabled;
}

void EnableIgnoreRequirementsAction::Describe(Type<EnableIgnoreRequirementsAction>& type) {
    type.Base<AInstantAction>().Optional("ignoreRequirements", &EnableIgnoreRequirementsAction::m_ignoreRequirements);
}

void EnableIgnoreRequirementsAction::PerformInstant() {
    PhotoCustomiseScreen::IgnoreRequirements() = m_ignoreRequirements;
}

void BlockPhotoCustomiseAction::Describe(Type<BlockPhotoCustomiseAction>& type) {
    type.Base<AInstantAction>().Optional("shouldBlock", &BlockPhotoCustomiseAction::m_shouldBlock);
}

void BlockPhotoCustomiseAction::PerformInstant() {
    PhotoEditScreen::BlockCustomise() = m_shouldBlock;
}

void ControlPhotoAutoSubmitAction::Describe(Type<ControlPhotoAutoSubmitAction>& type) {
    type.Base<AInstantAction>().Optional("shouldAutoSubmit", &ControlPhotoAutoSubmitAction::m_shouldAutoSubmit);
}

void ControlPhotoAutoSubmitAction::PerformInstant() {
    PhotoEditScreen::AutoSubmitPhoto() = m_shouldAutoSubmit;
}

void TogglePhotoSubmitAnimationDelayAction::Describe(Type<TogglePhotoSubmitAnimationDelayAction>& type) {
    type.Base<AInstantAction>().Optional("pause", &TogglePhotoSubmitAnimationDelayAction::m_pause);
}

void TogglePhotoSubmitAnimationDelayAction::PerformInstant() {
    PhotoSubmitScreen::SetPauseForNuf(m_pause);
}

void OverridePhotoPostDialog::Describe(Type<OverridePhotoPostDialog>& type) {
    type.Base<AInstantAction>().Optional("overideStringID", &OverridePhotoPostDialog::m_overideStringID);
}

std::string& OverridePhotoPostDialog::OverideStringID() {
    static Resettable<std::string> value;
    return *value;
}

void OverridePhotoPostDialog::PerformInstant() {
    OverideStringID() = m_overideStringID;
}

void EnableShowNewGenes::Describe(Type<EnableShowNewGenes>& type) {
    type.Base<AInstantAction>().Optional("showGenesAllowed", &EnableShowNewGenes::m_showGenesAllowed);
}

void EnableShowNewGenes::PerformInstant() {
    CatRevealScreen::SetShowNewGenesAllowed(m_showGenesAllowed);
}

}  // namespace Ombrel::Tutorial
