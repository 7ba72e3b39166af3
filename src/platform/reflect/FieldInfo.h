#pragma once
// Scene fields of component types and records. TypeBuilder::Field() and RecordBuilder::Field() make
// one FieldInfo per registered member: its name, what it holds (FieldKindOf.h lists the supported
// member types) and where it lives in its owner. Every archive (scene writer, reader, checker,
// cloner) walks these tables.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/reflect/FieldKind.h"
#include "platform/reflect/FieldKindOf.h"
#include "platform/reflect/FieldRange.h"

namespace sf {

class Component;

class FieldInfo {
public:
    FieldInfo(std::string name, const FieldKind& kind, std::optional<FieldRange> range)
        : name_(std::move(name)), kind_(&kind), range_(range) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }
    const FieldKind& kind() const { return *kind_; }
    // What the field holds, for messages ("float", "list of vec3", "transform reference").
    std::string kindName() const { return kind_->name(); }
    // The values a file may give it; only numeric fields have one.
    const std::optional<FieldRange>& range() const { return range_; }

    // The member's owner inside `component`, whose type has this field. Throws std::logic_error for
    // fields of records.
    virtual void* OwnerOf(Component& component) const = 0;
    const void* OwnerOf(const Component& component) const {
        return OwnerOf(const_cast<Component&>(component));
    }
    // The member inside `owner`, which points at the type the field was registered on.
    virtual void* MemberOf(void* owner) const = 0;
    const void* MemberOf(const void* owner) const { return MemberOf(const_cast<void*>(owner)); }

private:
    std::string name_;
    const FieldKind* kind_;
    std::optional<FieldRange> range_;
};

template <class Owner, class Member>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, Member Owner::*member, std::optional<FieldRange> range)
        : FieldInfo(std::move(name), FieldKindOf<Member>::kind, range), member_(member) {}

    void* OwnerOf(Component& component) const override {
        if constexpr (std::is_base_of_v<Component, Owner>) {
            return static_cast<Owner*>(&component);
        } else {
            (void)component;
            throw std::logic_error("field " + name() + " belongs to a record, not a component");
        }
    }
    void* MemberOf(void* owner) const override { return &(static_cast<Owner*>(owner)->*member_); }

private:
    Member Owner::*member_;
};

// Throws std::logic_error for a range on a field that is not numeric.
template <class Owner, class Member>
std::shared_ptr<const FieldInfo> MakeFieldInfo(std::string name, Member Owner::*member,
                                               std::optional<FieldRange> range = std::nullopt) {
    static_assert(FieldType<Member>, "this member type cannot be a scene field (see reflect/FieldKindOf.h)");
    if constexpr (!detail::kRangeable<Member>) {
        if (range)
            throw std::logic_error("field " + name + " is not numeric and cannot have a range");
    }
    return std::make_shared<MemberField<Owner, Member>>(std::move(name), member, range);
}

}  // namespace sf
