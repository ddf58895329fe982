#pragma once

#include "lib/core/threading/ConcurrentRingBuffer.h"

namespace Ombrel::Core::Threading {

/// Empty vectors that keep their capacity, for any number of threads. It never waits: it makes a list when it has none,
/// and drops one that it has no room for.
template <class T>
class ConcurrentListPool {
public:
    explicit ConcurrentListPool(std::size_t capacity) : m_pool(capacity) {}

    std::vector<T> Get() { return m_pool.TryDequeue().value_or(std::vector<T>()); }

    void Release(std::vector<T> list) {
        list.clear();
        m_pool.TryEnqueue(std::move(list));
    }

private:
    ConcurrentRingBuffer<std::vector<T>> m_pool;
};

}  // namespace Ombrel::Core::Threading
