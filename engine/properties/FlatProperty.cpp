#include "engine/properties/FlatProperty.h"

#include "engine/Raise.h"

#include <algorithm>
#include <map>

namespace Brevanteclor {
namespace WRT {

FlatProperty::FlatProperty(const std::wstring& name_, const std::wstring& value_) : name(name_), value(value_) {
  if (name_.empty())
    WRT_THROW(wrongParam);
}

void PropToFlatProps(const ExProperty& root, std::vector<FlatExProperty>& out) {
  out.clear();
  out.reserve(root.subs.size());
  for (const ExProperty& sub : root.subs) {
    if (!sub.value.empty() && !sub.subs.empty())
      WRT_THROW(operationNotAvailable);
    if (!sub.attrs.empty())
      WRT_THROW(operationNotAvailable);
    if (sub.subs.empty()) {
      FlatExProperty leaf(sub.name, sub.value);
      leaf.applicable = sub.applicable;
      leaf.isDefault = sub.isDefault;
      out.push_back(std::move(leaf));
      continue;
    }
    std::vector<FlatExProperty> inner;
    PropToFlatProps(sub, inner);
    for (FlatExProperty& e : inner) {
      e.name = sub.name + L"." + e.name;
      out.push_back(std::move(e));
    }
  }
}

void FlatPropsToProp(std::vector<FlatProperty> entries, Property& root) {
  root.subs.clear();
  std::map<std::wstring, std::vector<FlatProperty>> heads;
  for (size_t i = 0; i < entries.size(); ++i) {
    FlatProperty& e = entries[i];
    if (e.name.empty())
      WRT_THROW(wrongFormat, KOB::ErrorData(std::to_wstring(entries.size())), std::to_wstring(i));
    const size_t dot = e.name.find(L'.');
    if (dot != std::wstring::npos && (dot == 0 || dot + 1 == e.name.size()))
      WRT_THROW(wrongFormat, e.name);
    // Each head is one level of the tree built below: a path of more levels
    // than the readers take is refused here, not followed down the stack.
    if (std::count(e.name.begin(), e.name.end(), L'.') >= kMaxPropertyDepth)
      WRT_THROW(wrongFormat, e.name);
    if (dot == std::wstring::npos) {
      root.subs.emplace_back();
      root.subs.back().name = e.name;
      root.subs.back().value = std::move(e.value);
      continue;
    }
    heads[e.name.substr(0, dot)].push_back(FlatProperty(e.name.substr(dot + 1), e.value));
  }
  for (auto& head : heads) {
    root.subs.emplace_back();
    Property& sub = root.subs.back();
    sub.name = head.first;
    FlatPropsToProp(std::move(head.second), sub);
  }
}

} // namespace WRT
} // namespace Brevanteclor
