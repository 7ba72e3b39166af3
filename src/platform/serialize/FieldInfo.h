#pragma once
// Scene fields of component types and records. TypeBuilder::Field() and RecordBuilder::Field() make
// one FieldInfo per registered member; every archive (scene writer, reader, checker, cloner) walks
// these tables. Supported member types are listed in FieldCodec.h.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/serialize/FieldContext.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"

namespace sf {

class Component;

// The values a numeric field accepts, both ends included, for fields whose value the game cannot
// survive outside it (counts that size allocations or loops, indexes). Registered with the field:
//   type.Field("TubeCount", &TubeContainerScript::TubeCount, sf::FieldRange{0, 100});
// A list or array field applies it to every entry. NaN is never inside a range.
struct FieldRange {
    double min = 0.0;
    double max = 0.0;
};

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
std::shared_ptr<const FieldInfo> MakeFieldInfo(std::string name, Member Owner::*member,
                                               std::optional<FieldRange> range = std::nullopt);

}  // namespace sf

#include "platform/serialize/FieldCodec.h"

namespace sf::detail {

// The shortest form of `value` that reads back the same ("2000000000", "0.5").
std::string ShownNumber(double value);

template <class T>
constexpr bool IsRangeable() {
    if constexpr (VectorTraits<T>::value)
        return IsRangeable<typename VectorTraits<T>::Element>();
    else if constexpr (ArrayTraits<T>::value)
        return IsRangeable<typename ArrayTraits<T>::Element>();
    else
        return std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
}
template <class T>
inline constexpr bool kRangeable = IsRangeable<T>();

template <class T>
void CheckRange(const T& value, const FieldRange& range) {
    if constexpr (std::is_arithmetic_v<T>) {
        const double number = static_cast<double>(value);
        if (!(number >= range.min && number <= range.max)) {
            throw FieldValueError(ShownNumber(number) + " is outside " + ShownNumber(range.min) + ".." +
                                  ShownNumber(range.max));
        }
    } else {
        size_t index = 0;
        for (const auto& element : value) {
            WithPath("[" + std::to_string(index) + "]", [&] { CheckRange(element, range); });
            ++index;
        }
    }
}

}  // namespace sf::detail

namespace sf {

template <class Owner, class Member>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, Member Owner::*member, std::optional<FieldRange> range)
        : FieldInfo(std::move(name)), member_(member), range_(range) {}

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
        if constexpr (detail::kRangeable<Member>) {
            if (range_) {
                Member value{};
                ReadValue<Member>(&value, in, context);
                detail::CheckRange(value, *range_);
                if (owner != nullptr)
                    static_cast<Owner*>(owner)->*member_ = std::move(value);
                return;
            }
        }
        ReadValue<Member>(owner != nullptr ? &(static_cast<Owner*>(owner)->*member_) : nullptr, in, context);
    }
    void Copy(const void* from, void* to, CloneContext& context) const override {
        CopyValue(static_cast<const Owner*>(from)->*member_, static_cast<Owner*>(to)->*member_, context);
    }

private:
    Member Owner::*member_;
    std::optional<FieldRange> range_;
};

template <class Owner, class Member>
std::shared_ptr<const FieldInfo> MakeFieldInfo(std::string name, Member Owner::*member,
                                               std::optional<FieldRange> range) {
    static_assert(IsFieldType<Member>, "this member type cannot be a scene field (see FieldCodec.h)");
    if constexpr (!detail::kRangeable<Member>) {
        if (range)
            throw std::logic_error("field " + name + " is not numeric and cannot have a range");
    }
    return std::make_shared<MemberField<Owner, Member>>(std::move(name), member, range);
}

}  // namespace sf
