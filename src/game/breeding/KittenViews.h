#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/breeding/BreedingStall.h"
#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class TimerUI;
class TextGraphic;

/// The time left until a kitten grows up; hidden for a grown cat or a kitten whose time has not started.
class CatKittenTimerComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatKittenTimerComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<TimerUI> m_timer;
};

/// How long a kitten takes to grow up, from now.
class CatKittenTimerTotalComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatKittenTimerTotalComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<TimerUI> m_timer;
};

/// Shows one set of objects for an adult and another for a kitten.
class CatAgeSwapper : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatAgeSwapper>& type);
    void Show(const CatPtr& cat) override;

private:
    std::vector<Handle<SceneObject>> m_catObjects, m_kittenObjects;
};

/// Hands a stall to the stall views beneath it.
class BreedingStallComposite : public Ombrel::UI::AInformationComposite<BreedingStallPtr> {};

/// The number of kittens in a stall's litter.
class StallLitterSizeComponent : public Component, public Ombrel::UI::IInformationView<BreedingStallPtr> {
public:
    static void Describe(Type<StallLitterSizeComponent>& type);
    void Show(const BreedingStallPtr& stall) override;

private:
    Handle<TextGraphic> m_text;
};
