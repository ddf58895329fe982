#pragma once

#include <cstring>
#include <tuple>

#include "engine/assets/Values.h"

class Routine;

/// Fills in the description of a class, from its `static void Describe(Type<T>& type)`:
///
///     VELMORA_TYPE(NameTag)
///
///     void NameTag::Describe(Type<NameTag>& type) {
///         type.Base<Tag>()
///             .Required("label", &NameTag::m_label)
///             .Optional("sound", &NameTag::m_sound).Names("sound")
///             .Method("OnRenameClick", &NameTag::OnRenameClick);
///     }
///
/// Only .cpp files include this; a header gets by with the declaration of `Type` in TypeInfo.h. A class without a
/// `Describe` of its own takes its base's.
template <class T>
class Type {
public:
    static TypeInfo Build() {
        Type type;
        if constexpr (std::is_base_of_v<Described, T> && std::is_default_constructible_v<T>) {
            type.m_info.m_create = []() -> std::shared_ptr<Described> { return std::make_shared<T>(); };
        }
        if constexpr (requires { &T::Describe; }) type.DescribeWith(&T::Describe);
        return std::move(type.m_info);
    }

    /// Takes over a base's fields and methods.
    template <class B>
    Type& Base() {
        m_info.m_bases.push_back(
            {&TypeOf<B>(), [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }});
        return *this;
    }

    /// A field that content may leave at its initial value. Values.h lists the types a field can have.
    template <class V, class C>
    Type& Optional(std::string_view name, V C::* member) {
        m_info.m_fields.push_back(
            {.name = name, .member = Erase(member), .address = Address<V, C>, .operations = &Values::Operations<V>});
        return *this;
    }

    template <class V, class C>
    Type& Required(std::string_view name, V C::* member) {
        Optional(name, member).m_info.m_fields.back().required = true;
        return *this;
    }

    /// State that content never writes but that a clone copies, as it describes what the copied fields already show:
    /// a follower that has moved its object, for instance, must know in the copy that the move is made.
    template <class V, class C>
    Type& Kept(V C::* member) {
        m_info.m_kept.push_back(
            {.member = Erase(member), .address = Address<V, C>, .operations = &Values::Operations<V>});
        return *this;
    }

    /// A key that is not stored but sets other fields, which are what a clone copies.
    Type& ShortForm(std::string_view name, void (T::*read)(const DataNode&)) {
        const auto call = [](void* object, const ErasedMember& member, const DataNode& node) {
            (static_cast<T*>(object)->*Restore<void (T::*)(const DataNode&)>(member))(node);
        };
        m_info.m_fields.push_back({.name = name, .member = Erase(read), .readShortForm = call});
        return *this;
    }

    /// The last field holds names of this kind ("sound", "text key", "trigger", "view"), which the bake checks.
    Type& Names(std::string_view kind) {
        m_info.m_fields.back().nameKind = kind;
        return *this;
    }

    /// The last field may be written directly on an object, which then gets this component.
    Type& Inline() {
        m_info.m_fields.back().isInline = true;
        return *this;
    }

    /// A method that bindings and animation events may call. If it returns a `Routine`, the component starts that.
    template <class R, class C, class... Args>
    Type& Method(std::string_view name, R (C::*method)(Args...)) {
        m_info.m_methods.push_back({name, sizeof...(Args), Erase(method), Call<decltype(method), R, Args...>});
        return *this;
    }

    template <class R, class C, class... Args>
    Type& Method(std::string_view name, R (C::*method)(Args...) const) {
        m_info.m_methods.push_back({name, sizeof...(Args), Erase(method), Call<decltype(method), R, Args...>});
        return *this;
    }

    /// An object that gets this component gets that one too.
    template <class Needed>
    Type& Needs() {
        m_info.m_needs.push_back(TypeOf<Needed>);
        return *this;
    }

    /// Authored children get this component too, unless they give a `position` of their own.
    Type& PassesToChildren() {
        m_info.m_passesToChildren = true;
        return *this;
    }

private:
    template <class Owner>
    void DescribeWith(void (*describe)(Type<Owner>&)) {
        if constexpr (std::is_same_v<Owner, T>) {
            describe(*this);
        } else {
            Base<Owner>();
        }
    }

    template <class Member>
    static ErasedMember Erase(Member member) {
        ErasedMember erased{};
        std::memcpy(erased.data(), &member, sizeof(Member));
        return erased;
    }

    template <class Member>
    static Member Restore(const ErasedMember& erased) {
        Member member;
        std::memcpy(&member, erased.data(), sizeof(Member));
        return member;
    }

    template <class V, class C>
    static void* Address(void* object, const ErasedMember& member) {
        return &(static_cast<T*>(object)->*Restore<V C::*>(member));
    }

    template <class Member, class R, class... Args>
    static void Call(void* object, const ErasedMember& member, [[maybe_unused]] std::span<const DataNode> nodes,
                     [[maybe_unused]] const ReadContext& context) {
        const auto call = [&](std::remove_cvref_t<Args>... arguments) {
            [[maybe_unused]] size_t index = 0;
            (Values::Read(arguments, nodes[index++], context), ...);
            T* self = static_cast<T*>(object);
            if (!self) return;
            if constexpr (std::is_same_v<R, Routine>) {
                self->StartRoutine((self->*Restore<Member>(member))(std::move(arguments)...));
            } else {
                static_cast<void>((self->*Restore<Member>(member))(std::move(arguments)...));
            }
        };
        call(std::remove_cvref_t<Args>()...);
    }

    TypeInfo m_info{typeid(T)};
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = *new TypeInfo(Type<T>::Build());
    return info;
}

#define VELMORA_JOIN_TOKENS(a, b) a##b
#define VELMORA_UNIQUE_NAME(prefix, number) VELMORA_JOIN_TOKENS(prefix, number)

/// Lets content name a class, and lets it be cloned. Write it once, in the class's .cpp file.
#define VELMORA_TYPE(...)                                                               \
    [[maybe_unused]] static const bool VELMORA_UNIQUE_NAME(s_registered, __COUNTER__) = \
        ::TypeInfo::Register(typeid(__VA_ARGS__), ::TypeOf<__VA_ARGS__>);
