/*
 * Gives each photographed cat a button that follows it on the screen and opens the shared pose
 * panel. Initialize assigns the buttons, which then place themselves again on every late update. A
 * click goes through the manager to the panel, whose change event comes back to the manager and
 * records the cat's id.
 */
#include "game/photo/edit/poses/PhotoEditAnimationManager.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/model/cats/CatData.h"
#include "game/photo/edit/poses/PhotoEditAnimationSelectPanel.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(PhotoEditAnimationCatButton)

void PhotoEditAnimationCatButton::Describe(Type<PhotoEditAnimationCatButton>& type) {
    type.Method("Select", &PhotoEditAnimationCatButton::Select);
}

void PhotoEditAnimationCatButton::Init(Handle<CatAgent> agent, Handle<PhotoEditAnimationManager> manager,
                                       Handle<RectTransform> area, Handle<RectTransform> within) {
    m_agent = std::move(agent);
    m_manager = std::move(manager);
    m_area = std::move(area);
    m_within = std::move(within);
    // Placed at once, not first at the next late update.
    FollowCat();
}

void PhotoEditAnimationCatButton::Select() {
    if (m_manager && m_agent) m_manager->SelectCat(m_agent);
}

void PhotoEditAnimationCatButton::FollowCat() {
    const GameContext& context = *GameContext::Instance();
    const Handle<Camera> camera = context.Sanctuary3DScreen ? context.Sanctuary3DScreen->GetCamera() : nullptr;
    // With any of these missing, the button stays where it last stood.
    if (!m_agent || !m_area || !camera || !m_agent->Body() || !m_agent->Head()) return;
    // Below the body, half-way to the seat, so that the cat's face stays in sight.
    const Vec3 middle = (m_agent->Body()->Position() + m_agent->Object().Position()) / 2.0f;
    const Vec3 viewport = camera->WorldToViewportPoint(middle);
    const Vec2 size = m_area->Size();
    RectTransform& button = *GetComponent<RectTransform>();
    // Viewport coordinates run from 0 to 1 across the view, so scaling by the area's size gives an
    // offset from its lower left corner.
    Vec2 place{viewport.x * size.x, viewport.y * size.y};
    if (const auto low = m_within ? m_area->ScreenToLocal(m_within->ScreenRect().Min()) : std::nullopt) {
        const auto high = m_area->ScreenToLocal(m_within->ScreenRect().Max());
        const Vec2 origin = m_area->GetRect().Min();
        const Vec2 half = button.Size() / 2.0f;
        // Subtracting the origin turns local coordinates into offsets from that same corner. The
        // inner max keeps the upper bound from falling below the lower, which clamp needs: with a
        // frame from 0 to 60 and a button 80 wide, both bounds become 40.
        if (high) place = glm::clamp(place, *low - origin + half, glm::max(*low + half, *high - half) - origin);
    }
    button.SetAnchoredPosition(place);
}

VELMORA_TYPE(PhotoEditAnimationManager)

void PhotoEditAnimationManager::Describe(Type<PhotoEditAnimationManager>& type) {
    type.Required("button", &PhotoEditAnimationManager::m_button)
        .Required("selectionPanel", &PhotoEditAnimationManager::m_selectionPanel)
        .Optional("within", &PhotoEditAnimationManager::m_within);
}

void PhotoEditAnimationManager::Initialize(const std::vector<Handle<CatAgent>>& agents) {
    // The authored button is the first of the pool and the one that further buttons are cloned
    // from; later visits reuse them all.
    if (m_buttons.empty()) m_buttons.push_back(m_button);
    std::size_t shown = 0;
    for (const Handle<CatAgent>& agent : agents) {
        // Null agents take no button, hence the separate count.
        if (!agent) continue;
        if (shown >= m_buttons.size()) {
            const Handle<SceneObject> copy = m_button->Object().Clone(m_button->Object().Parent());
            m_buttons.push_back(copy->GetComponent<PhotoEditAnimationCatButton>());
        }
        m_buttons[shown]->Object().SetActive(true);
        m_buttons[shown]->Init(agent, this, GetComponent<RectTransform>(), m_within);
        ++shown;
    }
    // Those of an earlier visit with more cats would point at nobody.
    for (std::size_t i = shown; i < m_buttons.size(); ++i) m_buttons[i]->Object().SetActive(false);
    m_customisedCats.clear();
    // Initialize runs again on later visits; unsubscribing first keeps a single subscription.
    m_selectionPanel->OnCatAnimChanged.Unsubscribe(this);
    m_selectionPanel->OnCatAnimChanged.Subscribe(this, &PhotoEditAnimationManager::OnCatAnimChanged);
}

void PhotoEditAnimationManager::SelectCat(const Handle<CatAgent>& agent) {
    m_selectionPanel->SetupPanel(agent);
}

void PhotoEditAnimationManager::OnCatAnimChanged(int catID) {
    // Posing the same cat again doesn't raise the count: ids 4, 7, 4 make two cats.
    ListUtils::AddIfNotExist(m_customisedCats, catID);
}
