#pragma once

#include <memory>

#include "game/sanctuary/rooms/SanctuaryRoomScreen.h"
#include "game/tutorial/engine/TutorialEngine.h"

class BlockCatShuffleScope;

// The steps that stage the home for the new player: which cat is the hero, where the cats stand, which camera looks at
// them, and whether they may be shuffled.

namespace Ombrel::Tutorial {

/// Makes the player's first cat the hero cat of the home, once the home has a hero.
class SetHeroCatAction : public ACoroutineAction {
public:
    static void Describe(Type<SetHeroCatAction>& type);

protected:
    Routine PerformRoutine() override;
};

/// Places the home's cats anew, as a visit to the home does.
class ResetHeroCatAction : public ACoroutineAction {
public:
    static void Describe(Type<ResetHeroCatAction>& type);

protected:
    Routine PerformRoutine() override;
};

/// Seats the home's cats on the new-user flow's own places, once the home has cats and such places.
class IntroCoroutineAction : public ACoroutineAction {
public:
    static void Describe(Type<IntroCoroutineAction>& type);

protected:
    Routine PerformRoutine() override;
};

/// Shows or hides one of the home's cats, by its place in the home's list, once the home has more than one.
class CatAgentActiveByIndexAction : public ACoroutineAction {
public:
    static void Describe(Type<CatAgentActiveByIndexAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    int m_index = -1;
    bool m_activeState = true;
};

/// Looks at the home through one of its cameras, once the rooms are there.
class SetSanctuaryCameraAction : public ACoroutineAction {
public:
    static void Describe(Type<SetSanctuaryCameraAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    SanctuaryRoomScreen::SanctuaryCameraTypes m_targetCamera = SanctuaryRoomScreen::SanctuaryCameraTypes::DEFAULT;
};

/// Leaves the hero cat's shot for the whole room.
class SetupSanctuaryWideShot : public AInstantAction {
public:
    static void Describe(Type<SetupSanctuaryWideShot>& type);

protected:
    void PerformInstant() override;
};

/// Holds the shuffle of the home's cats across steps, or lets it go again: one step blocks, a later one unblocks.
class BlockSanctuaryCatShuffle : public AInstantAction {
public:
    static void Describe(Type<BlockSanctuaryCatShuffle>& type);
    /// The block that a step holds, if any.
    static std::unique_ptr<BlockCatShuffleScope>& BlockScope();

protected:
    void PerformInstant() override;

private:
    bool m_block = true;
};

/// Plays an effect, by its name on each cat's effect mapper, on the cats that the setting picks.
class HighlightCatAgentAction : public AInstantAction {
public:
    enum class CatOptions { None = 0, NUFKitten = 1, AllCats = 2, PhotoCustomiseEquippedCats = 3, FirstCat = 4 };

    static void Describe(Type<HighlightCatAgentAction>& type);

protected:
    void PerformInstant() override;

private:
    CatOptions m_catToHighlight = CatOptions::None;
    std::string m_vfxToPlay;
};

/// Marks every cat on show at home as something to tap, with a copy of an effect at each, until the screen changes.
class CTACatInteraction : public ACoroutineAction {
public:
    static void Describe(Type<CTACatInteraction>& type);

protected:
    Routine PerformRoutine() override;

private:
    Routine EffectRoutine();

    /// The prefab of the effect.
    std::string m_catCTAEffect;
    bool m_changingScreen = false;
};

/// The studio works out again where cats may sit, from the furniture placed in it.
class RefreshSpawnPoints : public AInstantAction {
public:
    static void Describe(Type<RefreshSpawnPoints>& type);

protected:
    void PerformInstant() override;
};

}  // namespace Ombrel::Tutorial

VELMORA_ENUM(Ombrel::Tutorial::HighlightCatAgentAction::CatOptions, None, NUFKitten, AllCats,
             PhotoCustomiseEquippedCats, FirstCat)
