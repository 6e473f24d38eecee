#include "engine/properties/ExProperty.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

ExProperty::ExProperty(const std::wstring& name_, bool applicable_, bool isDefault_, const Attrs& attrs_)
    : name(name_), applicable(applicable_), isDefault(isDefault_), attrs(attrs_) {
  if (name_.empty())
    WRT_THROW(wrongParam);
}

ExProperty::ExProperty(const std::wstring& name_, bool applicable_, bool isDefault_, const std::wstring& value_,
                       const Attrs& attrs_)
    : name(name_), applicable(applicable_), isDefault(isDefault_), attrs(attrs_), value(value_) {
  if (name_.empty())
    WRT_THROW(wrongParam);
}

ExProperty& ExProperty::AddSub(const std::wstring& name_, bool applicable_, bool isDefault_, const Attrs& attrs_) {
  if (!value.empty())
    WRT_THROW(operationNotAvailable, value, name_);
  if (name_.empty())
    WRT_THROW(wrongParam);
  subs.push_back(ExProperty(name_, applicable_, isDefault_, attrs_));
  return subs.back();
}

void ExProperty::AddSub(const std::wstring& name_, bool applicable_, bool isDefault_, const std::wstring& value_,
                        const Attrs& attrs_) {
  if (!value.empty())
    WRT_THROW(operationNotAvailable, value, name_);
  if (name_.empty())
    WRT_THROW(wrongParam);
  subs.push_back(ExProperty(name_, applicable_, isDefault_, value_, attrs_));
}

} // namespace WRT
} // namespace Brevanteclor
