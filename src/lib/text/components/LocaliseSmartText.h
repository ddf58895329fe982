#pragma once

#include "lib/text/components/LocaliseTextBase.h"

namespace Ombrel::UI {

class SmartText;

/// Translates into the `SmartText` of its object. Short form on an object: `textKey`, which may be left empty for a
/// text whose key comes from code.
class LocaliseSmartText : public LocaliseTextBase {
public:
    static void Describe(Type<LocaliseSmartText>& type);

    Handle<SmartText> TextComponent() const;
    /// Takes what the text now says as the key.
    void SetDefaultKey();

protected:
    void SetValue(std::string text) override;
    std::string CapitaliseText(std::string_view text) const override;

private:
    void ReadTextKey(const DataNode& node);
};

/// Shows one translation in several texts: those listed, or else every one on its object and beneath.
class MultiLocaliseText : public LocaliseTextBase {
public:
    static void Describe(Type<MultiLocaliseText>& type);

protected:
    void SetValue(std::string text) override;

private:
    std::vector<Handle<SmartText>> m_texts;
};

}  // namespace Ombrel::UI

using Ombrel::UI::LocaliseSmartText;
