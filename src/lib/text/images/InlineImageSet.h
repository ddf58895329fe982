#pragma once

#include <vector>

#include "lib/text/images/AInlineImageSet.h"

namespace Ombrel::UI {

/// A plain list of inline images. Each is authored under its key, as a sprite's name or as a map of `image` and any of
/// `matchingGlyphHeight`, `pivot`, `advanceOffset` and `inheritColour`. The short form is as tall as a line's letters.
class InlineImageSet : public AInlineImageSet {
public:
    static void Describe(Type<InlineImageSet>& type);

    const InlineImageInfo* GetByKey(std::string_view key) const override;
    /// Of two images with one key, the first is the one shown.
    void Add(InlineImageInfo image);

private:
    void ReadImages(const DataNode& images);

    std::vector<InlineImageInfo> m_inlineImageList;
};

/// Several sets as one. A set added while the game runs wins over the authored ones, and a later set over an earlier.
class InlineImageSetGroup : public AInlineImageSet {
public:
    static void Describe(Type<InlineImageSetGroup>& type);

    const InlineImageInfo* GetByKey(std::string_view key) const override;
    void AddRealtimeInlineImageSet(const std::shared_ptr<InlineImageSet>& set);
    void RemoveRealtimeInlineImageSet(const std::shared_ptr<InlineImageSet>& set);

    void OnLoaded() override;

private:
    void OnSubImageSetChanged() { OnImageSetChanged.Raise(); }

    std::vector<std::shared_ptr<InlineImageSet>> m_inlineImageSets;
    std::vector<std::shared_ptr<InlineImageSet>> m_realtimeInlineImageSets;
};

}  // namespace Ombrel::UI
