/*
 * Fills three groups of names from the credits data each time the screen is entered, cloning one
 * template text per group, and then tells the scroller that the layout is complete. The clones are
 * remembered so that the next entry can remove them and start from the bare templates. Leaving
 * starts a separate routine that brings the settings back once the screen change is over.
 */
#include "game/boot/settings/Credits.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/hud/controls/AutoScroll.h"
#include "lib/core/platform/Parameters.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/CreditsData.h"

VELMORA_TYPE(Credits)

namespace {

Routine ReopenSettings() {
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    FlowManager::Instance()->Trigger("GoToSettings");
}

}  // namespace

void Credits::Describe(Type<Credits>& type) {
    type.Base<VOSKUIScreen>()
        .Required("creditsData", &Credits::m_creditsData)
        .Required("developmentTeamObject", &Credits::m_developmentTeamObject)
        .Required("supportTeamObject", &Credits::m_supportTeamObject)
        .Required("managementTeamObject", &Credits::m_managementTeamObject)
        .Required("versionNumber", &Credits::m_versionNumber)
        .Required("autoscroll", &Credits::m_autoscroll)
        .Method("OnDoneClick", &Credits::OnDoneClick);
}

void Credits::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // The exchange empties the list before anything is destroyed, so it keeps no handles to dead
    // objects. Destruction is immediate, so the old rows are gone before new ones are placed.
    for (const auto& clone : std::exchange(m_clones, {})) clone->DestroyImmediate();
    PopulateTeam(m_developmentTeamObject, m_creditsData->CoreTeam);
    PopulateTeam(m_supportTeamObject, m_creditsData->SupportAndPublishing);
    PopulateTeam(m_managementTeamObject, m_creditsData->Management);
    m_versionNumber->SetText(Ombrel::Core::Parameters::AppVersion());
    m_autoscroll->LayoutComplete();
}

void Credits::OnDoneClick() {
    ReturnToPreviousScreen();
    // Runs on the manager instead of this screen, because the routine has to outlast the screen
    // being left.
    CoroutineManager::Instance()->StartRoutine(ReopenSettings());
}

void Credits::PopulateTeam(const Handle<TextGraphic>& baseObject, const std::vector<std::string>& nameList) {
    SceneObject* group = baseObject->Object().Parent();
    group->SetActive(!nameList.empty());
    for (int i = 0; i < std::ssize(nameList); ++i) {
        const auto text = i == 0 ? baseObject : Instantiate(baseObject, group);
        text->SetText(nameList[i]);
        // Keeps the names in list order and ahead of whatever follows the template: with the
        // template at index 2, three names take 2, 3 and 4.
        text->Object().SetSiblingIndex(baseObject->Object().SiblingIndex() + i);
        if (i > 0) m_clones.emplace_back(&text->Object());
    }
}
