/*
 * Keeps the HUD in step with the game by subscribing to the model's events at creation and filling
 * every display once on the first frame. After that, callers switch its parts, sections and photo
 * toggle through the setters, while the animator's triggers move it in and out. Two kinds of state
 * outlive a call: what was last asked for, such as m_eventsButtonsWanted and
 * m_breedingSectionAllowed, which later events combine with fresh conditions, and the animation
 * flags, which others poll and clear. The animator's own state answers whether the HUD stands,
 * moves or is away.
 */
#include "game/hud/frame/FrameScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/costs/CostDisplays.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FramePhotoToggle.h"
#include "game/hud/frame/IPlayerLevelView.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/model/IInboxNews.h"
#include "game/model/INextMapNode.h"
#include "game/model/IPhotoContests.h"
#include "game/model/IRunningEvents.h"
#include "game/model/IUnlockedFeatures.h"
#include "game/model/VOSKUserComposite.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/IBreedingNews.h"
#include "game/model/items/ILimitedSlots.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(FrameScreen)

namespace {

// Shared by the whole program and reached through static accessors, so a listener needs no
// FrameScreen to subscribe.
Resettable<Event<FrameSection>> s_onNavButtonClicked;
Resettable<Event<std::string>> s_onPhotoButtonPressed;
Resettable<Event<>> s_disableScreenSaverOnClickEvent;

}  // namespace

void FrameScreen::Describe(Type<FrameScreen>& type) {
    type.Base<UIScreen>()
        .Required("animator", &FrameScreen::m_animator)
        .Required("parts", &FrameScreen::m_parts)
        .Required("storeButton", &FrameScreen::m_storeButton)
        .Required("homeButton", &FrameScreen::m_homeButton)
        .Optional("homeSectionButton", &FrameScreen::m_homeSectionButton)
        .Optional("breedingSectionButton", &FrameScreen::m_breedingSectionButton)
        .Required("levelButton", &FrameScreen::m_levelButton)
        .Required("customizePhotoToggle", &FrameScreen::m_customizePhotoToggle)
        .Required("costComposite", &FrameScreen::m_costComposite)
        .Required("currencyDisplays", &FrameScreen::m_currencyDisplays)
        .Required("photoEnergyDisplay", &FrameScreen::m_photoEnergyDisplay)
        .Required("currencyFlyUpComponent", &FrameScreen::m_currencyFlyUpComponent)
        .Required("userXpComponent", &FrameScreen::m_userXpComponent)
        .Required("userComposite", &FrameScreen::m_userComposite)
        .Optional("tasksButtonLocalise", &FrameScreen::m_tasksButtonLocalise)
        .Optional("solvaneIDText", &FrameScreen::m_solvaneIDText)
        .Optional("debugUI", &FrameScreen::m_debugUI)
        .Optional("currencyLerpAnimationTime", &FrameScreen::m_currencyLerpAnimationTime)
        .Required("breedingBadge", &FrameScreen::m_breedingBadge)
        .Required("settingsBadge", &FrameScreen::m_settingsBadge)
        .Required("marketBadge", &FrameScreen::m_marketBadge)
        .Required("eventBadge", &FrameScreen::m_eventBadge)
        .Optional("customizationBadges", &FrameScreen::m_customizationBadges)
        .Method("OnManualOutroFinished", &FrameScreen::OnManualOutroFinished);
    DescribeTaps(type);
}

Event<FrameSection>& FrameScreen::OnNavButtonClicked() {
    return *s_onNavButtonClicked;
}

Event<std::string>& FrameScreen::OnPhotoButtonPressed() {
    return *s_onPhotoButtonPressed;
}

Event<>& FrameScreen::DisableScreenSaverOnClickEvent() {
    return *s_disableScreenSaverOnClickEvent;
}

void FrameScreen::OnCreate() {
    UIScreen::OnCreate();
    // From here on other code can reach the HUD through the context. The displays are not filled
    // until OnFirstFrame, so the breeding badge is blanked below rather than left as the scene has
    // it.
    GameContext::Instance()->Frame = this;
    FollowThePlayer();
    m_breedingBadge->DisableAll();
    SetPartActive(FramePart::DisableScreenSaverButton, false);
}

