#pragma once

#include "engine/async/Routine.h"

#include <vector>

#include "engine/base/Enum.h"
#include "game/debug/DebugPage.h"
#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class CatComposite;

namespace Ombrel::UI {
class SmartText;
}

/// One gene of the cat shown: its id, name, score and level.
class DebugCatGeneInfo : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<DebugCatGeneInfo>& type);

    /// "INVALID" without a gene; "id:name, s=score, l=level" with one.
    static std::string GeneText(const CatData& cat, GeneType type, bool hidden);
    /// The type's weight times the gene's rarity; -1 when the type has no weight, or the gene no row.
    static float Score(GeneType type, int geneID);

    void Show(const CatPtr& cat) override;

private:
    GeneType m_geneType = GeneType::Body;
    bool m_hidden = false;
    Handle<Ombrel::UI::SmartText> m_geneTypeLabel, m_geneInfo;
};

/// One of the cat's three tag qualities.
class DebugCagTagQuality : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    enum class TagType { Body = 0, Pattern = 1, Personality = 2 };

    static void Describe(Type<DebugCagTagQuality>& type);

    void Show(const CatPtr& cat) override;

protected:
    void OnCreate() override;

private:
    TagType m_tagType = TagType::Body;
    Handle<Ombrel::UI::SmartText> m_label, m_value;
};
VELMORA_ENUM(DebugCagTagQuality::TagType, Body, Pattern, Personality)

/// A card of one cat, whose composite hands the cat to the gene and tag-quality rows beneath.
class DebugCatDetailsCard : public Component {
public:
    static void Describe(Type<DebugCatDetailsCard>& type);

    void Show(const CatPtr& catData);
    const CatPtr& Cat() const { return m_catData; }
    /// A kitten's timer runs out that many seconds from the server's now, on the server.
    void GrowKitten(int secondsFromNow);

private:
    Routine GrowKittenCoroutine(std::int64_t newTimestamp);

    Handle<CatComposite> m_composite;
    /// Shown for a kitten only.
    Handle<SceneObject> m_growButton;
    /// The cat's name and id, where the card has a place for them.
    Handle<Ombrel::UI::SmartText> m_nameText;
    CatPtr m_catData;
};

/// The page with a card for every owned cat.
class DebugCatDetails : public DebugPage {
public:
    static void Describe(Type<DebugCatDetails>& type);

    const std::vector<Handle<DebugCatDetailsCard>>& Cards() const { return m_cards; }

protected:
    void OnEnable() override;

private:
    Handle<DebugCatDetailsCard> m_template;
    std::vector<Handle<DebugCatDetailsCard>> m_cards;
};
