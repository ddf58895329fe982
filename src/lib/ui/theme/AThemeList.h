#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Event.h"
#include "engine/base/Statics.h"
#include "lib/core/config/ConfigManager.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ombrel::UI {

/// What the colour and font lists share: named sets that replace some of their entries, at most one of them active.
/// Nothing stores the active set between runs.
class AThemeList : public Asset {
public:
    static constexpr int NoOverride = -1;

    int ActiveOverrideIndex() const { return m_activeOverrideIndex; }
    int OverrideSetsCount() const { return static_cast<int>(OverrideSetNames().size()); }

    /// An unknown set is logged and changes nothing.
    void SetActiveOverride(int index);
    void SetActiveOverride(std::string_view overrideName);
    void UnsetActiveOverride();

    Event<> OverrideSetChanged;

protected:
    template <class Entry>
    using Entries = std::map<std::string, Entry, std::less<>>;

    /// `kind` is what the warnings call an entry.
    explicit AThemeList(std::string_view kind) : m_kind(kind) {}

    virtual std::vector<std::string> OverrideSetNames() const = 0;
    /// Runs as another set becomes active, or none, before anyone hears of it.
    virtual void OnOverrideChanging() {}

    /// Fetches the list from the configuration once, and keeps what it got for the rest of the run, even none.
    template <class List>
    static std::shared_ptr<List> KeptInstance();

    /// The active set's entry for the key, else the base entry, else null.
    template <class Entry, class Set>
    const Entry* Find(std::string_view key, const Entries<Entry>& base, const std::vector<Set>& sets) const {
        const Entries<Entry>* active =
            m_activeOverrideIndex != NoOverride ? &sets[m_activeOverrideIndex].Overrides : nullptr;
        const Entries<Entry>& entries = active && active->contains(key) ? *active : base;
        const auto found = entries.find(key);
        return found != entries.end() ? &found->second : nullptr;
    }

private:
    std::string_view m_kind;
    int m_activeOverrideIndex = NoOverride;
};

template <class List>
std::shared_ptr<List> AThemeList::KeptInstance() {
    static Resettable<std::optional<std::shared_ptr<List>>> instance;
    if (!*instance) *instance = Core::ConfigManager::Instance()->GetConfig<List>();
    return **instance;
}

}  // namespace Ombrel::UI
