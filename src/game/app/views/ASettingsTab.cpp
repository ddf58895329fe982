/*
 * Fills the two lines of a settings tab each time it is enabled, so both are read afresh whenever
 * the tab comes back. The handles are bound by `Describe` as required fields and used without a
 * null check.
 */
#include "game/app/views/ASettingsTab.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"

void ASettingsTab::Describe(Type<ASettingsTab>& type) {
    type.Required("versionInfo", &ASettingsTab::m_versionInfo).Required("solvaneID", &ASettingsTab::m_solvaneID);
}

void ASettingsTab::OnEnable() {
    m_versionInfo->SetText(Ombrel::Core::Parameters::GetFormattedVersionString());
    m_solvaneID->SetText("boot.solvane_id", PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID));
}
