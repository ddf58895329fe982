#include "game/debug/panels/DebugSkipNUFUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/LogID.h"
#include "game/app/input/InputManager.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugSkipNUFUI)

using Ombrel::Tutorial::TutorialManager;

void DebugSkipNUFUI::Describe(Type<DebugSkipNUFUI>& type) {
    type.Base<DebugPage>()
        .Required("nufSkippedUI", &DebugSkipNUFUI::m_nufSkippedUI)
        .Required("nufDropdown", &DebugSkipNUFUI::m_nufDropdown)
        .Required("nufSteps", &DebugSkipNUFUI::m_nufSteps)
        .Required("nufStepTemplate", &DebugSkipNUFUI::m_nufStepTemplate)
        .Optional("finishedColour", &DebugSkipNUFUI::m_finishedColour)
        .Optional("skippedColour", &DebugSkipNUFUI::m_skippedColour)
        .Optional("remainingColour", &DebugSkipNUFUI::m_remainingColour)
        .Method("SkipSelectedNuf", &DebugSkipNUFUI::SkipSelectedNuf)
        .Method("SkipAllNuf", &DebugSkipNUFUI::SkipAllNuf)
        .Method("SkipLinearNUF", &DebugSkipNUFUI::SkipLinearNUF)
        .Method("OnNUFDropdownSelectionChanged", &DebugSkipNUFUI::OnNUFDropdownSelectionChanged)
        .Method("CloseOnClick", &DebugSkipNUFUI::CloseOnClick);
}

std::string_view DebugSkipNUFUI::Milestone(std::string_view tutorialId) {
    return tutorialId.substr(0, tutorialId.find('_'));
}

std::vector<std::string> DebugSkipNUFUI::Milestones(const std::vector<std::string>& tutorialIds) {
    std::vector<std::string> milestones;
    for (std::size_t i = 1; i < tutorialIds.size(); ++i) {
        const std::string milestone(Milestone(tutorialIds[i]));
        if (std::ranges::find(milestones, milestone) == milestones.end()) milestones.push_back(milestone);
    }
    return milestones;
}

std::vector<DebugSkipNUFUI::StepState> DebugSkipNUFUI::Colouring(const std::vector<std::string>& tutorialIds,
                                                                 const std::vector<bool>& finished,
                                                                 const std::vector<std::string>& milestones,
                                                                 int selected) {
    const std::size_t count = tutorialIds.empty() ? 0 : tutorialIds.size() - 1;
    std::vector<StepState> states(count, StepState::Remaining);
    std::size_t k = 0;
    while (k < count && k + 1 < finished.size() && finished[k + 1]) states[k++] = StepState::Finished;
    const auto position = [&](std::size_t step) {
        const auto found = std::ranges::find(milestones, Milestone(tutorialIds[step + 1]));
        return static_cast<int>(found - milestones.begin());
    };
    while (k < count && position(k) < selected) states[k++] = StepState::Skipped;
    return states;
}

std::vector<std::string> DebugSkipNUFUI::PassedOver(const std::vector<std::string>& tutorialIds,
                                                    std::string_view milestone) {
    std::vector<std::string> passed;
    for (std::size_t i = 1; i < tutorialIds.size(); ++i) {
        if (Milestone(tutorialIds[i]) == milestone) break;
        passed.push_back(tutorialIds[i]);
    }
    return passed;
}

void DebugSkipNUFUI::OnCreate() {
    DebugPage::OnCreate();
    m_nufStepTemplate->Object().SetActive(false);
    const auto manager = TutorialManager::Instance();
    const auto* nuf = manager ? dynamic_cast<const NUFManager*>(&*manager) : nullptr;
    if (!nuf) {
        Log::Error(LogID::DATA, "Unable to cast Tutorial Manager as NUF manager");
        return;
    }
    m_currentNUF = nuf->GetDataFile();
}

std::vector<std::string> DebugSkipNUFUI::TutorialIds() const {
    std::vector<std::string> ids;
    if (!m_currentNUF) return ids;
    for (const auto& tutorial : m_currentNUF->AllTutorials())
        if (tutorial) ids.push_back(tutorial->TutorialId());
    return ids;
}

void DebugSkipNUFUI::OnEnable() {
    if (!m_built) {
        m_built = true;
        const auto ids = TutorialIds();
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const auto text = Instantiate(m_nufStepTemplate, m_nufSteps);
            text->Object().SetName("Step_" + ids[i]);
            text->SetText(ids[i]);
            text->Object().SetActive(true);
            m_nufStepObjects.push_back(text);
        }
        m_nufSkipSteps = Milestones(ids);
        m_nufDropdown->SetOptions(m_nufSkipSteps);
        m_nufDropdown->SetValueWithoutNotify(0);
        m_nufDropdown->OnValueChanged.Subscribe(this, &DebugSkipNUFUI::OnNUFDropdownSelectionChanged);
    }
    Recolour();
}

void DebugSkipNUFUI::OnNUFDropdownSelectionChanged(int) {
    Recolour();
}

void DebugSkipNUFUI::Recolour() {
    const auto ids = TutorialIds();
    const auto manager = TutorialManager::Instance();
    std::vector<bool> finished;
    for (const auto& id : ids) finished.push_back(manager && manager->IsTutorialFinished(id));
    const auto states = Colouring(ids, finished, m_nufSkipSteps, m_nufDropdown->Value());
    for (std::size_t k = 0; k < states.size() && k < m_nufStepObjects.size(); ++k) {
        if (!m_nufStepObjects[k]) continue;
        const Colour colour = states[k] == StepState::Finished  ? m_finishedColour
                              : states[k] == StepState::Skipped ? m_skippedColour
                                                                : m_remainingColour;
        m_nufStepObjects[k]->SetColour(colour);
    }
}

void DebugSkipNUFUI::SkipSelectedNuf() {
    const int selected = m_nufDropdown->Value();
    if (selected < 0 || selected >= static_cast<int>(m_nufSkipSteps.size())) return;
    StartRoutine(SkipRoutine(m_nufSkipSteps[selected]));
}

void DebugSkipNUFUI::SkipAllNuf() {
    StartRoutine(SkipRoutine("ALL"));
}

void DebugSkipNUFUI::SkipLinearNUF() {
    StartRoutine(SkipRoutine("CON"));
}

Routine DebugSkipNUFUI::SkipRoutine(std::string milestone) {
    if (const auto manager = TutorialManager::Instance()) {
        for (const auto& id : PassedOver(TutorialIds(), milestone)) manager->MarkAndSaveCompleted(id);
    }
    m_nufSkippedUI->SetActive(true);
    if (const auto input = InputManager::Instance()) input->EnableInput(false);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugNUFService>()->SkipNUF(milestone);
    m_nufSkippedUI->SetActive(false);
    if (m_debugMenu) {
        // Closing the menu hides this page, and the reboot follows in the same step, before the routine would pause.
        m_debugMenu->CloseDebug();
        m_debugMenu->Reboot();
    }
}
