#pragma once

#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

/// Sits at the root of a cat card or panel, and hands the cat to the views beneath only when what they show has
/// changed.
class CatComposite : public Ombrel::UI::AInformationComposite<CatPtr> {
public:
    void Show(const CatPtr& cat, bool reevaluateChildren = false) override;
    /// Makes the next `Show` reach the views, whatever the cat.
    void InvalidateHash() { m_lastShown.reset(); }

private:
    struct CatState {
        static CatState FromCat(const CatPtr& cat);
        bool operator==(const CatState&) const = default;

        int ID = 0;
        int Level = 0;
        int MaxLevel = 0;
        bool IsKitten = false;
        bool HiddenGenesUnlocked = false;
        std::optional<DateTime> KittenGrowUpTime;
        std::string Name;
    };

    std::optional<CatState> m_lastShown;
    std::optional<int> m_lastRequirement;
};
