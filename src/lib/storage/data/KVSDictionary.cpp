#include "lib/storage/data/KVSDictionary.h"

#include <algorithm>

namespace Ombrel::Core::KVS::Data {
namespace {

bool HoldsContainer(const KVSValue& value) {
    return std::holds_alternative<std::shared_ptr<KVSDictionary>>(value) ||
           std::holds_alternative<std::shared_ptr<KVSList>>(value);
}

}  // namespace

/// The memory first, so that it outlives the entries in it.
struct KVSDictionary::Storage {
    std::pmr::unsynchronized_pool_resource memory;
    Map values{&memory};
    /// Every entry in key order, unless `orderKnown` is false.
    std::vector<const Entry*> order;
    bool orderKnown = true;
    /// Entries put into or taken out of the middle of `order` since it was last made whole.
    std::size_t orderEdits = 0;
    /// The entries that hold a dictionary or a list, in no order: all that a walk for changes or layout must visit.
    std::vector<const Entry*> containers;

    /// Each edit in the middle of the order moves the entries after it, which costs about as much as a walk down the
    /// tree to make the order again once this many have been made.
    static constexpr std::size_t MostOrderEdits = 32;

    /// A copy laid out in key order.
    static std::unique_ptr<Storage> CopyOf(const Map& values) {
        auto storage = std::make_unique<Storage>();
        storage->order.reserve(values.size());
        for (const auto& [key, value] : values) {
            const Entry& entry = *storage->values.emplace_hint(storage->values.end(), key, value);
            storage->order.push_back(&entry);
            if (HoldsContainer(value)) storage->containers.push_back(&entry);
        }
        return storage;
    }

    auto PlaceInOrder(Key key) {
        return std::ranges::lower_bound(order, key, std::less<>(),
                                        [](const Entry* entry) -> Key { return entry->first; });
    }

    /// Whether an edit in the middle of the order is still worth making, forgetting the order if not.
    bool KeepOrderThroughEdit() {
        if (!orderKnown) return false;
        if (++orderEdits <= MostOrderEdits) return true;
        orderKnown = false;
        order.clear();
        return false;
    }

    void Added(Map::iterator entry) {
        if (HoldsContainer(entry->second)) containers.push_back(&*entry);
        if (!orderKnown) return;
        if (std::next(entry) == values.end()) {
            order.push_back(&*entry);
        } else if (KeepOrderThroughEdit()) {
            order.insert(PlaceInOrder(entry->first), &*entry);
        }
    }

    void Removing(Map::iterator entry) {
        if (HoldsContainer(entry->second)) std::erase(containers, &*entry);
        if (KeepOrderThroughEdit()) order.erase(PlaceInOrder(entry->first));
    }

