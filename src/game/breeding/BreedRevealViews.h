#pragma once

#include <vector>

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/balancing/GeneType.h"

class Animator;
class CatData;
class CatRevealScreen;
using CatPtr = std::shared_ptr<const CatData>;
namespace Ombrel::UI {
class SmartText;
}

/// Sits on the reveal's 3D set, so that the set's animation can reach the screen's badges.
class BreedRevealBridge : public Component {
public:
    static void Describe(Type<BreedRevealBridge>& type);

    void PlayFlashBadges();

private:
    Handle<CatRevealScreen> m_catRevealScreen;
};

/// One gene of a revealed cat, rated in stars by its rarity. A gene that neither parent's category shows arrives with a
/// surprise and its mutation mark.
class BreedRevealGeneticInfo : public Component {
public:
    static void Describe(Type<BreedRevealGeneticInfo>& type);

    /// Plays the element in, then pops its stars one by one.
    Routine ShowStars(CatPtr cat);
    /// Shows the element as it stands at the end.
    void SkipStars(const CatPtr& cat);
    int GetStarCount(const CatPtr& cat) const;
    void DisableElement();

    GeneType Gene() const { return m_geneType; }
    bool IsMutation(const CatPtr& cat) const;

private:
    void Prepare(const CatPtr& cat);
    void TranslateName();

    GeneType m_geneType = GeneType::Body;
    Handle<Animator> m_animation;
    std::vector<Handle<Animator>> m_stars;
    Handle<SceneObject> m_tooltipButton;
    Handle<Ombrel::UI::SmartText> m_geneName;
    int m_geneID = -1;
    float m_introTiming = 0.5f;
    float m_supriseTiming = 1;
    float m_starTiming = 0.5f;
};
