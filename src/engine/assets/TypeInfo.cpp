/*
 * Holds the run-time descriptions of classes and uses them to read, copy and search objects by
 * field name. Register only notes a function for each class; the first lookup through the registry
 * runs those functions and files the results by type and name. Members are reached through an
 * untyped pointer that must point to an object of exactly the described class, and each step to a
 * base adjusts it with that base's upcast. Loading runs from LoadFields through TypeInfo::Read to
 * BoundField::Read for each field present, and ends with OnLoaded.
 */
#include "engine/assets/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <typeindex>

#include <fmt/format.h>

#include "engine/base/Statics.h"

namespace {

/// Classes register before `main`, and are described when the first one is needed.
class Registry {
public:
    static Registry& Get() {
        // Created on first use, because registrations run during static initialisation, whose
        // order across source files is not fixed. It is never destroyed, so it also remains usable
        // during shutdown.
        static auto& registry = *new Registry();
        return registry;
    }

    void Add(const std::type_info& type, const TypeInfo& (*describe)()) { m_pending.emplace_back(type, describe); }

    Registry& Described() {
        // The list is emptied before the loop, so a class registered while another is being
        // described goes into a fresh list and does not disturb the iteration.
        for (const auto& [type, describe] : std::exchange(m_pending, {})) {
            const TypeInfo* info = &describe();
            all.push_back(info);
            byType[type] = info;
            // Assignment here and emplace below settle clashes in either order. With "ui::Cat" and
            // a global "Cat", the global one overwrites a short name already taken, and "ui::Cat"
            // leaves it alone if it comes second.
            byName[info->FullName()] = info;
            // A class in the global namespace owns its short name.
            byName.emplace(info->Name(), info);
        }
        return *this;
    }

    std::vector<const TypeInfo*> all;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    // Held by pointer so that the addresses stored in byType stay valid as the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> unregistered;

private:
    std::vector<std::pair<std::type_index, const TypeInfo& (*)()>> m_pending;
};

Resettable<std::function<void(std::string_view, const DataNode&)>> s_nameCheck;

std::string FullTypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, so it has to be released with free.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // The search starts at the first '<', so that scopes inside template arguments are passed
    // over: "ui::List<core::Item>" becomes "List<core::Item>". Without a '<' the whole name is
    // searched.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void SetNameCheck(std::function<void(std::string_view, const DataNode&)> check) {
    *s_nameCheck = std::move(check);
}

bool IsCheckingContent() {
    return static_cast<bool>(*s_nameCheck);
}

void CheckNames(std::string_view kind, const DataNode& node) {
    // An empty function means that no check is installed, and names then pass unexamined.
    if (!*s_nameCheck) return;
    if (!node.IsScalar()) {
        for (const auto& item : node.Items()) CheckNames(kind, item);
    } else if (!node.AsString().empty()) {
        (*s_nameCheck)(kind, node);
    }
}

const TypeInfo& Described::GetType() const {
    return TypeInfo::Of(typeid(*this));
}

void BoundField::Read(const DataNode& node, const ReadContext& context) const {
    if (!info->nameKind.empty()) CheckNames(info->nameKind, node);
    if (node.IsNull()) {
        // An explicit null resets the field, whereas an absent key never gets here and leaves the
        // initial value. A short form has nothing to reset.
        if (info->operations) info->operations->clear(Address());
    } else if (info->operations) {
        info->operations->read(Address(), node, context);
    } else {
        info->readShortForm(object, info->member, node);
    }
}

void BoundMethod::Call(std::span<const DataNode> arguments, const ReadContext& context) const {
    // Surplus arguments are accepted and ignored. The object may be null: the arguments are then
    // still converted, which finds mistakes in them, but the method is not called.
    if (arguments.size() < info->arity) {
        throw ContentError(fmt::format("{} takes {} argument(s)", info->name, info->arity));
    }
    info->call(object, info->member, arguments, context);
}

TypeInfo::TypeInfo(const std::type_info& type) : m_name(ShortTypeName(type)), m_fullName(FullTypeName(type)) {}

