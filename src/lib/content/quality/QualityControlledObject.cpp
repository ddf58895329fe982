/*
 * Switches its object on or off by comparing the current quality with the required one, in the
 * first frame and after each change.
 */
#include "lib/content/quality/QualityControlledObject.h"

#include "engine/assets/Type.h"
#include "lib/content/quality/DeviceQualityManager.h"

namespace Ombrel::DeviceQualities {

VELMORA_TYPE(QualityControlledObject)

void QualityControlledObject::Describe(Type<QualityControlledObject>& type) {
    type.Required("requiredQuality", &QualityControlledObject::m_requiredQuality);
}

void QualityControlledObject::OnFirstFrame() {
    // Checked directly as well, because a change raised before the subscription does not reach
    // this object.
    Evaluate();
    DeviceQualityManager::Instance()->OnQualityChanged.Subscribe(this, &QualityControlledObject::Evaluate);
}

void QualityControlledObject::Evaluate() {
    Object().SetActive(DeviceQualityManager::Instance()->CurrentQualityMeetsSetting(m_requiredQuality));
}

}  // namespace Ombrel::DeviceQualities
