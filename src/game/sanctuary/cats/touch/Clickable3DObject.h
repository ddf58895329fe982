#pragma once

#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

class Collider;

/// Calls what is bound to it when a finger lands on its collider, as the main camera sees it.
class Clickable3DObject : public Component {
public:
    static void Describe(Type<Clickable3DObject>& type);

protected:
    void OnUpdate() override;

private:
    Binding m_onClickEvent;
    LayerMask m_raycastMask;
    Handle<Collider> m_collider;
};
