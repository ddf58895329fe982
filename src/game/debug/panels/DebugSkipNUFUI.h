#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Maths.h"
#include "game/debug/DebugPage.h"

class Dropdown;

namespace Ombrel::Tutorial {
class TutorialDataFile;
}
namespace Ombrel::UI {
class SmartText;
}

/// The page that moves the player past parts of the new-user flow. The flow's tutorials, all but the first, are
/// listed and grouped into milestones by the part of their ids before the first "_"; finished ones are greyed, those
/// that a skip to the chosen milestone would pass over are green. A skip marks them completed on the device, has the
/// server skip the account to the milestone and reboots the game.
class DebugSkipNUFUI : public DebugPage {
public:
    /// How a listed tutorial stands against the chosen milestone.
    enum class StepState { Finished, Skipped, Remaining };

    static void Describe(Type<DebugSkipNUFUI>& type);

    static std::string_view Milestone(std::string_view tutorialId);
    /// The milestones of the tutorials after the first, in order of first appearance.
    static std::vector<std::string> Milestones(const std::vector<std::string>& tutorialIds);
    /// For every tutorial after the first: finished ones lead, then those of a milestone before the chosen one.
    static std::vector<StepState> Colouring(const std::vector<std::string>& tutorialIds,
                                            const std::vector<bool>& finished,
                                            const std::vector<std::string>& milestones, int selected);
    /// The tutorials after the first and before the first of that milestone; all of them when none has it.
    static std::vector<std::string> PassedOver(const std::vector<std::string>& tutorialIds, std::string_view milestone);

    void SkipSelectedNuf();
    void SkipAllNuf();
    void SkipLinearNUF();
    void OnNUFDropdownSelectionChanged(int index);
    void CloseOnClick() { Close(); }

    const std::vector<std::string>& SkipSteps() const { return m_nufSkipSteps; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    std::vector<std::string> TutorialIds() const;
    void Recolour();
    Routine SkipRoutine(std::string milestone);

    Handle<SceneObject> m_nufSkippedUI;
    Handle<Dropdown> m_nufDropdown;
    Handle<SceneObject> m_nufSteps;
    Handle<Ombrel::UI::SmartText> m_nufStepTemplate;
    Colour m_finishedColour{0.6f, 0.6f, 0.6f, 1}, m_skippedColour{0.2f, 0.6f, 0.3f, 1}, m_remainingColour{1, 1, 1, 1};
    std::shared_ptr<Ombrel::Tutorial::TutorialDataFile> m_currentNUF;
    std::vector<Handle<Ombrel::UI::SmartText>> m_nufStepObjects;
    std::vector<std::string> m_nufSkipSteps;
    bool m_built = false;
};
