/*
 * Brings up crash reporting on the first frame and then feeds it context. CrashReportInit
 * publishes the outcome in one shared flag, on which CrashReportLogging and the boot screen wait.
 * When the flag is set, one component supplies the player and session IDs, and the other
 * subscribes to views, triggers, HTTP errors and the log.
 */
#include "game/boot/CrashReporting.h"

#include "device/ICrashReporter.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/requests/VOSKRequestManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/identity/User.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(CrashReportInit)
VELMORA_TYPE(CrashReportLogging)

namespace {

Resettable<bool> s_initialised;

Device::ICrashReporter& Reporter() {
    return Device::ICrashReporter::Current();
}

// The placeholders take the arguments by position, {0} to {15}, so a value added or moved in the
// text must move in the argument list too.
std::string DescribeDevice() {
    using namespace Ombrel::Core::Parameters;
    return Format(
        "Paramaters: AppName: {0}, AppShortName: {1}, AppVersion: {2}, AppVersionCode: {3}, BuildNumber: {4}, "
        "BuildTime: {5}, Carrier: {6}, DeviceName: {7}, DeviceShortName: {8}, DeviceType: {9}, IsTablet: {10}, "
        "Language: {11}, Locale: {12}, OS: {13}, OsVersion: {14}, UDID: {15}",
        AppName(), AppShortName(), AppVersion(), AppVersionCode(), BuildNumber(), BuildTime(), Carrier(), DeviceName(),
        DeviceShortName(), DeviceType(), IsTablet(), Language(), Locale(), OS(), OsVersion(), UDID());
}

}  // namespace

bool CrashReportInit::CrashReportingInitialised() {
    return *s_initialised;
}

// An empty list of dependencies means success. Otherwise the flag stays false, no ID is set, and
// routines waiting for the flag keep waiting.
void CrashReportInit::OnFirstFrame() {
    const std::string missing = Reporter().MissingDependencies();
    *s_initialised = missing.empty();
    if (!*s_initialised) {
        return Log::Error(LogID::CORE, "Could not resolve all of the crash reporter's dependencies: {0}", missing);
    }
    StartRoutine(SetUserIDCoroutine());
}

// A stored ID is used at once; a first-time player's is taken from the online services when they
// are ready.
Routine CrashReportInit::SetUserIDCoroutine() {
    Log::Info(LogID::CORE, "Fetching the Solvane ID for crash reports");
    int id = PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID);
    if (!PlayerProfile::HasKey(PlayerPrefKeys::USER_SOLVANE_ID)) {
        // The online services may not be there yet on the first frame.
        co_await WaitUntil([] {
            const auto& online = GameContext::Instance()->OnlineServicesManager;
            return online && online->Ready();
        });
        // Narrowed to int just as the boot screen stores it, so the first start and later ones
        // report the same number.
        id = static_cast<int>(GameContext::Instance()->OnlineServicesManager->SolvaneUser()->SolvaneID);
    }
    Log::Info(LogID::CORE, "Solvane ID: {0}", id);
    Reporter().SetUserId(std::to_string(id));
    Reporter().SetCustomKey("Solvane ID", std::to_string(id));
    // The session ID is added only where analytics exists; the player's ID does not depend on it.
    if (Ombrel::Analytics::Analytics::Exists()) {
        Reporter().SetCustomKey("Session ID", Ombrel::Analytics::Analytics::Instance()->Session().SessionId());
    }
}

// Subscribes only after the reporter is up, so views and triggers from before that moment are not
// in the trail.
Routine CrashReportLogging::Listen() {
    co_await WaitUntil(CrashReportInit::CrashReportingInitialised);
    FlowManager::Instance()->OnViewEnterEvent.Subscribe(this, &CrashReportLogging::OnViewEnter);
    FlowManager::Instance()->OnTrigger.Subscribe(this, &CrashReportLogging::OnTrigger);
    GameContext::Instance()->OnlineServicesManager->RequestManager()->ErrorHandler().OnHTTPError.Subscribe(
        this, &CrashReportLogging::OnHTTPError);

    // Info lines are dropped, which leaves the trail to warnings and worse. Names is indexed by
    // the severity's value, so its order must match the enum: index 1 turns "slow load" into
    // "Warning: slow load". The first entry only fills Info's place.
    m_logListener.emplace([reporter = &Reporter()](Console::Severity severity, std::string_view text) {
        static constexpr std::array Names{"", "Warning", "Error", "Exception"};
        if (severity != Console::Severity::Info) reporter->Log(Format("{0}: {1}", Names[EnumValue(severity)], text));
    });
    Reporter().Log(DescribeDevice());
}

void CrashReportLogging::OnViewEnter(const Handle<UIView>& previous, const Handle<UIView>& entered) {
    // An empty handle is written as "NULL", for instance when there was no previous view.
    const auto nameOf = [](const Handle<UIView>& view) { return view ? view->ViewName() : "NULL"; };
    Reporter().Log("OnViewEnter. Previous: " + nameOf(previous) + ". New: " + nameOf(entered));
}

// A consumed trigger leaves one line in the trail. For an unconsumed one the current view is
// logged first, so that the line is already there when the report is made.
void CrashReportLogging::OnTrigger(const std::string& name, bool consumed) {
    if (consumed) return Reporter().Log("FlowManager Trigger: " + name);
    const auto view = FlowManager::Instance()->CurrentView();
    Reporter().Log("Current view: " + (view ? view->ViewName() : "null"));
    Reporter().ReportNonFatal("Trigger not consumed: " + name);
}

void CrashReportLogging::OnHTTPError(int code) {
    Reporter().ReportNonFatal("HTTP Error: " + std::to_string(code));
}
