#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/input/EnableInputScope.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/flow/FlowManager.h"

/// Plays one pass through the breeding by pressing the game's own buttons: it opens the breeding section, meets a
/// ready kitten and names it, rehomes the last cat of the player's list that may go and buys a population step, with
/// touch input off throughout. It exists only in a QA run, where the debug menu starts a pass; anywhere else it
/// destroys itself.
class SoakTestManager : public Component {
public:
    /// How long it waits for a view before it gives the stage up; the player's own flows have no limit of their own.
    static constexpr float ViewPatience = 30;
    /// How long a popup of the game's own is left before it is answered, and again after each answer.
    static constexpr float AnswerPause = 1;

    static void Describe(Type<SoakTestManager>&) {}
    /// False outside a QA run.
    static Handle<SoakTestManager> Instance();

    /// Begins a pass. One already under way goes on, and this does nothing.
    void Init();
    bool IsRunning() const { return m_inputScope.has_value(); }
    /// Passes finished since the start.
    int Passes() const { return m_passes; }

    void DisableInput();
    void EnableInput();

    /// The cat that the rehome stage sends away: the last of the player's list that the rules let go, or none.
    static CatPtr LastRehomableCat(const VOSKUser& user);

protected:
    void OnCreate() override;

private:
    /// Until the view is current and then that many seconds more; false when it never came.
    Routine WaitForView(std::string viewName, float waitTimeAfter);
    /// The same, for whichever of the views comes first.
    Routine WaitForOneOf(std::vector<std::string> viewNames, float waitTimeAfter);
    /// Answers the level-up popup or the cat XP offer as a player would, when one of them is the current view.
    bool AnswerTheGamesOwnPopup();
    template <class T>
    Handle<T> GetView(std::string_view viewName) const;

    Routine RunSoakCoroutine();
    Routine StartBreedCoroutine();
    Routine CollectBreedCoroutine();
    Routine RehomeCatCoroutine();
    Routine PopulationUpgradeCoroutine();

    Handle<FlowManager> m_fm;
    std::optional<EnableInputScope> m_inputScope;
    bool m_lastWaitFailed = false;
    int m_passes = 0;
};
