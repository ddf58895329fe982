/*
 * Numbers objects from 1 upwards, counts those in memory, and leaves delayed destruction to
 * Lifecycle, passing it a shared pointer.
 */
#include "engine/scene/EngineObject.h"

#include "engine/scene/Lifecycle.h"

namespace {

int s_lastId = 0;
int s_liveCount = 0;

}  // namespace

EngineObject::EngineObject() : m_instanceId(++s_lastId) {
    ++s_liveCount;
}

EngineObject::~EngineObject() {
    --s_liveCount;
}

int EngineObject::LiveCount() {
    return s_liveCount;
}

void EngineObject::Destroy() {
    Lifecycle::Doom(shared_from_this());
}
