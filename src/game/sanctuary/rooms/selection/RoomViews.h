#pragma once

// Small views of one row of the room table. A `RoomComposite` above them hands it to all of them.

#include <map>

#include "lib/ui/widgets/AInformationComposite.h"

class ImageGraphic;
class Sprite;
namespace Balancing {
struct RoomsData;
}
namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

/// A row whose id is negative stands for the rooms that are still to come.
using RoomPtr = std::shared_ptr<const Balancing::RoomsData>;

class RoomComposite : public Ombrel::UI::AInformationComposite<RoomPtr> {};

class RoomNameComponent : public Component, public Ombrel::UI::IInformationView<RoomPtr> {
public:
    static void Describe(Type<RoomNameComponent>& type);
    void Show(const RoomPtr& room) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_nameText;
};

class RoomPictureComponent : public Component, public Ombrel::UI::IInformationView<RoomPtr> {
public:
    static void Describe(Type<RoomPictureComponent>& type);
    void Show(const RoomPtr& room) override;

private:
    Handle<ImageGraphic> m_image;
    /// By room id.
    std::map<int, std::shared_ptr<Sprite>> m_pictures;
};

/// How many of the room's furniture spots are unlocked, out of how many.
class RoomFurnitureCounterUI : public Component, public Ombrel::UI::IInformationView<RoomPtr> {
public:
    static void Describe(Type<RoomFurnitureCounterUI>& type);
    void Show(const RoomPtr& room) override;

private:
    Handle<Ombrel::UI::SmartText> m_counterText;
};

/// The followers that it takes to unlock the room.
class RoomFollowersRequiredComponent : public Component, public Ombrel::UI::IInformationView<RoomPtr> {
public:
    static void Describe(Type<RoomFollowersRequiredComponent>& type);
    void Show(const RoomPtr& room) override;

private:
    Handle<Ombrel::UI::SmartText> m_followersText;
};
