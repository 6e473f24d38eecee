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
  if (text.empty() || in.fail() || !in.eof() || v < 0 || v > 4294967295LL)
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint32_t>(v);
}

void StrToProp(const std::wstring& text, uint16_t& value) {
  uint32_t v = 0;
  StrToProp(text, v);
  if (v > 65535u)
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint16_t>(v);
}

void StrToProp(const std::wstring& text, uint8_t& value) {
  uint32_t v = 0;
  StrToProp(text, v);
  if (v > 255u)
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint8_t>(v);
}

void StrToProp(const std::wstring& text, bool& value) {
  std::wstring upper;
  for (wchar_t c : text)
    upper.push_back(c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c);
  if (upper == L"TRUE" || text == L"1")
    value = true;
  else if (upper == L"FALSE" || text == L"0")
    value = false;
  else
    WRT_THROW(wrongFormat, text);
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

std::wstring PropToStr(uint16_t value) { return PropToStr(static_cast<uint32_t>(value)); }

std::wstring PropToStr(uint8_t value) { return PropToStr(static_cast<uint32_t>(value)); }

std::wstring PropToStr(double value) {
  // 15 digits first, so that values such as 97.2 keep their short form;
  // more only where 15 would not read back as the same double.
  std::wstring text;
  for (int precision = 15; precision <= 17; ++precision) {
    std::wostringstream out;
    KOB::ImbueStdLocaleW(out);
    out.precision(precision);
    out << value;
    text = out.str();
    std::wistringstream in(text);
    KOB::ImbueStdLocaleW(in);
    double back = 0;
    in >> back;
    if (!in.fail() && back == value)
      break;
  }
  return text;
}

std::wstring PropToStr(bool value) { return value ? L"true" : L"false"; }

} // namespace WRT
} // namespace Brevanteclor
