#include "lib/backend/core/tasks/ServerTaskMachine.h"

#include "engine/async/Task.h"

namespace Ombrel::Solvane::Tasks {

namespace {

Task<> RunTaskMachine(std::shared_ptr<ServerTaskMachine> machine) {
    while (machine->TaskResult == ServerTaskMachine::Result::Undetermined) {
        co_await NextFrame();
        machine->Update();
    }
}

}  // namespace

void ServerTaskMachine::AddServerTasks(const std::vector<Step>& tasks) {
    m_allTasks.insert(m_allTasks.end(), tasks.begin(), tasks.end());
}

void ServerTaskMachine::AddLinearSuccessServerTasks(const std::vector<Step>& tasks) {
    AddServerTasks(tasks);
    for (std::size_t index = 1; index < tasks.size(); ++index) tasks[index - 1]->OnSuccess = tasks[index].get();
}

void ServerTaskMachine::LinkServerTask(const Step& source, const Step& success, const Step& failure) {
    source->OnSuccess = success.get();
    source->OnFailure = failure.get();
}

void ServerTaskMachine::Begin(std::function<void(ServerTaskMachine&)> onFinished, MetaData machineMetaData,
                              bool systemRun) {
    m_onFinished = std::move(onFinished);
    TaskResult = Result::Undetermined;
    MachineMetaData = std::move(machineMetaData);
    m_currentTask = m_allTasks.at(0).get();
    m_currentTask->Start(*this);
    if (systemRun) RunTaskMachine(shared_from_this());
}

void ServerTaskMachine::Update() {
    using State = ServerTask::State;
    if (!m_currentTask) return;
    if (m_currentTask->CurrentState == State::Active) m_currentTask->Update(*this);

    const bool succeeded = m_currentTask->CurrentState == State::Success;
    if (!succeeded && m_currentTask->CurrentState != State::Failure) return;
    ServerTask* next = succeeded ? m_currentTask->OnSuccess : m_currentTask->OnFailure;
    if (!next) TaskResult = succeeded ? Result::Success : Result::Failure;
    std::exchange(m_currentTask, next)->Finish(*this);

    if (next) {
        next->Start(*this);
    } else if (m_onFinished) {
        m_onFinished(*this);
    }
}

}  // namespace Ombrel::Solvane::Tasks
