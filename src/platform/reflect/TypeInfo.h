#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sf {

class Component;
class FieldInfo;  // reflect/FieldInfo.h

// Argument of an operation called by name (delayed calls, button bindings): none, or one value.
using OperationArg = std::variant<std::monostate, bool, int32_t, float, std::string>;

struct OperationInfo {
    std::string name;
    // Calls the operation on `target` (which is of the owning type). Throws std::invalid_argument
    // when `arg` does not fit the operation's parameter.
    std::function<void(Component& target, const OperationArg& arg)> invoke;
};

// The per-tick hooks of a component type, as bits of TypeInfo::tickHooks.
enum TickHookBits : uint8_t {
    kPhysicsStepHook = 1,
    kFrameHook = 2,
    kLateFrameHook = 4,
    kAllTickHooks = 7,
};

// What the engine knows of a component type: its class name (as written in scene files), its base,
// how to make one, where its hooks run relative to other types, its scene fields and its operations.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    // Orders creation hooks within one activation batch (a scene load, a clone) and every hook within
    // a tick: lower runs first; equal orders run in creation order. Inherited unless set.
    int executionOrder = 0;
    bool executionOrderSet = false;
    // The tick hooks the type (or a base) overrides; the engine calls no others, as they do nothing.
    uint8_t tickHooks = kAllTickHooks;
    std::vector<std::shared_ptr<const FieldInfo>> fields;  // own fields; base fields come first
    std::vector<OperationInfo> operations;                 // own operations

    // Looks up an operation on this type or its bases (nearest first).
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
    // Fields of the bases, then this type's, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
};

// Types by class name. Filled by static registrars (SF_REGISTER) before main runs.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace sf
