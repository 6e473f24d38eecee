/*
 * Turns the fields of stored items into text and back. Writers leave a default value out as an
 * empty field unless told otherwise, readers turn an empty field into the default, and Join and
 * Split carry the fields through one colon-separated string. Nothing is escaped, so a field must
 * not contain a colon itself. The number and colour readers raise on malformed input instead of
 * falling back to the default.
 */
#include "engine/ml/ContentFields.h"

#include "common/ProgressMonitor.h"
#include "common/Raise.h"
#include "common/NumberParsing.h"
#include "engine/Raise.h"
#include "engine/properties/PropertyTexts.h"

#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace WRT {
namespace ML {
namespace ContentFields {

// Gives one field more than there are colons: "a::b" yields "a", "" and "b", and an empty value
// yields a single empty field.
std::vector<std::wstring> Split(const std::wstring& value) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    const size_t colon = value.find(L':', start);
    if (colon == std::wstring::npos) {
      fields.push_back(value.substr(start));
      return fields;
    }
    fields.push_back(value.substr(start, colon - start));
    start = colon + 1;
  }
}

std::wstring Join(const std::vector<std::wstring>& fields) {
  std::wstring out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      out += L':';
    out += fields[i];
  }
  return out;
}

std::wstring Number6(double value, bool withDefaults) {
  if (value == 0 && !withDefaults)
    return std::wstring();
  char buffer[64];
  // Six significant digits, so 1234.567 is stored as 1234.57. The test for 0 turns a negative zero
  // into a plain "0".
  std::snprintf(buffer, sizeof buffer, "%g", value == 0 ? 0.0 : value);
  return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

std::wstring Number15(double value, bool withDefaults) {
  if (value == 0 && !withDefaults)
    return std::wstring();
  return PropToStr(value == 0 ? 0.0 : value);
}

double ReadCoordinate(const std::wstring& field) {
  if (field.empty())
    return 0;
  const double v = KOB::Str2Double(field, true);
  if (!std::isfinite(v))
    WRT_THROW(wrongFormat, field);
  return v;
}

double ReadSensorNumber(const std::wstring& field) {
  if (field.empty())
    return 0;
  const double v = KOB::Str2Double(field, true);
  if (!std::isfinite(v))
    WRT_THROW(wrongFormat, field);
  return v;
}

double ReadWeight(const std::wstring& field) {
  if (field.empty())
    return 0;
  const double v = KOB::Str2Double(field, true);
  if (!std::isfinite(v))
    WRT_THROW(wrongFormat, field);
  return v;
}

uint32_t ReadColor(const std::wstring& field) {
  if (field.empty())
    return 0xFF000000u;
  size_t i = field[0] == L'-' || field[0] == L'+' ? 1 : 0;
  // At most ten digits, leading zeros included, so the value built below stays under 10^10 and
  // cannot overflow; a lone sign is refused.
  if (i >= field.size() || field.size() - i > 10)
    WRT_THROW(wrongFormat, field);
  long long v = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < L'0' || field[i] > L'9')
      WRT_THROW(wrongFormat, field);
    v = v * 10 + (field[i] - L'0');
  }
  if (field[0] == L'-')
    v = -v;
  if (v < -2147483648LL || v > 4294967295LL)
    WRT_THROW(wrongFormat, field);
  // A negative value keeps its two's complement bits: -16777216 and 4278190080 both give
  // 0xFF000000.
  return static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu);
}

uint32_t ReadSensorColor(const std::wstring& field) {
  if (field.empty())
    return 0xFF000000u;
  return static_cast<uint32_t>(KOB::Str2Int(field, true, 10));
}

std::wstring ColorText(uint32_t color, bool withDefaults) {
  if (color == 0xFF000000u && !withDefaults)
    return std::wstring();
  // Written signed, so 0xFFFFFFFF becomes "-1", which ReadColor turns back into the same bits.
  return std::to_wstring(static_cast<int32_t>(color));
}

bool ReadFlag(const std::wstring& field, bool defaultValue) {
  if (field.empty())
    return defaultValue;
  bool v = false;
  StrToProp(field, v);
  return v;
}

// ReadFlag must be given the same defaultValue, or an omitted flag reads back as its opposite.
std::wstring FlagText(bool value, bool defaultValue, bool withDefaults) {
  if (value == defaultValue && !withDefaults)
    return std::wstring();
  return value ? L"true" : L"false";
}

void PollAbort(KOB::ProgressMonitor* monitor) {
  if (monitor && monitor->IsAborted())
    KOB_THROW(aborted);
}

} // namespace ContentFields
} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
