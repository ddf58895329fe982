#pragma once

#include "engine/assets/TypeInfo.h"
#include "engine/base/Handle.h"

/// What scene objects and components have in common. The engine owns them; everyone else holds a `Handle`.
class EngineObject : public Described, public Tracked, public std::enable_shared_from_this<EngineObject> {
public:
    EngineObject();
    EngineObject(const EngineObject&) = delete;
    ~EngineObject() override;

    /// Unique in this run, and rising.
    int InstanceId() const { return m_instanceId; }
    /// How many are in memory.
    static int LiveCount();

    /// Destroys it at the end of the frame. Until then it works as before.
    void Destroy();
    /// Handles turn false at once; the memory stays until the end of the frame, so a method may destroy its own object.
    virtual void DestroyImmediate() = 0;

private:
    int m_instanceId;
};

/// Does nothing for a false handle.
template <class T>
void Destroy(const Handle<T>& object) {
    if (object) object->Destroy();
}
