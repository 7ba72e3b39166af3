#pragma once
// Registration of component types: class name, base, factory, execution order, fields, operations.
//
//   class Spinner : public sf::Component {
//       SF_COMPONENT(Spinner, sf::Component)
//       float speed = 90.0f;
//       void Reverse();
//   };
//
//   // Spinner.cpp, next to the class's code:
//   SF_REGISTER(Spinner, type) {
//       type.Field("speed", &Spinner::speed).Operation("Reverse", &Spinner::Reverse);
//   }

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeInfo.h"

namespace sf {

namespace detail {

template <class P>
P OperationArgAs(const OperationArg& arg, const std::string& operation) {
    if constexpr (std::is_same_v<P, bool>) {
        if (const bool* v = std::get_if<bool>(&arg))
            return *v;
    } else if constexpr (std::is_same_v<P, float>) {
        if (const float* v = std::get_if<float>(&arg))
            return *v;
        if (const int32_t* v = std::get_if<int32_t>(&arg))
            return static_cast<float>(*v);
    } else if constexpr (std::is_integral_v<P>) {
        if (const int32_t* v = std::get_if<int32_t>(&arg))
            return static_cast<P>(*v);
    } else if constexpr (std::is_enum_v<P>) {
        if (const int32_t* v = std::get_if<int32_t>(&arg))
            return static_cast<P>(*v);
    } else if constexpr (std::is_same_v<P, std::string>) {
        if (const std::string* v = std::get_if<std::string>(&arg))
            return *v;
    } else {
        static_assert(std::is_same_v<P, bool>, "operation parameters are bool, int, float, enum or string");
    }
    throw std::invalid_argument("operation '" + operation + "' called with an argument of the wrong kind");
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    using Describe = void (*)(TypeBuilder<T>&);

    static TypeInfo Build(const char* name, Describe describe, uint8_t tickHooks = kAllTickHooks) {
        TypeBuilder<T> builder;
        builder.info_.name = name;
        builder.info_.tickHooks = tickHooks;
        if constexpr (!std::is_same_v<typename T::Base, T>) {
            builder.info_.base = &T::Base::StaticType();
            builder.info_.executionOrder = builder.info_.base->executionOrder;
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            builder.info_.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        if (describe != nullptr) {
            describe(builder);
        }
        return std::move(builder.info_);
    }

    // Hooks of this type run before those of types with a higher order (default 0).
    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        info_.executionOrderSet = true;
        return *this;
    }

    template <class Member>
    TypeBuilder& Field(std::string name, Member T::*member) {
        info_.fields.push_back(MakeFieldInfo<T, Member>(std::move(name), member));
        return *this;
    }
    // A numeric field (or list of numbers) whose values a file must keep inside `range`.
    template <class Member>
    TypeBuilder& Field(std::string name, Member T::*member, FieldRange range) {
        info_.fields.push_back(MakeFieldInfo<T, Member>(std::move(name), member, range));
        return *this;
    }

    template <class R, class... P>
    TypeBuilder& Operation(std::string name, R (T::*method)(P...)) {
        static_assert(sizeof...(P) <= 1, "operations take at most one argument");
        info_.operations.push_back(
            OperationInfo{name, [method, name](Component& target, const OperationArg& arg) {
                              T& self = static_cast<T&>(target);
                              if constexpr (sizeof...(P) == 0) {
                                  (void)arg;
                                  (self.*method)();
                              } else {
                                  (self.*method)(detail::OperationArgAs<std::decay_t<P>...>(arg, name));
                              }
                          }});
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo info_;
};

// TickHookBits of a type from the types of its hook members: one still of Component's own type
// is the empty default.
template <class PhysicsStep, class Frame, class LateFrame>
constexpr uint8_t TickHooksOf() {
    using Default = void (Component::*)();
    return static_cast<uint8_t>((std::is_same_v<PhysicsStep, Default> ? 0 : kPhysicsStepHook) |
                                (std::is_same_v<Frame, Default> ? 0 : kFrameHook) |
                                (std::is_same_v<LateFrame, Default> ? 0 : kLateFrameHook));
}

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& type) { TypeRegistry::Add(type); }
};

}  // namespace sf

// Inside a component class: declares its type information. Leaves the class body in `public:`.
// Every component class needs it: one without it passes for its base, whose tick hooks are the
// only ones the engine calls.
// The describe function is a member so that private scene fields can be registered too.
#define SF_COMPONENT(Class, BaseClass)                      \
public:                                                     \
    using Base = BaseClass;                                 \
    static const ::sf::TypeInfo& StaticType();              \
    const ::sf::TypeInfo& GetType() const override {        \
        return StaticType();                                \
    }                                                       \
    static void SfDescribe(::sf::TypeBuilder<Class>& type); \
                                                            \
public:

// In the component's .cpp, inside its namespace: defines and registers its type; the braces that
// follow describe it through `builderName` (a TypeBuilder<Class>&).
#define SF_REGISTER(Class, builderName)                                                   \
    const ::sf::TypeInfo& Class::StaticType() {                                           \
        static const ::sf::TypeInfo info = ::sf::TypeBuilder<Class>::Build(               \
            #Class, &Class::SfDescribe,                                                   \
            ::sf::TickHooksOf<decltype(&Class::OnPhysicsStep), decltype(&Class::OnFrame), \
                              decltype(&Class::OnLateFrame)>());                          \
        return info;                                                                      \
    }                                                                                     \
    static const ::sf::TypeRegistrar SfRegistrar_##Class(Class::StaticType());            \
    void Class::SfDescribe([[maybe_unused]] ::sf::TypeBuilder<Class>& builderName)
