/*
 * Answers questions about component types by walking the chain of `base` pointers, and keeps the
 * registry that finds a type by name. The registry stores only pointers, so a registered TypeInfo
 * must stay alive and in place.
 */
#include "platform/reflect/TypeInfo.h"

#include <map>
#include <stdexcept>

namespace sf {
namespace {

// Built on first use, because static registrars in different source files run in no fixed order.
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}

}  // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const OperationInfo& info : type->operations) {
            if (info.name == operation) {
                return &info;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// The recursion puts the root type's fields first.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> result =
        base != nullptr ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const auto& field : fields) {
        result.push_back(field.get());
    }
    return result;
}

// Adding the same object again does nothing; a different one under a taken name throws.
void TypeRegistry::Add(const TypeInfo& type) {
    auto [it, inserted] = Types().emplace(type.name, &type);
    if (!inserted && it->second != &type) {
        throw std::logic_error("component type registered twice: " + type.name);
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

// Sorted by name, as the map is, whatever the registration order.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : Types()) {
        all.push_back(type);
    }
    return all;
}

}  // namespace sf