void FrameScreen::FollowThePlayer() {
    const GameContext& context = *GameContext::Instance();

    // The user, inventory and badging managers and the cat service are used without a check, so
    // they must exist before the HUD is created. The managers reached through AsInterface may be
    // absent; their displays then simply get no updates from them.
    VOSKUserManager& users = *context.VOSKUserManager;
    users.OnWalletUpdated.Subscribe(this, &FrameScreen::RefreshCurrencies);
    users.OnUserUpdated.Subscribe(this, &FrameScreen::RefreshCatPopulationUI);
    users.OnCatsUpdated.Subscribe(this, &FrameScreen::RefreshCatPopulationUI);
    users.OnCatsUpdated.Subscribe(this, &FrameScreen::RefreshBreedingBadge);
    users.OnUserXPUpdated.Subscribe(this, &FrameScreen::RefreshXPUI);

    context.InventoryManager->OnInventoryUpdated.Subscribe(this, &FrameScreen::RefreshInventoryUI);
    context.InventoryManager->OnInventoryUpdated.Subscribe(this, &FrameScreen::RefreshCurrencies);
    context.BadgingManager->OnVisitorBadgeUpdated.Subscribe(this, &FrameScreen::RefreshBreedingBadge);
    context.BadgingManager->OnBlueprintBadgingUpdated.Subscribe(this, &FrameScreen::RefreshCustomizeBadge);
    VOSKUserManager::OnProfileChanged().Subscribe(this, [this] {
        if (m_userXpComponent) m_userXpComponent->RefreshProfileIcon();
    });

    if (const auto breeding = AsInterface<IBreedingNews>(context.BreedingManager)) {
        breeding->BreedReadyEvent().Subscribe(this, &FrameScreen::RefreshBreedingBadge);
        breeding->BreedCollectedEvent().Subscribe(this, &FrameScreen::RefreshBreedingBadge);
        breeding->BreedCollectedEvent().Subscribe(this, &FrameScreen::RefreshCatPopulationUI);
        breeding->StallUpdatedEvent().Subscribe(this, &FrameScreen::RefreshBreedingBadge);
    }
    VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->OnCatRehomed.Subscribe(
        this, &FrameScreen::RefreshCatPopulationUI);
    if (const auto map = AsInterface<INextMapNode>(context.SagaMapManager)) {
        map->NodeProgressEvent().Subscribe(this, &FrameScreen::RefreshTaskButton);
        map->AllNodeProgressEvent().Subscribe(this, &FrameScreen::RefreshTaskButton);
    }
    if (const auto inbox = AsInterface<IInboxNews>(context.InboxManager)) {
        inbox->BadgesUpdatedEvent().Subscribe(this, &FrameScreen::RefreshInboxBadge);
    }
    if (const auto slots = AsInterface<ILimitedSlots>(context.FOMOManager)) {
        slots->SlotsRefreshedEvent().Subscribe(this, &FrameScreen::RefreshMarketBadge);
    }
    // The schedule may arrive after the view on top has set the HUD: its event buttons follow it.
    if (const auto contests = AsInterface<IPhotoContests>(context.PhotoEventManager)) {
        contests->ContestsUpdatedEvent().Subscribe(this, [this] { SetEventsButtonActive(m_eventsButtonsWanted); });
    }
}

void FrameScreen::OnFirstFrame() {
    // The subscriptions report only later changes, so whatever the model already holds is read
    // here once. The events badge is not in this list because SetEventsButtonActive refreshes it.
    RefreshCatPopulationUI();
    RefreshInventoryUI();
    RefreshBreedingBadge();
    RefreshCurrencies();
    RefreshInboxBadge();
    RefreshCustomizeBadge();
    RefreshMarketBadge();
    RefreshSolvaneID();
    RefreshXPUI();
    RefreshTaskButton();
    m_userXpComponent->RefreshProfileIcon();
    m_animator->SetTrigger("Disappear");
}

void FrameScreen::ToggleDebugUI() {
    // Reads and flips the object's own switch, not whether its parents let it show.
    if (m_debugUI) m_debugUI->SetActive(!m_debugUI->IsActiveSelf());
}

bool FrameScreen::DebugUIShown() const {
    return m_debugUI && m_debugUI->IsActiveSelf();
}

