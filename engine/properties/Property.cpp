#include "engine/properties/Property.h"

#include "common/Locale.h"
#include "engine/Raise.h"

#include <cerrno>
#include <cmath>
#include <cwchar>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

ExProperty::ExProperty(const std::wstring& name_, bool used_, bool isDefault_, const std::wstring& value_,
                       const Attrs& attrs_) {
  if (name_.empty())
    WRT_THROW(wrongParam);
  name = name_;
  used = used_;
  isDefault = isDefault_;
  value = value_;
  attrs = attrs_;
}

void ExProperty::AddSub(const std::wstring& name_, bool used_, bool isDefault_, const std::wstring& value_,
                        const Attrs& attrs_) {
  if (!value.empty())
    WRT_THROW(operationNotAvailable, value, name_);
  if (name_.empty())
    WRT_THROW(wrongParam);
  Property sub;
  sub.name = name_;
  sub.used = used_;
  sub.isDefault = isDefault_;
  sub.value = value_;
  sub.attrs = attrs_;
  subs.push_back(sub);
}

void StrToProp(const std::wstring& text, uint32_t& value) {
  std::wistringstream in(text);
  KOB::ImbueStdLocaleW(in);
  long long v = 0;
  in >> v;
  if (text.empty() || in.fail() || !in.eof() || v < 0 || v > 2147483647LL)
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint32_t>(v);
}

void StrToProp(const std::wstring& text, double& value) {
  std::wistringstream in(text);
  KOB::ImbueStdLocaleW(in);
  double v = 0;
  in >> v;
  if (text.empty() || in.fail() || !in.eof())
    WRT_THROW(wrongFormat, text);
  value = v;
}

std::wstring PropToStr(uint32_t value) {
  std::wostringstream out;
  KOB::ImbueStdLocaleW(out);
  out << value;
  return out.str();
}

std::wstring PropToStr(double value) {
  std::wostringstream out;
  KOB::ImbueStdLocaleW(out);
  out.precision(15);
  out << value;
  return out.str();
}

} // namespace WRT
} // namespace Brevanteclor