    void MakeOrder() {
        order.clear();
        order.reserve(values.size());
        for (const Entry& entry : values) order.push_back(&entry);
        orderKnown = true;
        orderEdits = 0;
    }
};

KVSDictionary::KVSDictionary() : m_storage(std::make_unique<Storage>()) {}

KVSDictionary::KVSDictionary(const Map& values) : m_storage(Storage::CopyOf(values)) {}

KVSDictionary::KVSDictionary(const KVSDictionary& other)
    : m_storage(Storage::CopyOf(other.Values())), m_hasModifications(other.m_hasModifications) {}

// What was moved from is left empty.
KVSDictionary::KVSDictionary(KVSDictionary&& other)
    : m_storage(std::exchange(other.m_storage, std::make_unique<Storage>())),
      m_hasModifications(other.m_hasModifications),
      m_addedOutOfOrder(other.m_addedOutOfOrder) {}

KVSDictionary& KVSDictionary::operator=(KVSDictionary other) noexcept {
    std::swap(m_storage, other.m_storage);
    m_hasModifications = other.m_hasModifications;
    m_addedOutOfOrder = other.m_addedOutOfOrder;
    return *this;
}

KVSDictionary::~KVSDictionary() = default;

const KVSDictionary::Map& KVSDictionary::Values() const {
    return m_storage->values;
}

template <class T>
std::shared_ptr<T> KVSDictionary::GetObject(Key key, bool createIfDoesntExist) {
    if (const auto* value = Find(key)) return As<std::shared_ptr<T>>(*value);
    return createIfDoesntExist ? SetObject(key, std::make_shared<T>()) : nullptr;
}

template <class T>
std::shared_ptr<T> KVSDictionary::SetObject(Key key, std::shared_ptr<T> container) {
    RemoveKey(key);
    if (container) SetValue(key, container);
    return container;
}

std::string KVSDictionary::GetString(Key key, std::string_view defaultValue) const {
    return GetValue(key, KVSText(defaultValue)).value_or("");
}

void KVSDictionary::SetValue(Key key, KVSValue value) {
    auto& values = m_storage->values;
    const auto entry = values.lower_bound(key);
    if (entry != values.end() && entry->first == key) {
        m_hasModifications |= Update(entry->second, std::move(value));
        return;
    }
    m_storage->Added(values.emplace_hint(entry, key, NewEntry(std::move(value))));
    m_hasModifications = true;
    // Each time a quarter more have come out of order, so that it costs each insertion a constant share.
    constexpr std::size_t FewestToLayOut = 1024;
    if (entry != values.end() && ++m_addedOutOfOrder > std::max(FewestToLayOut, values.size() / 4)) {
        LayOutInKeyOrder();
    }
}

bool KVSDictionary::TryAdd(Key key, KVSValue value) {
    auto& values = m_storage->values;
    if (values.empty() || values.rbegin()->first < key) {
        m_storage->Added(values.emplace_hint(values.end(), key, std::move(value)));
        return true;
    }
    const auto entry = values.lower_bound(key);
    if (entry->first == key) return false;
    m_storage->Added(values.emplace_hint(entry, key, std::move(value)));
    ++m_addedOutOfOrder;
    return true;
}

void KVSDictionary::LayOut() {
    // A walk costs as much as laying out, so a share that would slow it is worth the copy.
    constexpr std::size_t ShareThatSlowsAWalk = 32;
    if (m_addedOutOfOrder > 0 && m_addedOutOfOrder >= Values().size() / ShareThatSlowsAWalk) LayOutInKeyOrder();
    for (const Entry* entry : m_storage->containers) {
        if (const auto* dictionary = std::get_if<std::shared_ptr<KVSDictionary>>(&entry->second)) {
            (*dictionary)->LayOut();
        }
        if (const auto* list = std::get_if<std::shared_ptr<KVSList>>(&entry->second)) {
            for (const auto& item : (*list)->Values()) {
                if (const auto* inner = std::get_if<std::shared_ptr<KVSDictionary>>(&item)) (*inner)->LayOut();
            }
        }
    }
}

std::span<const KVSDictionary::Entry* const> KVSDictionary::InKeyOrder() const {
    if (!m_storage->orderKnown) m_storage->MakeOrder();
    return m_storage->order;
}

void KVSDictionary::LayOutInKeyOrder() {
    m_storage = Storage::CopyOf(Values());
    m_addedOutOfOrder = 0;
}

std::shared_ptr<KVSDictionary> KVSDictionary::GetDictionary(Key key, bool createIfDoesntExist) {
    return GetObject<KVSDictionary>(key, createIfDoesntExist);
}

std::shared_ptr<KVSList> KVSDictionary::GetList(Key key, bool createIfDoesntExist) {
    return GetObject<KVSList>(key, createIfDoesntExist);
}

std::shared_ptr<KVSDictionary> KVSDictionary::SetDictionary(Key key, std::shared_ptr<KVSDictionary> dictionary) {
    return SetObject(key, std::move(dictionary));
}

std::shared_ptr<KVSList> KVSDictionary::SetList(Key key, std::shared_ptr<KVSList> list) {
    return SetObject(key, std::move(list));
}

const KVSValue* KVSDictionary::Find(Key key) const {
    const auto entry = Values().find(key);
    return entry == Values().end() ? nullptr : &entry->second;
}

void KVSDictionary::RemoveKey(Key key) {
    auto& values = m_storage->values;
    if (const auto entry = values.find(key); entry != values.end()) {
        m_storage->Removing(entry);
        values.erase(entry);
        m_hasModifications = true;
    }
}

void KVSDictionary::Clear() {
    m_hasModifications |= !Values().empty();
    m_storage = std::make_unique<Storage>();
    m_addedOutOfOrder = 0;
}

std::vector<std::string> KVSDictionary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : Values()) keys.emplace_back(entry.first);
    return keys;
}

bool KVSDictionary::IsModified() const {
    return m_hasModifications || std::ranges::any_of(m_storage->containers, [](const Entry* entry) {
               return HasModifications(entry->second);
           });
}

void KVSDictionary::SetModified(bool modified) {
    m_hasModifications = modified;
    for (const Entry* entry : m_storage->containers) SetModifications(entry->second, modified);
}

}  // namespace Ombrel::Core::KVS::Data
