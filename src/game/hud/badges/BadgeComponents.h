#pragma once

#include "engine/async/Tween.h"
#include "game/model/items/ItemPtr.h"
#include "lib/core/pooling/Poolable.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Badges;

// Components that work out one badge each. The `Badges` they drive belong on another object, as it gets switched off.

/// Counts what can level up whenever it is enabled.
class AReadyToLevelBadgingComponent : public Component {
public:
    static void Describe(Type<AReadyToLevelBadgingComponent>& type);

protected:
    virtual int CountReady() const = 0;

private:
    void OnEnable() override;

    Handle<Badges> m_badges;
    /// Off, it shows an exclamation mark.
    bool m_showCount = true;
};

class AnyCatReadyToLevelBadgingComponent : public AReadyToLevelBadgingComponent {
    int CountReady() const override;
};

class AnyItemReadyToLevelBadgingComponent : public AReadyToLevelBadgingComponent {
    int CountReady() const override;
};

class ItemReadyToLevelBadgeComponent : public Component, public Ombrel::UI::IInformationView<ItemPtr> {
public:
    static void Describe(Type<ItemReadyToLevelBadgeComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    Handle<Badges> m_badges;
};

/// A "+1" that bobs up and down until it is disabled.
class PlusOneBadge : public Ombrel::Core::GameObjectPool::Poolable {
public:
    /// Each way takes from 1 to `randomOffset` times the duration, so that several do not move in step.
    void DisplayPlusOnebadges(float bounceDuration, float randomOffset, float bounceHeight);

private:
    void OnDisable() override { StopBouncing(); }
    void StopBouncing();
    void SetLift(float lift);

    Tween m_tween;
    float m_lift = 0;
};
