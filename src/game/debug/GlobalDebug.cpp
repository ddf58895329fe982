/*
 * Watches for QA input on every frame: keys for game speed, keys for the language, and a chord or
 * four fingers for the debug menu. Opening needs both a gesture and a loaded menu, in either
 * order: the gesture is remembered in m_openOnceLoaded, the menu is requested once, and the first
 * frame that has both opens it.
 */
#include "game/debug/GlobalDebug.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "game/app/LogID.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/QAMode.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(GlobalDebug)

namespace {

Resettable<Handle<GlobalDebug>> s_instance;

constexpr float FastTimeScale = 10;
constexpr float SlowTimeScale = 0.5f;

bool IsRunning(const RoutineHandle& routine) {
    return routine && !routine->IsComplete();
}

bool ChordPressed() {
    return std::ranges::any_of(Input::KeyEvents(), [](const WindowEvent& key) {
        // Repeats are skipped, so holding the chord down asks only once.
        return key.kind == WindowEvent::Kind::KeyDown && !key.isRepeat && key.control && key.shift &&
               key.text == GlobalDebug::OpenKey;
    });
}

bool FourFingersDown() {
    const auto touches = Input::Touches();
    int down = 0;
    bool began = false;
    for (const Touch& touch : touches) {
        if (touch.isEmulatedPinch || touch.IsOver()) continue;
        ++down;
        began = began || touch.phase == TouchPhase::Began;
    }
    // A finger must have landed in this very frame, so four resting fingers do not ask again on
    // each frame. Three resting and a fourth landing give down = 4 and began = true.
    return began && down >= DebugMenuPopup::RequiredFingersToOpen;
}

}  // namespace

void GlobalDebug::Describe(Type<GlobalDebug>& type) {
    type.Optional("availableLanguages", &GlobalDebug::m_availableLanguages);
}

Handle<GlobalDebug> GlobalDebug::Instance() {
    return *s_instance;
}

void GlobalDebug::OnCreate() {
    // Returns before s_instance is set, so outside a QA run Instance does not hand out the
    // destroyed object.
    if (!QAMode::IsOn()) return ::Destroy(Handle<SceneObject>(&Object()));
    *s_instance = this;
}

bool GlobalDebug::GameHasSettled() const {
    // Whatever is not yet known counts as unsettled: no flow, no view or no phase. A missing
    // loading screen counts as settled, since it cannot be covering anything.
    const auto flow = FlowManager::Instance();
    if (!flow || !flow->CurrentView() || flow->IsTransitioning()) return false;
    if (const std::string phase = flow->CurrentPhase(); phase.empty() || phase == "Boot") return false;
    const auto loading = flow->GetUIScreen("Loading");
    return !loading || !loading->Object().IsActiveInHierarchy();
}

void GlobalDebug::OnFirstFrame() {
    Object().KeepAcrossScenes();
}

void GlobalDebug::OnUpdate() {
    UpdateSpeedUpDebug();
    UpdateLanguageToggle();
    // Comes before the check below, so that a gesture can start the load in the same frame.
    OpenMenuOnGesture();
    // The menu waits, loaded and hidden, over every view. Its loading costs a long frame, which waits until the first
    // view after the start takes touches, unless the gesture asks for the menu sooner.
    const auto flow = FlowManager::Instance();
    if (!m_menuRequested && flow && (m_openOnceLoaded || GameHasSettled())) {
        m_menuRequested = true;
        flow->LoadView(DebugMenuPopup::ViewName);
    }
}

void GlobalDebug::OpenMenuOnGesture() {
    // A gesture made before the menu exists is kept for a later frame. If the menu is already open
    // the wish is just cleared, which leaves the current page in place.
    m_openOnceLoaded = m_openOnceLoaded || ChordPressed() || FourFingersDown();
    const auto menu = DebugMenuPopup::Instance();
    if (!m_openOnceLoaded || !menu) return;
    m_openOnceLoaded = false;
    if (!menu->IsOpen()) menu->Open();
}

void GlobalDebug::UpdateSpeedUpDebug() {
    // Plus runs at 10 while held and always returns to 1 on release, even if the speed was 0.5
    // before. Minus toggles: from 1 to 0.5, from any other speed back to 1.
    if (Input::WasKeyPressed("Keypad +")) {
        Clock::SetTimeScale(FastTimeScale);
    } else if (Input::WasKeyReleased("Keypad +")) {
        Clock::SetTimeScale(1);
    }
    if (Input::WasKeyPressed("Keypad -")) Clock::SetTimeScale(Clock::TimeScale() != 1 ? 1 : SlowTimeScale);
}

void GlobalDebug::UpdateLanguageToggle() {
    const bool back = Input::WasKeyPressed("["), forward = Input::WasKeyPressed("]");
    // A press during a running change is dropped, not queued. An empty list must stop here, as the
    // index below would have nothing to point at.
    if ((!back && !forward) || IsRunning(m_changeLanguageCoroutine) || m_availableLanguages.empty()) return;
    // Wraps at both ends: with three languages, back from 0 gives -1 and then 2, and forward from
    // 2 gives 3 and then 0. Back wins if both keys are pressed.
    m_currentLanguageIdx += back ? -1 : 1;
    if (m_currentLanguageIdx < 0) m_currentLanguageIdx = static_cast<int>(m_availableLanguages.size()) - 1;
    if (m_currentLanguageIdx >= std::ssize(m_availableLanguages)) m_currentLanguageIdx = 0;
    const std::string& key = m_availableLanguages[m_currentLanguageIdx];
    Log::Info(LogID::CORE, "Debug language: {0}", key);
    m_changeLanguageCoroutine = StartRoutine(ChangeLanguage(key));
}

// The key is taken by value, so the routine owns its text however long it is suspended.
Routine GlobalDebug::ChangeLanguage(std::string key) {
    co_await LocalisationManager::Instance()->ChangeLanguage(std::move(key));
}
