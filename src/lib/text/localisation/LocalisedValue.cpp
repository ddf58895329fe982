/*
 * Asks the shared manager anew at each call and keeps no text, taking the parameter path only when
 * there are parameters.
 */
#include "lib/text/localisation/LocalisedValue.h"

#include "lib/text/localisation/LocalisationManager.h"

namespace Ombrel::Localisation {

std::string LocalisedValue::ToString() const {
    const auto localisation = LocalisationManager::Instance();
    return m_values.empty() ? localisation->Translate(m_key) : localisation->TranslateWithParameter(m_key, m_values);
}

}  // namespace Ombrel::Localisation
