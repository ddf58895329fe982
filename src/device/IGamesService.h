#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Device {

/// The platform's games service, which knows who is playing.
class IGamesService {
public:
    using Answer = std::function<void(bool success, const std::string& message)>;

    static IGamesService& Current();
    /// Stands another service in for the desktop's.
    static void Replace(std::unique_ptr<IGamesService> service);
    virtual ~IGamesService() = default;

    /// Unless it is silent, the platform may show its own sign-in. Answers come on the main thread, or not at all.
    virtual void SignIn(bool silent, Answer answer) = 0;
    virtual void AuthenticateLocalUser(Answer answer) = 0;
    /// The signed-in player's id with the service; empty while nobody is signed in.
    virtual std::string PlayerId() const { return {}; }
};

}  // namespace Device
