#pragma once
// Scene fields of component types and records. TypeBuilder::Field() and RecordBuilder::Field() make
// one FieldInfo per registered member; every archive (scene writer, reader, checker, cloner) walks
// these tables. Supported member types are listed in FieldCodec.h.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/serialize/FieldContext.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"

namespace sf {

class Component;

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }

    // What the field holds, for messages ("float", "list of vec3", "Ref<Transform>").
    virtual std::string kindName() const = 0;
    // The member's owner inside `component`, whose type has this field. Throws std::logic_error for
    // fields of records.
    virtual void* OwnerOf(Component& component) const = 0;
    const void* OwnerOf(const Component& component) const {
        return OwnerOf(const_cast<Component&>(component));
    }

    // `owner` points at the owner type the field was registered on. Read with a null owner only
    // checks the value. Errors are FieldValueError.
    virtual void Write(const void* owner, Json& out, WriteContext& context) const = 0;
    virtual void Read(void* owner, const Json& in, ReadContext& context) const = 0;
    virtual void Copy(const void* from, void* to, CloneContext& context) const = 0;

private:
    std::string name_;
};

template <class Owner, class Member>
std::shared_ptr<const FieldInfo> MakeFieldInfo(std::string name, Member Owner::*member);

}  // namespace sf

#include "platform/serialize/FieldCodec.h"

namespace sf {

template <class Owner, class Member>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, Member Owner::*member) : FieldInfo(std::move(name)), member_(member) {}

    std::string kindName() const override { return KindName<Member>(); }

    void* OwnerOf(Component& component) const override {
        if constexpr (std::is_base_of_v<Component, Owner>) {
            return static_cast<Owner*>(&component);
        } else {
            (void)component;
            throw std::logic_error("field " + name() + " belongs to a record, not a component");
        }
    }

    void Write(const void* owner, Json& out, WriteContext& context) const override {
        WriteValue(static_cast<const Owner*>(owner)->*member_, out, context);
    }
    void Read(void* owner, const Json& in, ReadContext& context) const override {
        ReadValue<Member>(owner != nullptr ? &(static_cast<Owner*>(owner)->*member_) : nullptr, in, context);
    }
    void Copy(const void* from, void* to, CloneContext& context) const override {
        CopyValue(static_cast<const Owner*>(from)->*member_, static_cast<Owner*>(to)->*member_, context);
    }

private:
    Member Owner::*member_;
};

template <class Owner, class Member>
std::shared_ptr<const FieldInfo> MakeFieldInfo(std::string name, Member Owner::*member) {
    static_assert(IsFieldType<Member>, "this member type cannot be a scene field (see FieldCodec.h)");
    return std::make_shared<MemberField<Owner, Member>>(std::move(name), member);
}

}  // namespace sf
