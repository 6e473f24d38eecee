#pragma once
// Small helpers shared by the template records' savers and loaders.
#include "engine/Raise.h"
#include "engine/properties/Property.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace Brevanteclor {
namespace WRT {
namespace PropertyNodes {

// Appends a child node to node and lets fill write into it.
template <class Fill> void AddNode(ExProperty& node, const wchar_t* name, bool isDefault, Fill fill) {
  fill(node.AddSub(name, true, isDefault, Attrs()));
}

// A child that must be a leaf: one with children of its own is
// "WRT::wrongFormat" with its name.
inline const std::wstring& LeafValue(const Property& sub) {
  if (!sub.subs.empty())
    WRT_THROW(wrongFormat, sub.name);
  return sub.value;
}

// "true"/"1" and "false"/"0", words in any ASCII letter case; anything else
// is "WRT::wrongFormat" with the text.
inline bool ReadBool(const std::wstring& text) {
  bool value = false;
  StrToProp(text, value);
  return value;
}

// An older record's number brought into [lo, hi]; no number at all is
// "WRT::wrongFormat".
inline double Clamped(double v, double lo, double hi) {
  if (std::isnan(v))
    WRT_THROW(wrongFormat, v);
  return std::clamp(v, lo, hi);
}

inline double ReadDouble(const std::wstring& text) {
  double v = 0;
  StrToProp(text, v);
  return v;
}

// A whole decimal number of 32 bits, sign allowed; anything else is
// "WRT::wrongFormat" with the text.
inline int32_t ReadInt32(const std::wstring& text) {
  size_t i = text.empty() || (text[0] != L'-' && text[0] != L'+') ? 0 : 1;
  if (i >= text.size() || text.size() - i > 10)
    WRT_THROW(wrongFormat, text);
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9')
      WRT_THROW(wrongFormat, text);
    v = v * 10 + (text[i] - L'0');
  }
  if (text[0] == L'-')
    v = -v;
  if (v < -2147483648LL || v > 2147483647LL)
    WRT_THROW(wrongFormat, text);
  return static_cast<int32_t>(v);
}

// The loader's own "WRT::wrongFormat" record after a child's failure.
inline void AddWrongFormat(KOB::Errors& errors, const char* where, int line) {
  errors.Add(KOB::ErrorCode(GetErrorCodeName(wrongFormat)), where, line);
}

} // namespace PropertyNodes
} // namespace WRT
} // namespace Brevanteclor