Handle<SceneObject> FrameScreen::Part(FramePart part) const {
    const auto found = m_parts.find(part);
    return found == m_parts.end() ? nullptr : found->second;
}

void FrameScreen::SetPartActive(FramePart part, bool visible) {
    EngineUtils::SetActiveSafe(Part(part), visible);
}

void FrameScreen::SetStoreButtonActive(bool visible) {
    SetPartActive(FramePart::StoreButton, visible);
    RefreshMarketBadge();
}

void FrameScreen::SetStoreButtonInteractable(bool tappable) {
    m_storeButton->SetInteractable(tappable);
}

void FrameScreen::SetHomeButtonInteractable(bool tappable) {
    m_homeButton->SetInteractable(tappable);
}

void FrameScreen::SetLevelButtonInteractable(bool tappable) {
    m_levelButton->SetInteractable(tappable);
}

void FrameScreen::SetPhotoToggleActive(PhotoToggleState state) {
    m_customizePhotoToggle->SetState(state);
}

void FrameScreen::SetSettingsButtonActive(bool visible) {
    SetPartActive(FramePart::SettingsButton, visible);
    SetPartActive(FramePart::DailyLoginButton, visible);
    const auto inbox = AsInterface<IInboxNews>(GameContext::Instance()->InboxManager);
    // The inbox is asked anew on each call, and without an inbox the button stays hidden even when
    // the settings show.
    SetPartActive(FramePart::WhatsNewButton, visible && inbox && inbox->HasWhatsNewMessage());
}

void FrameScreen::SetEventsButtonActive(bool visible) {
    // Stores the request itself, not the outcome below. When contests arrive late, the
    // subscription in FollowThePlayer replays this value, and a button that was refused for lack
    // of a contest can then appear.
    m_eventsButtonsWanted = visible;
    const GameContext& context = *GameContext::Instance();
    const auto schedule = AsInterface<IRunningEvents>(context.ScheduledEventManager);
    // The order of the tests matters: the feature manager is only reached when the buttons are
    // wanted and a schedule exists. Because offered implies a schedule, the two lines below may
    // use it without a check of their own.
    const bool offered =
        visible && schedule && AsInterface<IUnlockedFeatures>(context.FeatureManager)->IsUnlocked(Features::Events);
    const bool hasReward = offered && schedule->LeaderboardRewardWaits();
    const bool season = offered && schedule->Season();

    // A waiting reward goes first, then a season, then a photo contest. With no reward, a season
    // and a contest both running, only EventsButton shows; once a reward waits, EventCollectButton
    // replaces it. All three are set every time, so the previous choice is cleared.
    SetPartActive(FramePart::EventCollectButton, hasReward);
    SetPartActive(FramePart::EventsButton, offered && !hasReward && season);
    const auto contests = AsInterface<IPhotoContests>(context.PhotoEventManager);
    SetPartActive(FramePart::PhotoContestButton,
                  offered && !hasReward && !season && contests && contests->ContestRuns());
    RefreshEventsBadge();
}

void FrameScreen::SetNoCatsObjectsActive(bool visible) {
    SetPartActive(FramePart::NoCatsInvisibleButton, visible);
    SetPartActive(FramePart::NoCatsTGL, visible);
}

void FrameScreen::ChangeSection(Section section) {
    using Music = AudioManager::MusicTypes;
    m_currentSection = section;
    // The bar leads to the other section.
    if (m_homeSectionButton) m_homeSectionButton->SetActive(section != Section::Home);
    // SetBreedingSectionButtonAllowed applies the same pair of conditions. Keep the two alike, so
    // that the button ends up the same whichever is called last.
    if (m_breedingSectionButton)
        m_breedingSectionButton->SetActive(section == Section::Home && m_breedingSectionAllowed);
    AudioManager::Instance()->ChangeMusic(section == Section::Breeding ? Music::Breeding : Music::Sanctuary);
}

void FrameScreen::SetBreedingSectionButtonAllowed(bool allowed) {
    m_breedingSectionAllowed = allowed;
    if (m_breedingSectionButton) m_breedingSectionButton->SetActive(m_currentSection == Section::Home && allowed);
}