bool TypeInfo::Register(const std::type_info& type, const TypeInfo& (*describe)()) {
    Registry::Get().Add(type, describe);
    return true;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto& byName = Registry::Get().Described().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const std::vector<const TypeInfo*>& TypeInfo::All() {
    return Registry::Get().Described().all;
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
    auto& registry = Registry::Get().Described();
    // A reference to the map's slot, so filling it in below also stores the result. An
    // unregistered class gets a description with its names but no fields or bases, and content
    // cannot find it by name.
    const TypeInfo*& info = registry.byType[type];
    if (!info) info = registry.unregistered.emplace_back(std::make_unique<TypeInfo>(type)).get();
    return *info;
}

bool TypeInfo::IsA(std::string_view name) const {
    return m_name == name || m_fullName == name ||
           std::ranges::any_of(m_bases, [&](const Base& base) { return base.type->IsA(name); });
}

BoundField TypeInfo::FindField(void* object, std::string_view name) const {
    // The class's own fields come before those of its bases, so a derived field hides an inherited
    // one of the same name.
    if (const auto field = std::ranges::find(m_fields, name, &FieldInfo::name); field != m_fields.end())
        return {&*field, object};
    for (const auto& base : m_bases) {
        if (const auto field = base.type->FindField(base.upcast(object), name)) return field;
    }
    return {};
}

BoundMethod TypeInfo::FindMethod(void* object, std::string_view name) const {
    if (const auto method = std::ranges::find(m_methods, name, &MethodInfo::name); method != m_methods.end())
        return {&*method, object};
    for (const auto& base : m_bases) {
        if (const auto method = base.type->FindMethod(base.upcast(object), name)) return method;
    }
    return {};
}

bool TypeInfo::HasInlineField(std::string_view name) const {
    // Looks at the class's own fields only; inherited ones do not count.
    return std::ranges::any_of(m_fields, [&](const FieldInfo& field) { return field.isInline && field.name == name; });
}

std::vector<const TypeInfo*> TypeInfo::NeededComponents() const {
    std::vector<const TypeInfo*> needed;
    for (const auto& base : m_bases) std::ranges::copy(base.type->NeededComponents(), std::back_inserter(needed));
    // Needs are kept as functions and resolved only here, so two classes can need each other
    // without their descriptions waiting on one another. The result may hold duplicates and does
    // not follow the needs of the needed classes.
    for (const auto describe : m_needs) needed.push_back(&describe());
    return needed;
}

void TypeInfo::ForEachField(void* object, const std::function<void(BoundField)>& visit) const {
    for (const auto& base : m_bases) base.type->ForEachField(base.upcast(object), visit);
    for (const auto& field : m_fields) visit({&field, object});
}

void TypeInfo::Read(void* object, const DataNode& fields, const ReadContext& context, bool checkRequired) const {
    if (!fields.IsMap() && !fields.IsNull()) fields.Fail(fmt::format("expected the fields of {}", m_name));
    // All keys are checked before the first field is written, so a misspelt one leaves the object
    // unchanged. "class" is let through because a data asset passes its whole file as the fields.
    for (const auto& item : fields.Items()) {
        if (item.Key() == "class" || FindField(object, item.Key())) continue;
        std::vector<std::string_view> known;
        ForEachField(object, [&](BoundField field) { known.push_back(field.info->name); });
        item.Fail(fmt::format("{} has no field '{}' (it has: {})", m_name, item.Key(), fmt::join(known, ", ")));
    }
    // In the order of the description, so that a short form can rely on the fields declared before it.
    ForEachField(object, [&](BoundField field) {
        const DataNode* node = fields.Find(field.info->name);
        // A key written with no value or with empty text counts as missing for a required field.
        const bool empty = !node || node->IsNull() || (node->IsScalar() && node->AsString().empty());
        if (checkRequired && field.info->required && empty) {
            fields.Fail(fmt::format("{} needs its field '{}'", m_name, field.info->name));
        }
        if (node) field.Read(*node, context);
    });
}

void TypeInfo::Copy(void* to, const void* from) const {
    void* source = const_cast<void*>(from);
    for (const auto& base : m_bases) base.type->Copy(base.upcast(to), base.upcast(source));
    // Kept state is copied too, although ForEachField does not visit it, so content cannot set it
    // and Remap does not touch it. Short forms are skipped, as the fields they set are copied
    // themselves.
    for (const auto* fields : {&m_fields, &m_kept}) {
        for (const auto& field : *fields) {
            if (field.operations)
                field.operations->copy(field.address(to, field.member), field.address(source, field.member));
        }
    }
}

void TypeInfo::Remap(void* object, const CloneMap& clones) const {
    ForEachField(object, [&](BoundField field) {
        if (field.info->operations) field.info->operations->remap(field.Address(), clones);
    });
}

BoundField FindField(Described& object, std::string_view name) {
    return object.GetType().FindField(dynamic_cast<void*>(&object), name);
}

BoundMethod FindMethod(Described& object, std::string_view name) {
    return object.GetType().FindMethod(dynamic_cast<void*>(&object), name);
}

void LoadFields(Described& object, const DataNode& fields, const ReadContext& context) {
    // OnLoaded must come after the fields, as it is the object's chance to act on their values.
    object.GetType().Read(dynamic_cast<void*>(&object), fields, context);
    NotifyLoaded(object, fields);
}

void NotifyLoaded(Described& object, const DataNode& place) {
    try {
        object.OnLoaded();
    } catch (const std::exception& error) {
        // Rethrown as a ContentError with file and line, which TryLoad can then turn into null.
        place.Fail(error.what());
    }
}
