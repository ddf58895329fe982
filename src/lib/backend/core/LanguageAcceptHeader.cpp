/*
 * Checks that the localisation manager exists before asking for its instance, so the header can be
 * requested early in start-up.
 */
#include "lib/backend/core/LanguageAcceptHeader.h"

#include "lib/text/localisation/LocalisationManager.h"

namespace Ombrel::Solvane {

std::string LanguageAcceptHeader() {
    using Localisation::LocalisationManager;
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->CurrentLanguageDetails().AcceptHeader : "";
}

}  // namespace Ombrel::Solvane
