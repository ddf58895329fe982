/*
 * Turns uniform names into numbers shared by the whole program, and keeps a block's values in an
 * unsorted list searched by number. The typed getters go through Find and ask the variant for one
 * type, so a value of another type reads the same as a missing one. Set replaces an existing entry
 * in place, which keeps one entry per property; Find relies on that, as it stops at the first
 * match.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <map>
#include <mutex>

ShaderProperty::ShaderProperty(std::string_view name) {
    // Numbers are kept in constants all over the program, so the table is never reset. The bake loads on many threads.
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> ids;
    const std::scoped_lock lock(mutex);
    auto found = ids.find(name);
    if (found == ids.end()) {
        // The size is taken before the insertion, so the first name gets 0 and the next new one 1.
        found = ids.emplace(name, static_cast<int>(ids.size())).first;
    }
    m_id = found->second;
}

Vec4 PropertyBlock::GetVector(ShaderProperty property) const {
    const Vec4* vector = std::get_if<Vec4>(Find(property));
    return vector ? *vector : Vec4(0);
}

Colour PropertyBlock::GetColour(ShaderProperty property) const {
    const Vec4 vector = GetVector(property);
    return {vector.x, vector.y, vector.z, vector.w};
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(ShaderProperty property) const {
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(Find(property));
    return texture ? *texture : nullptr;
}

// The pointer leads into the list itself, so use it before the next Set, Remove or Clear.
const PropertyBlock::Value* PropertyBlock::Find(ShaderProperty property) const {
    const auto found = std::ranges::find(m_values, property, &std::pair<ShaderProperty, Value>::first);
    return found == m_values.end() ? nullptr : &found->second;
}

void PropertyBlock::Set(ShaderProperty property, Value value) {
    const auto found = std::ranges::find(m_values, property, &std::pair<ShaderProperty, Value>::first);
    if (found == m_values.end()) {
        m_values.emplace_back(property, std::move(value));
    } else {
        found->second = std::move(value);
    }
}

std::uint64_t PropertyBlock::TextureVersions() const {
    std::uint64_t sum = 0;
    for (const auto& [property, value] : m_values) {
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value); texture && *texture)
            sum += (*texture)->Version();
    }
    return sum;
}

void PropertyBlock::Remove(ShaderProperty property) {
    std::erase_if(m_values, [&](const auto& entry) { return entry.first == property; });
}
