#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataNode.h"
#include "engine/base/Handle.h"

class SceneObject;
class TypeInfo;
template <class T>
class Type;

/// The base of classes that content can name: components, data assets and the items of polymorphic lists.
class Described {
public:
    virtual ~Described() = default;

    const TypeInfo& GetType() const;

    /// Runs once the authored fields are read, in the bake too. An exception from here is reported with file and line.
    virtual void OnLoaded() {}
};

/// Where data is being read.
struct ReadContext {
    /// The object from which references are resolved; none in a data asset.
    SceneObject* object = nullptr;
    /// The top-level objects of the scene or prefab.
    std::span<const std::shared_ptr<SceneObject>> roots;
};

/// Leads from each object and component of a subtree to its clone.
using CloneMap = std::unordered_map<const Tracked*, Tracked*>;

/// What can be done with a value of one type, without knowing the type.
struct ValueOperations {
    void (*read)(void* value, const DataNode& node, const ReadContext& context);
    void (*copy)(void* to, const void* from);
    void (*remap)(void* value, const CloneMap& clones);
    void (*clear)(void* value);
    /// Numbers, flags, vectors and colours as up to four floats; null for what cannot be animated.
    Vec4 (*getNumbers)(const void* value);
    void (*setNumbers)(void* value, Vec4 numbers);
};

using ErasedMember = std::array<char, 2 * sizeof(void*)>;

struct FieldInfo {
    std::string_view name;
    bool required = false;
    bool isInline = false;
    /// The kind of declared name that the bake checks the field's texts against.
    std::string_view nameKind;
    ErasedMember member{};
    /// A stored field has these two...
    void* (*address)(void* object, const ErasedMember& member) = nullptr;
    const ValueOperations* operations = nullptr;
    /// ...and a short form has this.
    void (*readShortForm)(void* object, const ErasedMember& member, const DataNode& node) = nullptr;
};

struct MethodInfo {
    std::string_view name;
    size_t arity = 0;
    ErasedMember member{};
    /// Without an object, only checks that the arguments can be read.
    void (*call)(void* object, const ErasedMember& member, std::span<const DataNode> arguments,
                 const ReadContext&) = nullptr;
};

/// A field of one object.
struct BoundField {
    const FieldInfo* info = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return info != nullptr; }
    void* Address() const { return info->address(object, info->member); }
    void Read(const DataNode& node, const ReadContext& context) const;

    bool IsAnimatable() const { return info && info->operations && info->operations->setNumbers; }
    Vec4 Numbers() const { return info->operations->getNumbers(Address()); }
    void SetNumbers(Vec4 numbers) const { info->operations->setNumbers(Address(), numbers); }
};

/// A method of one object.
struct BoundMethod {
    const MethodInfo* info = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return info != nullptr; }
    /// Surplus arguments are ignored.
    void Call(std::span<const DataNode> arguments, const ReadContext& context = {}) const;
};

/// A class's one description: its name, bases, authored fields and the methods that content may call. Classes fill it
/// in through `Type<T>`. Every `void*` here points at an object of exactly the described class.
class TypeInfo {
public:
    explicit TypeInfo(const std::type_info& type);

    /// A registered class, by its name without namespaces or with them.
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    /// A class that was never registered gets an empty description.
    static const TypeInfo& Of(const std::type_info& type);
    static bool Register(const std::type_info& type, const TypeInfo& (*describe)());

    const std::string& Name() const { return m_name; }
    const std::string& FullName() const { return m_fullName; }
    bool IsA(std::string_view name) const;
    /// Null for an abstract class.
    std::shared_ptr<Described> Create() const { return m_create ? m_create() : nullptr; }

    BoundField FindField(void* object, std::string_view name) const;
    BoundMethod FindMethod(void* object, std::string_view name) const;
    bool HasInlineField(std::string_view name) const;
    /// The components that must be on the same object, those of the bases included.
    std::vector<const TypeInfo*> NeededComponents() const;
    bool PassesToChildren() const { return m_passesToChildren; }

    /// Reads the keys of a map into the fields. A key of "class" is passed over.
    void Read(void* object, const DataNode& fields, const ReadContext& context, bool checkRequired = true) const;
    void ForEachField(void* object, const std::function<void(BoundField)>& visit) const;
    void Copy(void* to, const void* from) const;
    void Remap(void* object, const CloneMap& clones) const;

private:
    template <class>
    friend class Type;

    struct Base {
        const TypeInfo* type;
        void* (*upcast)(void*);
    };

    std::string m_name, m_fullName;
    std::shared_ptr<Described> (*m_create)() = nullptr;
    std::vector<Base> m_bases;
    std::vector<FieldInfo> m_fields;
    /// Copied by clones only: no name, never read or visited.
    std::vector<FieldInfo> m_kept;
    std::vector<MethodInfo> m_methods;
    std::vector<const TypeInfo& (*)()> m_needs;
    bool m_passesToChildren = false;
};

BoundField FindField(Described& object, std::string_view name);
BoundMethod FindMethod(Described& object, std::string_view name);
/// Reads the fields and calls `OnLoaded`.
void LoadFields(Described& object, const DataNode& fields, const ReadContext& context = {});
void NotifyLoaded(Described& object, const DataNode& place);

/// A class's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);

/// The bake sets this to check names of sounds, texts, triggers and views. It fails the node if the name is unknown.
void SetNameCheck(std::function<void(std::string_view kind, const DataNode& name)> check);
/// Checks every text in the node, when there is a check.
void CheckNames(std::string_view kind, const DataNode& node);
/// True in the bake, where `OnLoaded` may check what would be too slow to check for every clone.
bool IsCheckingContent();
