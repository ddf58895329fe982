/*
 * Builds the string that a localised text shows from its key, parameters and replacements. All of
 * it runs through `Localise`: `Translated` makes the string, the derived class shows it in
 * `SetValue`, and the completed event follows. Setting the key, enabling the component and a
 * change of language each lead there, while adding or removing a replacement waits for the next
 * run.
 */
#include "lib/text/components/LocaliseTextBase.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "lib/text/localisation/Capitalise.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationSet.h"

namespace Ombrel::UI {

void LocaliseTextBase::Describe(Type<LocaliseTextBase>& type) {
    type.Optional("key", &LocaliseTextBase::m_key)
        .Names("text key")
        .Optional("capitalise", &LocaliseTextBase::m_capitalise)
        .Method("Localise", &LocaliseTextBase::Localise);
}

void LocaliseTextBase::SetKey(std::string key) {
    m_key = std::move(key);
    Localise();
}

void LocaliseTextBase::SetText(const LocalisedValue& localised) {
    // The parameters go in first, because `SetKey` translates at once and would otherwise use the
    // old ones.
    m_parameters = localised.Params();
    SetKey(localised.Key());
}

void LocaliseTextBase::AddReplacement(std::string tagName, std::string value, bool localiseValue) {
    if (!tagName.empty()) m_replacements.push_back({std::move(tagName), std::move(value), localiseValue});
}

void LocaliseTextBase::RemoveReplacement(std::string_view tagName) {
    std::erase_if(m_replacements, [&](const Replacement& replacement) { return replacement.Tag == tagName; });
}

void LocaliseTextBase::Localise() {
    SetValue(m_key.empty() ? "" : Translated());
    OnLocalisationCompletedAction.Raise();
}

std::string LocaliseTextBase::Translated() const {
    const auto localisation = LocalisationManager::Instance();
    // Until its parameters come, a text shows nothing rather than its placeholders.
    if (const auto raw = localisation->TryTranslate(m_key);
        raw && Localisation::ParametersRead(*raw) > m_parameters.size() + PlaceholdersFilledLater()) {
        // If the text reads two parameters and one is stored, 2 > 1 holds and nothing shows. In a
        // component that fills one in later, 2 > 1 + 1 fails and the text goes on. A key without a
        // translation skips this test.
        return "";
    }
    const auto culture = Localisation::CultureScope::LocalCultureScope();
    std::string text = LocalisedValue(m_key, m_parameters).ToString();
    // Running backwards lets a newer replacement bring in the tag of an older one. With A to x
    // added first and B to A second, the text B becomes A and then x.
    for (auto replacement = m_replacements.rbegin(); replacement != m_replacements.rend(); ++replacement) {
        const auto& [tag, value, localiseValue] = *replacement;
        text = Strings::Replace(text, tag, localiseValue ? localisation->Translate(value) : value);
    }
    // Capitalising comes last, so that tags are still matched as they were written and the values
    // put in for them are capitalised too.
    return m_capitalise ? CapitaliseText(text) : text;
}

std::string LocaliseTextBase::CapitaliseText(std::string_view text) const {
    return Localisation::RichTextCapitalise::ToUpperRichText(text);
}

void LocaliseTextBase::OnEnable() {
    // Not only on the first frame, which comes too late for a list cell that is made just before drawing.
    Localise();
    // Changes of language go unheard while the component is disabled; the call above catches up
    // with them on the next enable.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &LocaliseTextBase::Localise);
}

void LocaliseTextBase::OnDisable() {
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this);
}

}  // namespace Ombrel::UI
