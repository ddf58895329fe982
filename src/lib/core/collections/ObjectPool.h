#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <vector>

#include "engine/base/Statics.h"

namespace Ombrel::Core {

/// Lends out objects that are costly to make, the most recently returned first. Ownership travels with the loan, so an
/// element cannot be returned twice. Main thread only.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_actionOnGet(std::move(actionOnGet)), m_actionOnRelease(std::move(actionOnRelease)) {}

    std::unique_ptr<T> Get() {
        if (m_stack.empty()) {
            m_stack.push_back(std::make_unique<T>());
            ++m_countAll;
        }
        auto element = std::move(m_stack.back());
        m_stack.pop_back();
        if (m_actionOnGet) m_actionOnGet(*element);
        return element;
    }

    void Release(std::unique_ptr<T> element) {
        if (!element) return;
        if (m_actionOnRelease) m_actionOnRelease(*element);
        m_stack.push_back(std::move(element));
    }

    int CountAll() const { return m_countAll; }
    int CountInactive() const { return static_cast<int>(m_stack.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

private:
    std::vector<std::unique_ptr<T>> m_stack;
    Action m_actionOnGet;
    Action m_actionOnRelease;
    int m_countAll = 0;
};

/// Empty vectors that keep the capacity they once grew to, for code that runs every frame.
template <class T>
class ListPool {
public:
    static std::unique_ptr<std::vector<T>> Get() { return s_pool->Get(); }

    static void Release(std::unique_ptr<std::vector<T>> list) {
        if (list) list->clear();
        s_pool->Release(std::move(list));
    }

private:
    static inline Resettable<ObjectPool<std::vector<T>>> s_pool;
};

/// Empty stacks that keep the room they once grew to, as `ListPool` keeps lists.
template <class T>
class StackPool {
public:
    using Stack = std::stack<T, std::vector<T>>;

    static std::unique_ptr<Stack> Get() { return s_pool->Get(); }

    static void Release(std::unique_ptr<Stack> stack) {
        if (stack) {
            while (!stack->empty()) stack->pop();
        }
        s_pool->Release(std::move(stack));
    }

private:
    static inline Resettable<ObjectPool<Stack>> s_pool;
};

/// Borrows a list from `ListPool` when it is first asked for, until the end of the scope.
template <class T>
class ListPoolScope {
public:
    ~ListPoolScope() { ListPool<T>::Release(std::move(m_list)); }

    std::vector<T>& List() {
        if (!m_list) m_list = ListPool<T>::Get();
        return *m_list;
    }

private:
    std::unique_ptr<std::vector<T>> m_list;
};

}  // namespace Ombrel::Core
