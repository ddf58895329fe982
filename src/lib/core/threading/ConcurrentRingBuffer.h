#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/core/threading/SpinWait.h"

namespace Ombrel::Core::Threading {

/// A bounded queue for any number of producers and consumers, which neither locks nor allocates once it is made.
/// While threads race for one position, a `Try` may miss although there is room, or an item.
template <class T>
class ConcurrentRingBuffer {
public:
    /// The capacity is raised to a power of two.
    explicit ConcurrentRingBuffer(std::size_t capacity) : m_buffer(std::bit_ceil(capacity)) {
        for (std::size_t i = 0; i < m_buffer.size(); ++i) m_buffer[i].tail = static_cast<int64_t>(i);
    }

    /// `item` is moved from only when it is taken.
    bool TryEnqueue(T&& item) {
        const auto position = Claim(m_tail, &Node::tail);
        if (!position) return false;
        auto& node = NodeAt(*position);
        node.data = std::move(item);
        node.head.store(*position, std::memory_order_release);
        return true;
    }

    std::optional<T> TryDequeue() {
        const auto position = Claim(m_head, &Node::head);
        if (!position) return std::nullopt;
        auto& node = NodeAt(*position);
        auto item = std::exchange(node.data, std::nullopt);
        node.tail.store(*position + std::ssize(m_buffer), std::memory_order_release);
        return item;
    }

    /// These two spin until they succeed.
    void Enqueue(T item) {
        while (!TryEnqueue(std::move(item))) SpinWait();
    }

    T Dequeue() {
        while (true) {
            if (auto item = TryDequeue()) return std::move(*item);
            SpinWait();
        }
    }

private:
    static constexpr std::size_t CacheLineSize = 64;
    using Position = std::atomic<int64_t>;

    struct Node {
        std::optional<T> data;
        /// The positions at which this slot may next be emptied, and filled.
        alignas(CacheLineSize) Position head = -1;
        alignas(CacheLineSize) Position tail = 0;
    };

    Node& NodeAt(int64_t position) { return m_buffer[position & (m_buffer.size() - 1)]; }

    std::optional<int64_t> Claim(Position& cursor, Position Node::* turn) {
        auto position = cursor.load(std::memory_order_relaxed);
        do {
            if ((NodeAt(position).*turn).load(std::memory_order_acquire) != position) return std::nullopt;
        } while (!cursor.compare_exchange_weak(position, position + 1, std::memory_order_relaxed));
        return position;
    }

    std::vector<Node> m_buffer;
    alignas(CacheLineSize) Position m_head = 0;
    alignas(CacheLineSize) Position m_tail = 0;
};

}  // namespace Ombrel::Core::Threading
