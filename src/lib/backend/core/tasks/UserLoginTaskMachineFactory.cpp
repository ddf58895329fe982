#include "lib/backend/core/tasks/UserLoginTaskMachineFactory.h"

#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/Error.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/identity/AuthServiceManager.h"
#include "lib/backend/core/identity/UserService.h"

namespace Ombrel::Solvane::Tasks::UserLoginTaskMachineFactory {

using Services::UserService;
using Machine = std::shared_ptr<ServerTaskMachine>;
using Step = ServerTaskMachine::Step;

namespace {

// A step whose work is a task that says whether it succeeded. An exception is a failure like any other.
class AwaitingTask final : public ServerTask {
public:
    using Work = std::function<Task<bool>(Machine)>;

    explicit AwaitingTask(Work work) : m_work(std::move(work)) {}

    void Start(ServerTaskMachine& machine) override {
        ServerTask::Start(machine);
        m_running = m_work(machine.shared_from_this());
    }

    void Update(ServerTaskMachine&) override {
        if (!m_running.IsComplete()) return;
        try {
            CurrentState = m_running.Result() ? State::Success : State::Failure;
        } catch (const std::exception& error) {
            Log::Warning(LogID::SOLVANE, "A login step failed: {0}", error.what());
            CurrentState = State::Failure;
        }
    }

private:
    Work m_work;
    Task<bool> m_running;
};

Handle<UserService> Users() {
    return CoreObjectManager::GetService<UserService>();
}

bool Adopt(ServerTaskMachine& machine, const UserService::UserOpCompleted& result) {
    machine.RelevantResponseStatus = result.ResponseStatus;
    if (result.User) machine.MachineMetaData.user = result.User;
    return result.Success;
}

Task<bool> GetUserForAutoLogin(Machine machine) {
    ServerTaskMachine::MetaData& shared = machine->MachineMetaData;
    // The status is this step's own: none when it makes no call.
    machine->RelevantResponseStatus.reset();
    if (!shared.user && !Adopt(*machine, co_await Users()->CreateAnonymousUser())) co_return false;
    if (const UserAuthService* login = shared.user->PrimaryAuthService()) {
        shared.service = login->Type;
        shared.token = login->Token;
    }
    co_return true;
}

Task<bool> Authenticate(Machine machine) {
    ServerTaskMachine::MetaData& shared = machine->MachineMetaData;
    if (shared.service.empty() && shared.user && shared.user->PrimaryAuthService()) {
        shared.service = shared.user->PrimaryAuthService()->Type;
    }
    const auto provider = AppIntegration::AuthServiceManager::Instance()->GetAuthService(shared.service);
    if (!provider) co_return false;
    const std::string token = co_await provider->AuthenticateUser(true);
    if (token.empty()) co_return false;

    // The anonymous provider has no token of its own to give.
    const bool usesStoredToken = shared.service == AuthType::Anonymous && shared.user && shared.user->IsAnonymous();
    shared.token = usesStoredToken ? shared.user->PrimaryAuthService()->Token : token;
    co_return true;
}

using LoginAction = Task<UserService::UserOpCompleted> (UserService::*)(std::string, std::string);

Task<bool> DoLoginAction(Machine machine, LoginAction action) {
    const ServerTaskMachine::MetaData& shared = machine->MachineMetaData;
    machine->RelevantResponseStatus.reset();
    if (shared.token.empty() || shared.service.empty()) co_return false;
    co_return Adopt(*machine, co_await std::invoke(action, *Users(), shared.service, shared.token));
}

Task<bool> IsAnonymousUserLoggedIn(Machine) {
    co_return Users()->IsCurrentUserAuthenticated() && Users()->CurrentUser()->IsAnonymous();
}

Task<bool> WasTokenRejected(Machine machine) {
    const auto& status = machine->RelevantResponseStatus;
    co_return status && (status->Is(Error::InvalidFacebookToken) || status->Is(Error::InvalidGoogleToken));
}

Step StepOf(AwaitingTask::Work work) {
    return std::make_shared<AwaitingTask>(std::move(work));
}

Step Calling(LoginAction action) {
    return StepOf([action](Machine machine) { return DoLoginAction(std::move(machine), action); });
}

Machine InSequence(const std::vector<Step>& steps) {
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks(steps);
    return machine;
}

// Adds the steps to take, in sequence, when `step` fails.
void WhenItFails(const Machine& machine, const Step& step, const std::vector<Step>& steps) {
    machine->AddLinearSuccessServerTasks(steps);
    step->OnFailure = steps.front().get();
}

}  // namespace

Machine CreateAutoLogin() {
    const Step login = Calling(&UserService::Login);
    const Machine machine = InSequence({StepOf(GetUserForAutoLogin), login});
    WhenItFails(machine, login, {StepOf(WasTokenRejected), StepOf(Authenticate), Calling(&UserService::Login)});
    return machine;
}

Machine CreateAutoLoginNoReAuth() {
    return InSequence({StepOf(GetUserForAutoLogin), Calling(&UserService::Login)});
}

Machine CreateUpgrade() {
    return InSequence({StepOf(IsAnonymousUserLoggedIn), StepOf(Authenticate), Calling(&UserService::UpgradeUser)});
}

Machine CreateAttach() {
    return InSequence({StepOf(Authenticate), Calling(&UserService::AttachService)});
}

Machine CreateSimpleLogin() {
    return InSequence({StepOf(Authenticate), Calling(&UserService::Login)});
}

Machine CreateSignInWith() {
    const Step login = Calling(&UserService::Login);
    const Step isAnonymous = StepOf(IsAnonymousUserLoggedIn);
    const Machine machine = InSequence({StepOf(Authenticate), login});
    WhenItFails(machine, login, {isAnonymous, Calling(&UserService::UpgradeUser)});
    WhenItFails(machine, isAnonymous, {Calling(&UserService::CreateAuthenticatedUser), Calling(&UserService::Login)});
    return machine;
}

}  // namespace Ombrel::Solvane::Tasks::UserLoginTaskMachineFactory
