/*
 * Puts finished translations into `SmartText`, either the one on the same object or a whole list
 * of them. The base class builds the string and hands it to `SetValue`, so the classes here decide
 * only where it goes and, for the single text, how it is capitalised.
 */
#include "lib/text/components/LocaliseSmartText.h"

#include "engine/assets/Type.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/Capitalise.h"

namespace Ombrel::UI {

VELMORA_TYPE(LocaliseSmartText)
VELMORA_TYPE(MultiLocaliseText)

void LocaliseSmartText::Describe(Type<LocaliseSmartText>& type) {
    type.Base<LocaliseTextBase>().Needs<SmartText>().ShortForm("textKey", &LocaliseSmartText::ReadTextKey).Inline();
}

void LocaliseSmartText::ReadTextKey(const DataNode& node) {
    FindField(*this, "key").Read(node, {});
}

Handle<SmartText> LocaliseSmartText::TextComponent() const {
    return GetComponent<SmartText>();
}

void LocaliseSmartText::SetDefaultKey() {
    // `SetKey` translates at once, so the text taken as the key is replaced by its translation. A
    // second call would take that translation as the key.
    SetKey(TextComponent()->Text());
}

void LocaliseSmartText::SetValue(std::string text) {
    TextComponent()->SetText(std::move(text));
}

std::string LocaliseSmartText::CapitaliseText(std::string_view text) const {
    return TextComponent()->SupportRichText() ? LocaliseTextBase::CapitaliseText(text)
                                              : Localisation::CulturedCapitaliseFormatter::ToUpper(text);
}

void MultiLocaliseText::Describe(Type<MultiLocaliseText>& type) {
    type.Base<LocaliseTextBase>().Optional("texts", &MultiLocaliseText::m_texts);
}

void MultiLocaliseText::SetValue(std::string text) {
    // The search result is kept, so labels added beneath later are not picked up. If it finds
    // none, the next call searches again.
    if (m_texts.empty()) m_texts = GetComponentsInChildren<SmartText>(Inactive::Include);
    for (const auto& label : m_texts) {
        if (label) label->SetText(text);
    }
}

}  // namespace Ombrel::UI
