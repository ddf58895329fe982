#pragma once

#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class CatVisualsMaterial;
class UI3DCamera;
class UI3DImage;

namespace Balancing {
struct RewardData;
}

/// Pairs a 3D view of a cat with its picture in the interface under that cat's own id, so that several such views can
/// be shown at once.
class Cat3DUIDynamicIDComponent : public Component,
                                  public Ombrel::UI::IInformationView<std::shared_ptr<const Balancing::RewardData>> {
public:
    static void Describe(Type<Cat3DUIDynamicIDComponent>& type);

    void Show(const CatData& value) { SetNewID(std::to_string(value.ID())); }
    /// Also gives the model the look of the reward's cat. Does nothing for a reward without one.
    void Show(const std::shared_ptr<const Balancing::RewardData>& value) override;
    void SetNewID(const std::string& id);

private:
    Handle<UI3DImage> m_image;
    Handle<UI3DCamera> m_camera;
    Handle<CatVisualsMaterial> m_visuals;
};
