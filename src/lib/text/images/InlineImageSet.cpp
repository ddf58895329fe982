/*
 * Holds the inline images that text can look up by key, in single sets or in a group that searches
 * several. Entries read from data and images added by code both pass through `Add`, which raises
 * the change event. A group raises its own event whenever one of its sets does, so a listener
 * needs to follow only the group.
 */
#include "lib/text/images/InlineImageSet.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

namespace Ombrel::UI {
namespace {

/// By default an image is a little taller than the font size, and hangs below the baseline to sit level with digits.
constexpr float DefaultHeightInEms = 1.1f;
// The offset is minus size times pivot, so an image 10 pixels square starts 0.4 to the right of
// the pen and 1.8 below the baseline.
constexpr Vec2 DefaultPivot{-0.04f, 0.18f};
constexpr float DefaultGapInEms = 0.1f;

InlineImageInfo ReadImage(const DataNode& entry) {
    const DataNode none;
    // An entry that is only a sprite's name has no fields, so an empty node stands in and every
    // read below falls back to its default.
    const DataNode& fields = entry.IsMap() ? entry : none;
    fields.AllowOnly({"image", "matchingGlyphHeight", "pivot", "advanceOffset", "inheritColour"});
    const auto read = [&](std::string_view key, auto value) {
        if (const DataNode* node = fields.Find(key)) Values::Read(value, *node, {});
        return value;
    };

    std::shared_ptr<Sprite> sprite;
    Values::Read(sprite, entry.IsMap() ? entry.Require("image") : entry, {});
    // A sprite 22 high gets 22 / 1.1 = 20, and a gap of 2 after it. In text with glyphs 40 high it
    // is then drawn at twice its size, 44 high. The minimum of 1 matters because `Scale` divides
    // by this number.
    const int glyphHeight =
        std::max(read("matchingGlyphHeight", Maths::RoundToInt(sprite->Size().y / DefaultHeightInEms)), 1);
    return {
        .Key = entry.Key(),
        .Image = sprite,
        .UV = sprite->OuterUv(),
        .Size = sprite->Size(),
        .MatchingGlyphHeight = glyphHeight,
        .AdvanceOffset = read("advanceOffset", Maths::RoundToInt(static_cast<float>(glyphHeight) * DefaultGapInEms)),
        .Pivot = read("pivot", DefaultPivot),
        .InheritColour = read("inheritColour", false),
    };
}

}  // namespace

VELMORA_TYPE(InlineImageSet)
VELMORA_TYPE(InlineImageSetGroup)

void InlineImageSet::Describe(Type<InlineImageSet>& type) {
    type.ShortForm("images", &InlineImageSet::ReadImages);
}

void InlineImageSet::ReadImages(const DataNode& images) {
    for (const DataNode& entry : images.Items()) Add(ReadImage(entry));
}

const InlineImageInfo* InlineImageSet::GetByKey(std::string_view key) const {
    const auto found = std::ranges::find(m_inlineImageList, key, &InlineImageInfo::Key);
    // An empty key finds nothing, even if an image was stored under one.
    return found != m_inlineImageList.end() && !key.empty() ? &*found : nullptr;
}

void InlineImageSet::Add(InlineImageInfo image) {
    // Growing the list can move its elements, which leaves pointers from `GetByKey` dangling. The
    // event comes after the change, so a listener can look its images up again at once.
    m_inlineImageList.push_back(std::move(image));
    OnImageSetChanged.Raise();
}

void InlineImageSetGroup::Describe(Type<InlineImageSetGroup>& type) {
    type.Optional("inlineImageSets", &InlineImageSetGroup::m_inlineImageSets);
}

void InlineImageSetGroup::OnLoaded() {
    // Lookups call each set without a null test, so empty entries have to go first.
    std::erase(m_inlineImageSets, nullptr);
    for (const auto& set : m_inlineImageSets)
        set->OnImageSetChanged.Subscribe(this, &InlineImageSetGroup::OnSubImageSetChanged);
}

const InlineImageInfo* InlineImageSetGroup::GetByKey(std::string_view key) const {
    // With authored sets A and B, and C and D added at run time, the order is D, C, B, A. Within
    // one set the first match wins instead.
    for (const auto* sets : {&m_realtimeInlineImageSets, &m_inlineImageSets}) {
        for (auto set = sets->rbegin(); set != sets->rend(); ++set) {
            if (const InlineImageInfo* image = (*set)->GetByKey(key)) return image;
        }
    }
    return nullptr;
}

void InlineImageSetGroup::AddRealtimeInlineImageSet(const std::shared_ptr<InlineImageSet>& set) {
    m_realtimeInlineImageSets.push_back(set);
    set->OnImageSetChanged.Subscribe(this, &InlineImageSetGroup::OnSubImageSetChanged);
    OnImageSetChanged.Raise();
}

void InlineImageSetGroup::RemoveRealtimeInlineImageSet(const std::shared_ptr<InlineImageSet>& set) {
    std::erase(m_realtimeInlineImageSets, set);
    set->OnImageSetChanged.Unsubscribe(this);
    OnImageSetChanged.Raise();
}

}  // namespace Ombrel::UI