void FrameScreen::PlayOutroAnim() {
    m_animator->SetTrigger("Outro");
    // The intro flag goes up already here, so it also covers the gap between the two animations.
    // Code waiting for the whole change of screen can watch IntroAnimPlaying alone, which stays
    // true after the outro flag has been cleared.
    m_outroAnimPlaying = true;
    m_introAnimPlaying = true;
}

void FrameScreen::PlayOutroAnimManual() {
    // Set ahead of the Outro trigger, so that the animator has both by the time it acts on the
    // trigger.
    m_animator->SetBool("IsManual", true);
    m_manualAnims = true;
    PlayOutroAnim();
}

void FrameScreen::PlayIntroAnimManual() {
    m_animator->SetBool("IsManual", false);
    m_manualAnims = false;
    // A trigger stays set until a transition uses it up. An Outro still pending here could send
    // the HUD away again right after the intro. The outro flag is cleared too, in case the
    // animation was cut short before OnManualOutroFinished; the intro flag stays up until its
    // setter clears it.
    m_animator->ResetTrigger("Outro");
    m_outroAnimPlaying = false;
    TriggerIntro();
}

void FrameScreen::TriggerIntro() {
    m_animator->SetTrigger("Intro");
}

bool FrameScreen::HasAppeared() const {
    const AnimatorStateInfo state = m_animator->CurrentState();
    // Dozing counts as having appeared. This is not the opposite of IsMoving: in a transition
    // while the state is Shown, both are true.
    return state.IsName("Shown") || state.IsName("Dozing");
}

std::vector<Rect> FrameScreen::ControlRectsAtRest() const {
    std::vector<Rect> rects;
    const auto hud = Object().Find("Hud");
    if (!hud) return rects;
    // The intro and outro slide these two by their anchored height, which is 0 once the HUD is in.
    std::vector<std::pair<Handle<SceneObject>, float>> slides;
    for (const auto path : {"Hud/SafeArea/Top", "Hud/SafeArea/Bottom"}) {
        const auto bar = Object().Find(path);
        if (!bar) continue;
        const RectTransform& transform = RectTransform::Of(*bar);
        // A bar without height would make the division below fail.
        if (transform.Size().y <= 0) continue;
        // Converts the slide from layout units to pixels. A bar 200 units high that covers 400
        // pixels gives 2, so an anchored height of -150 becomes a slide of -300, and subtracting
        // it moves the bar's controls back up by 300 pixels.
        const float pixelsPerUnit = transform.ScreenRect().height / transform.Size().y;
        slides.emplace_back(bar, transform.AnchoredPosition().y * pixelsPerUnit);
    }
    const auto add = [&](const Component& part) {
        Rect screen = RectTransform::Of(part).ScreenRect();
        if (screen.IsEmpty()) return;
        for (const auto& [bar, slide] : slides) {
            // Controls outside both bars keep the position they have now.
            if (part.Object().IsWithin(*bar)) screen.y -= slide;
        }
        rects.push_back(screen);
    };
    // The buttons, and the raised plates of the counters, which cast a shadow.
    for (const auto& control : hud->GetComponentsInChildren<Selectable>()) add(*control);
    // Nothing removes duplicates: an object with both components adds its rectangle twice.
    for (const auto& plate : hud->GetComponentsInChildren<ShadowEffect>()) add(*plate);
    return rects;
}

bool FrameScreen::IsAway() const {
    const AnimatorStateInfo state = m_animator->CurrentState();
    return state.IsName("Away") || state.IsName("Outro") || state.IsName("ManualOutro");
}

bool FrameScreen::IsMoving() const {
    const AnimatorStateInfo state = m_animator->CurrentState();
    // Away with Appear or Intro still pending counts as moving, which covers the moment between
    // setting the trigger and the animator acting on it. IsAway is true then as well.
    return state.IsName("Intro") || state.IsName("Outro") || m_animator->IsInTransition() ||
           (state.IsName("Away") && (m_animator->GetBool("Appear") || m_animator->GetBool("Intro")));
}

void FrameScreen::TriggerAppear() {
    m_animator->SetTrigger("Appear");
}

void FrameScreen::EnableScreenSaver(bool enable) {
    // The trigger names tell what happens to the HUD, not to the screen saver: enabling the saver
    // makes the HUD disappear.
    m_animator->SetTrigger(enable ? "ScreensaverDisappear" : "ScreensaverReappear");
}
