#pragma once

#include "game/balancing/content/PropDatabase.h"
#include "game/hud/props/PropState.h"
#include "game/model/items/ItemViews.h"

class SanctuaryPropSpace;
class TextGraphic;
namespace Balancing {
struct BlueprintData;
}

// The parts from which prop cells are put together.

class PropComposite : public Ombrel::UI::AInformationComposite<Data::PropPtr> {};
class PropStateComposite : public Ombrel::UI::AInformationComposite<PropState> {};
class BlueprintComposite : public Ombrel::UI::AInformationComposite<std::shared_ptr<const Balancing::BlueprintData>> {};
class FurnitureSpotComposite : public Ombrel::UI::AInformationComposite<Handle<SanctuaryPropSpace>> {};

/// An item view that also takes a prop's record, and shows the item of the same id.
class APropView : public AItemView, public Ombrel::UI::IInformationView<Data::PropPtr> {
public:
    void Show(const ItemPtr& item) override = 0;
    void Show(const Data::PropPtr& prop) final;

protected:
    /// For a blueprint, the prop that it builds, or null if it has no row; any other item is itself.
    static ItemPtr BuiltItem(const ItemPtr& item);
};

class PropNameComponent : public APropView {
public:
    static void Describe(Type<PropNameComponent>& type);

    using APropView::Show;
    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// For a blueprint, the picture of its prop.
class PropPreviewImageComponent : public APropView {
public:
    static void Describe(Type<PropPreviewImageComponent>& type);

    using APropView::Show;
    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
};

/// How many cats can sit on it.
class PropCatSpaceComponent : public APropView {
public:
    static void Describe(Type<PropCatSpaceComponent>& type);

    using APropView::Show;
    void Show(const ItemPtr& item) override;

private:
    Handle<TextGraphic> m_text;
};

/// Gives its text the level of an item that the player holds.
class PropLevelComponent : public AItemView {
public:
    static void Describe(Type<PropLevelComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// Switches objects by the prop's state: `states: {OwnedEquipped: {show: [Tick], hide: [Parts]}}`. A state that is not
/// listed changes nothing.
class PropStateComponent : public Component, public Ombrel::UI::IInformationView<PropState> {
public:
    static void Describe(Type<PropStateComponent>& type);

    void Show(const PropState& value) override;

private:
    struct PropStateBehaviours {
        static void Describe(Type<PropStateBehaviours>& type);

        std::vector<Handle<SceneObject>> Shown, Hidden;
    };

    std::map<PropState, PropStateBehaviours> m_states;
};
