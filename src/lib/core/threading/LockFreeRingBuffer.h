#pragma once

#include <atomic>
#include <bit>
#include <optional>
#include <vector>

#include "lib/core/threading/SpinWait.h"

namespace Ombrel::Core::Threading {

/// A bounded queue between exactly one producer thread and one consumer thread, cheaper than a `ConcurrentRingBuffer`.
template <class T>
class LockFreeRingBuffer {
public:
    /// The capacity is raised to a power of two.
    explicit LockFreeRingBuffer(std::size_t capacity) : m_buffer(std::bit_ceil(capacity)) {}

    /// `item` is moved from only when it is taken.
    bool TryEnqueue(T&& item) {
        const auto position = m_producerCursor.load(std::memory_order_relaxed);
        if (position - m_consumerCursor.load(std::memory_order_acquire) == m_buffer.size()) return false;
        SlotAt(position) = std::move(item);
        m_producerCursor.store(position + 1, std::memory_order_release);
        return true;
    }

    std::optional<T> TryDequeue() {
        const auto position = m_consumerCursor.load(std::memory_order_relaxed);
        if (position == m_producerCursor.load(std::memory_order_acquire)) return std::nullopt;
        auto item = std::exchange(SlotAt(position), std::nullopt);
        m_consumerCursor.store(position + 1, std::memory_order_release);
        return item;
    }

    /// The producer's, spinning while the ring is full.
    void Enqueue(T item) {
        while (!TryEnqueue(std::move(item))) SpinWait();
    }

    /// The consumer's, spinning while the ring is empty.
    T Dequeue() {
        while (true) {
            if (auto item = TryDequeue()) return std::move(*item);
            SpinWait();
        }
    }

    /// For the consumer.
    void Clear() {
        while (TryDequeue()) continue;
    }

private:
    static constexpr std::size_t CacheLineSize = 64;

    std::optional<T>& SlotAt(std::size_t position) { return m_buffer[position & (m_buffer.size() - 1)]; }

    std::vector<std::optional<T>> m_buffer;
    alignas(CacheLineSize) std::atomic<std::size_t> m_producerCursor = 0;
    alignas(CacheLineSize) std::atomic<std::size_t> m_consumerCursor = 0;
};

}  // namespace Ombrel::Core::Threading
