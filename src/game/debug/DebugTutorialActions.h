#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/tutorial/engine/TutorialEngine.h"

/// A tutorial step for test scripts that gives the player a predefined cat through the admin interface. Only a QA run
/// acts on it; anywhere else it reports that it should not be there and ends.
class DebugAddCatCustomAction : public Ombrel::Tutorial::ACoroutineAction {
public:
    static void Describe(Type<DebugAddCatCustomAction>& type);

    /// The profile key that remembers that the cat was given.
    static std::string AddedKey(std::string_view catCustomID);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_catCustomID;
    bool m_onlyAddOnce = true;
};

/// A tutorial step for test scripts that gives the player items through the admin interface. Only a QA run acts on
/// it; anywhere else it reports that it should not be there and ends.
class DebugAddItemsAction : public Ombrel::Tutorial::ACoroutineAction {
public:
    struct ItemsToAdd {
        static void Describe(Type<ItemsToAdd>& type);

        int ItemID = 0;
        int ItemCount = 1;
    };

    static void Describe(Type<DebugAddItemsAction>& type);

    /// Item id to count, for each entry whose id is above 0 or whose count is at least 1; an id's first entry holds.
    static std::map<int, int> BuildDict(const std::vector<ItemsToAdd>& items);

protected:
    Routine PerformRoutine() override;

private:
    std::vector<ItemsToAdd> m_items;
};
