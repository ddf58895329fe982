#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/backend/core/identity/User.h"
#include "lib/backend/core/requests/ResponseStatus.h"

namespace Ombrel::Solvane::Tasks {

class ServerTaskMachine;

/// One step of a machine, which owns it. It ends by setting its state, at once or in a later frame.
class ServerTask : public std::enable_shared_from_this<ServerTask> {
public:
    enum class State { Inactive, Active, Success, Failure };

    virtual ~ServerTask() = default;

    virtual void Start(ServerTaskMachine&) { CurrentState = State::Active; }
    virtual void Update(ServerTaskMachine&) {}
    virtual void Finish(ServerTaskMachine&) { CurrentState = State::Inactive; }

    State CurrentState = State::Inactive;
    /// The next step for each outcome. Null ends the machine.
    ServerTask* OnSuccess = nullptr;
    ServerTask* OnFailure = nullptr;
};

/// A flow of steps joined by success and failure links. Hold it in a `shared_ptr`.
class ServerTaskMachine : public std::enable_shared_from_this<ServerTaskMachine> {
public:
    enum class Result { Success, Failure, Undetermined };
    using Step = std::shared_ptr<ServerTask>;

    /// What the steps pass to each other.
    struct MetaData {
        std::shared_ptr<User> user;
        /// A provider's name, and its token.
        std::string service;
        std::string token;
    };

    /// The first step added is where the machine starts.
    void AddServerTask(Step task) { m_allTasks.push_back(std::move(task)); }
    void AddServerTasks(const std::vector<Step>& tasks);
    /// Also makes each step lead to the next when it succeeds.
    void AddLinearSuccessServerTasks(const std::vector<Step>& tasks);
    static void LinkServerTask(const Step& source, const Step& success, const Step& failure);

    /// With `systemRun` the machine is kept and updated every frame until it ends; without, its owner calls `Update`.
    void Begin(std::function<void(ServerTaskMachine&)> onFinished, MetaData machineMetaData, bool systemRun = true);
    /// Moves on by one step at most.
    void Update();

    /// Once it has ended, whether its last step succeeded.
    Result TaskResult = Result::Undetermined;
    MetaData MachineMetaData;
    /// Of the last call to the back end.
    std::optional<RequestManager::ResponseStatus> RelevantResponseStatus;

private:
    std::vector<Step> m_allTasks;
    ServerTask* m_currentTask = nullptr;
    std::function<void(ServerTaskMachine&)> m_onFinished;
};

}  // namespace Ombrel::Solvane::Tasks
