#pragma once
// Test helpers for property trees: a saved tree read back as a loader sees it
// (names, attributes, values and subs; the saver's marks dropped), and the
// i-th sub of a list.
#include "engine/properties/Property.h"

#include <iterator>
#include <list>

namespace Brevanteclor {
namespace WRT {
namespace PropertyTreeSupport {

inline Property ToProperty(const ExProperty& node) {
  Property p;
  p.name = node.name;
  p.attrs = node.attrs;
  p.value = node.value;
  for (const ExProperty& sub : node.subs)
    p.subs.push_back(ToProperty(sub));
  return p;
}

inline const Property& ToProperty(const Property& node) { return node; }

template <class T> T& At(std::list<T>& list, size_t i) { return *std::next(list.begin(), static_cast<long>(i)); }
template <class T> const T& At(const std::list<T>& list, size_t i) {
  return *std::next(list.begin(), static_cast<long>(i));
}

} // namespace PropertyTreeSupport
} // namespace WRT
} // namespace Brevanteclor
