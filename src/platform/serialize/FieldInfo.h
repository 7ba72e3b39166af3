#pragma once
// Scene fields of component types. TypeBuilder::Field() makes one FieldInfo per registered member.

#include <memory>
#include <string>

namespace sf {

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

template <class Owner, class Member>
std::shared_ptr<const FieldInfo> MakeFieldInfo(std::string name, Member Owner::* /*member*/) {
    return std::make_shared<FieldInfo>(std::move(name));
}

}  // namespace sf
