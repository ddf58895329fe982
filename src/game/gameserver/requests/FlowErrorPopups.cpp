#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/gameserver/requests/IErrorPopups.h"
#include "lib/ui/flow/FlowManager.h"

namespace VOSK::Online {

namespace {

constexpr double SecondsInPlaceOfAPopup = 5;

// The flow drops a trigger that is fired before its first screen or during a transition.
bool CanTrigger() {
    const Handle<FlowManager> flow = FlowManager::Instance();
    return flow && flow->CurrentScreen() && !flow->IsTransitioning();
}

// Anywhere in the stack: a popup that another has covered still needs its input afterwards.
bool IsOpen(const std::string& popup) {
    const Handle<FlowManager> flow = FlowManager::Instance();
    return flow && std::ranges::count(flow->PopupStack(), flow->GetUIPopup(popup)) > 0;
}

class FlowErrorPopups final : public IErrorPopups {
public:
    Task<> Show(std::string popup, ViewParams params, WhenOpen whenOpen, std::string scopeMessage) override {
        co_await WaitUntil([&] { return CanTrigger() && (whenOpen == WhenOpen::ShareIt || !IsOpen(popup)); });
        if (!IsOpen(popup)) FlowManager::Instance()->Trigger(popup, params);
        co_await WaitUntil([&] { return IsOpen(popup) || CanTrigger(); });

        if (!IsOpen(popup)) {
            // Without the player to pace them, retries would follow each other as fast as they fail.
            Log::Error(LogID::ONLINE, "The {0} popup did not open", popup);
            co_await WaitRealSeconds(SecondsInPlaceOfAPopup);
            co_return;
        }
        const EnableInputScope allowInput(true, scopeMessage);
        co_await WaitWhile([&] { return IsOpen(popup); });
    }

    Task<> Open(std::string popup, ViewParams params) override {
        co_await WaitUntil(CanTrigger);
        FlowManager::Instance()->Trigger(popup, params);
    }
};

}  // namespace

std::shared_ptr<IErrorPopups> MakeFlowErrorPopups() {
    return std::make_shared<FlowErrorPopups>();
}

}  // namespace VOSK::Online
