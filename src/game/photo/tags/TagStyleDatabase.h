#pragma once

#include <map>
#include <optional>

#include "engine/assets/Assets.h"
#include "game/photo/tags/StyledTagObject.h"

class Sprite;

/// The look of a tag chip in each of its states: the backing's sprite and colour, an optional gradient over it, and the
/// name's colour. It ships with the game, as "config/ui/TagStyles".
class TagStyleDatabase : public Asset {
public:
    struct TagStyleData {
        static void Describe(Type<TagStyleData>& type);

        TagObject::TagState State() const { return m_state; }
        /// None for a flat backing.
        std::optional<std::pair<Colour, Colour>> BackingGradient() const;
        Colour TextColour() const { return m_textColour; }
        Colour BackingColour() const { return m_backingColour; }
        /// Null keeps the chip's own sprite.
        const std::shared_ptr<Sprite>& BackingSprite() const { return m_backingSprite; }

        TagObject::TagState m_state = TagObject::TagState::ThemeVisible;
        std::vector<Colour> m_gradient;
        Colour m_textColour = Colour::Black();
        Colour m_backingColour = Colour::White();
        std::shared_ptr<Sprite> m_backingSprite;
    };

    static void Describe(Type<TagStyleDatabase>& type);
    /// The shipped styles.
    static std::shared_ptr<TagStyleDatabase> Instance();

    /// Null, with an error logged, for a state that has no row.
    const TagStyleData* GetTagStyleData(TagObject::TagState state) const;

private:
    std::vector<TagStyleData> m_data;
    mutable std::optional<std::map<TagObject::TagState, const TagStyleData*>> m_dict;
};
