#include "game/balancing/table/SortKey.h"

#include "game/balancing/table/BalancingDataBaseData.h"

#include <unicode/coll.h>
#include <memory>
#include <stdexcept>

namespace {

const icu::Collator& RootCollator() {
    static const auto collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> created(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            throw std::runtime_error("The collation data is missing");
        }
        return created;
    }();
    return *collator;
}

}  // namespace

SortKey& SortKey::Versions(const BalancingDataBaseData& row) {
    return Collated(row.MinClientVersion).Collated(row.ABVersion);
}

SortKey& SortKey::Ascending(int value) {
    // With the sign bit flipped, the bytes compare as the numbers do.
    const uint32_t bits = static_cast<uint32_t>(value) ^ 0x8000'0000u;
    for (int shift = 24; shift >= 0; shift -= 8) {
        m_bytes += static_cast<char>(bits >> shift);
    }
    return *this;
}

SortKey& SortKey::Descending(int value) {
    return Ascending(~value);
}

SortKey& SortKey::Ordinal(std::string_view text) {
    m_bytes += text;
    m_bytes += '\0';
    return *this;
}

SortKey& SortKey::Collated(std::string_view text) {
    const auto wide = icu::UnicodeString::fromUTF8(text);
    const size_t start = m_bytes.size();
    const auto writeKey = [&](size_t room) {
        m_bytes.resize(start + room);
        auto* const key = reinterpret_cast<uint8_t*>(m_bytes.data() + start);
        return static_cast<size_t>(RootCollator().getSortKey(wide, key, static_cast<int32_t>(room)));
    };
    // The key ends in its only zero byte, so a shorter text comes before a longer one whatever follows.
    const size_t usualRoom = text.size() * 2 + 16;
    const size_t length = writeKey(usualRoom);
    if (length > usualRoom) {
        writeKey(length);
    }
    m_bytes.resize(start + length);
    return *this;
}

SortKey& SortKey::CollatedDescending(std::string_view text) {
    const size_t start = m_bytes.size();
    Collated(text);
    for (size_t i = start; i < m_bytes.size(); ++i) {
        m_bytes[i] = static_cast<char>(~m_bytes[i]);
    }
    return *this;
}
