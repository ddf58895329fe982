#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "lib/text/localisation/LocalisedValue.h"

namespace Ombrel::UI {

/// Keeps a text translated: it holds a key and parameters, and shows them again after every change of language.
class LocaliseTextBase : public Component {
public:
    static void Describe(Type<LocaliseTextBase>& type);

    const std::string& Key() const { return m_key; }
    /// Keeps the parameters. The empty key shows nothing.
    void SetKey(std::string key);
    bool Capitalise() const { return m_capitalise; }

    void SetText(const LocalisedValue& localised);
    /// `SetText("cat.level", 7)`.
    template <class First, class... Rest>
    void SetText(std::string key, const First& first, const Rest&... rest) {
        SetText(LocalisedValue(std::move(key), first, rest...));
    }

    const std::vector<FormatArg>& Parameters() const { return m_parameters; }
    /// For the next translation.
    void SetParameters(std::vector<FormatArg> parameters) { m_parameters = std::move(parameters); }
    template <class... Args>
    void UpdateParameters(const Args&... parameters) {
        SetText(LocalisedValue(m_key, parameters...));
    }

    /// From the next translation on, `tagName` becomes `value`, which is itself a key if `localiseValue`. Replacements
    /// act after the parameters, the latest first.
    void AddReplacement(std::string tagName, std::string value, bool localiseValue = false);
    void RemoveReplacement(std::string_view tagName);
    void ClearReplacements() { m_replacements.clear(); }

    void Localise();

    Event<> OnLocalisationCompletedAction;

protected:
    /// Shows the finished text.
    virtual void SetValue(std::string text) = 0;
    /// How many of the text's placeholders, after those of its parameters, the component fills itself once the text
    /// is translated, as a countdown fills in its time.
    virtual std::size_t PlaceholdersFilledLater() const { return 0; }
    virtual std::string CapitaliseText(std::string_view text) const;

    void OnEnable() override;
    void OnFirstFrame() override { Localise(); }
    void OnDisable() override;

private:
    struct Replacement {
        std::string Tag;
        std::string Value;
        bool LocaliseValue;
    };

    std::string Translated() const;

    std::string m_key;
    bool m_capitalise = false;
    std::vector<FormatArg> m_parameters;
    std::vector<Replacement> m_replacements;
};

}  // namespace Ombrel::UI

using Ombrel::UI::LocaliseTextBase;
