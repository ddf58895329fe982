#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::DeviceQualities {

/// Keeps its object active only at or above a quality setting.
class QualityControlledObject : public Component {
public:
    static void Describe(Type<QualityControlledObject>& type);

protected:
    void OnFirstFrame() override;

private:
    void Evaluate();

    std::string m_requiredQuality;
};

}  // namespace Ombrel::DeviceQualities
