#pragma once

#include <span>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace Ombrel::Core {

/// Starts services side by side, each as soon as what it depends on has finished. A step's task tells whether it
/// succeeded. The runner serves one run, and the services must outlive it.
///
///     initialiser.AddSingleton(accounts);                   // accounts.Initialise()
///     initialiser.AddSingleton<Accounts>(inbox, {"login"}); // inbox.Initialise(accounts), after the callback
///     initialiser.AddCallback<Accounts>("login", LogIn);    // LogIn(accounts)
class SingletonDependencyInitialiser : public std::enable_shared_from_this<SingletonDependencyInitialiser> {
public:
    using CallbackIds = std::vector<std::string>;
    using ProgressChangedDelegate =
        std::function<void(float progress, std::span<const std::string> activeInitialisers)>;

    /// A second service of one class, or a second callback of one id, throws.
    template <class... Dependencies, class Service>
    void AddSingleton(Service& singleton, CallbackIds dependentOnCallbacks = {}) {
        Add({.name = NameOf(typeid(Service)),
             .service = &singleton,
             .services = {NameOf(typeid(Dependencies))...},
             .callbacks = std::move(dependentOnCallbacks),
             .initialise = [&] { return singleton.Initialise(this->Get<Dependencies>()...); }});
    }

    template <class... Dependencies>
    void AddCallback(std::string callbackID, auto callback, CallbackIds dependentOnCallbacks = {}) {
        Add({.name = std::move(callbackID),
             .services = {NameOf(typeid(Dependencies))...},
             .callbacks = std::move(dependentOnCallbacks),
             .initialise = [&, callback] { return callback(this->Get<Dependencies>()...); }});
    }

    /// False once a step fails, or when steps wait for each other. Throws for a dependency that was never added.
    Task<bool> Run(ProgressChangedDelegate onProgressChanged = {});

private:
    enum class InitState { Uninitialised, Initialising, Initialised };

    struct State {
        std::string name;
        /// Null for a callback.
        void* service = nullptr;
        std::vector<std::string> services;
        CallbackIds callbacks;
        std::function<Task<bool>()> initialise;
        std::vector<const State*> dependencies;
        InitState state = InitState::Uninitialised;
        Task<bool> task;
    };

    template <class Service>
    Service& Get() {
        return *static_cast<Service*>(Find(NameOf(typeid(Service)), true)->service);
    }

    static std::string NameOf(const std::type_info& type) { return TypeInfo::Of(type).FullName(); }
    const State* Find(std::string_view name, bool isService) const;
    void Add(State state);
    void Link(State& state) const;
    bool LaunchReady();
    /// False when one has failed.
    bool CollectFinished();
    std::vector<std::string> NamesIn(InitState state) const;

    std::vector<State> m_allInitialiserStates;
};

/// A component that runs the services that its subclass registers.
class SingletonDependencyManager : public Component {
public:
    Task<bool> Run(SingletonDependencyInitialiser::ProgressChangedDelegate onProgressChanged = {});

protected:
    virtual void OnSetupInitialiser(SingletonDependencyInitialiser& initialiser) = 0;
};

}  // namespace Ombrel::Core
