/*
 * Plays the parts of the notification permission prompt and the push service, keeping the answer
 * and the token in files of the data folder. A permission request either answers at once from what
 * is stored or opens a dialog whose press or dismissal ends in Answered. Push messages are
 * delivered only after Register has succeeded.
 */
#include "device/desktop/DesktopPush.h"

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

Files::Path PermissionFile() {
    return Files::DataFolder() / "notification-permission";
}

Files::Path TokenFile() {
    return Files::DataFolder() / "push-token";
}

}  // namespace

INotificationPermission& INotificationPermission::Current() {
    return DesktopNotificationPermission::Instance();
}

DesktopNotificationPermission& DesktopNotificationPermission::Instance() {
    static Resettable<DesktopNotificationPermission> instance;
    return *instance;
}

bool DesktopNotificationPermission::IsGranted() const {
    // Below level 33 permission counts as granted whatever the file says.
    return m_platformLevel < 33 || Files::Read(PermissionFile()).value_or("") == "granted";
}

void DesktopNotificationPermission::Request(std::function<void(Answer)> answered) {
    const auto known = Files::Read(PermissionFile()).value_or("");
    if (IsGranted()) return answered(Answer::Granted);
    // Only "never" stops the question; after a stored "denied" the dialog opens again.
    if (known == "never") return answered(Answer::DeniedAndDontAskAgain);
    // One callback can wait at a time, so a request still open is answered as denied before the
    // new one takes its place.
    if (m_answered) m_answered(Answer::Denied);
    m_answered = std::move(answered);
    SetFace({"Allow Velmora to send you notifications?", "", {"Allow", "Don't allow", "Don't allow, don't ask again"}});
    Open();
}

void DesktopNotificationPermission::Press(int button) {
    static constexpr Answer answers[] = {Answer::Granted, Answer::Denied, Answer::DeniedAndDontAskAgain};
    // The answers follow the order of the buttons in Request; a number outside 0 to 2 counts as
    // Denied.
    Answered(answers[button >= 0 && button < 3 ? button : 1]);
}

void DesktopNotificationPermission::Dismiss() {
    Answered(Answer::Denied);
}

void DesktopNotificationPermission::Answered(Answer answer) {
    Close();
    Files::Write(PermissionFile(), answer == Answer::Granted                 ? "granted"
                                   : answer == Answer::DeniedAndDontAskAgain ? "never"
                                                                             : "denied");
    // The callback is taken out before it runs, with the dialog closed and the answer stored, so
    // it can read the new permission or make another request.
    if (auto answered = std::exchange(m_answered, {})) answered(answer);
}

IPushService& IPushService::Current() {
    return DesktopPushService::Instance();
}

DesktopPushService& DesktopPushService::Instance() {
    static Resettable<DesktopPushService> instance;
    return *instance;
}

void DesktopPushService::Register() {
    if (!m_available) return;
    m_registered = true;
    // A device keeps its token from one run to the next.
    auto token = Files::Read(TokenFile()).value_or("");
    if (token.empty()) {
        static constexpr char digits[] = "0123456789abcdef";
        token = "desktop-";
        for (int i = 0; i < 32; ++i) token += digits[Random::Shared().Range(0, 16)];
        Files::Write(TokenFile(), token);
    }
    // Raised on each successful Register, also when the token was already stored.
    OnToken.Raise(token);
}

bool DesktopPushService::Deliver(const Message& message) {
    if (!m_registered) return false;
    OnMessage.Raise(message);
    return true;
}

}  // namespace Device
