#pragma once

#include "engine/assets/TypeInfo.h"
#include "engine/scene/EngineObject.h"

/// Authored calls of described methods, as a field: what a button does when it is clicked. Written as one call or a
/// list of them: `Popup.Close`, `Popup.Choose(2)`, `Path/To/Object:Tab.Show(true)`,
/// `Hint:SceneObject.SetActive(false)`. Without a path, the class is looked for on the object and its ancestors, and
/// then in the whole file.
class Binding {
public:
    static Binding FromData(const DataNode& node, const ReadContext& context);

    bool IsEmpty() const { return m_calls.empty(); }

    /// Calls on destroyed targets are skipped. A call's exception is logged and the others still run.
    void Invoke() const { InvokeWith(nullptr); }
    /// A method that was given no constant argument receives the value.
    void Invoke(bool value) const;
    void Invoke(int value) const;
    void Invoke(float value) const;
    void Invoke(const std::string& value) const;

    void Remap(const CloneMap& clones);

private:
    struct Call {
        Handle<EngineObject> target;
        Handle<SceneObject> origin;
        std::string method;
        std::vector<DataNode> arguments;
    };

    static Call ReadCall(const DataNode& node, const ReadContext& context);
    void InvokeWith(const DataNode* value) const;

    std::vector<Call> m_calls;
};
