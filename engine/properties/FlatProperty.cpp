#include "engine/properties/FlatProperty.h"

#include "common/NumberParsing.h"
#include "engine/Raise.h"

#include <map>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace FlatPropertyDetail {

void Flatten(const ExProperty& root, std::vector<FlatExProperty>& out, int depth) {
  if (depth > kMaxPropertyDepth)
    WRT_THROW(operationNotAvailable, root.name);
  std::set<std::wstring> parents;
  for (const ExProperty& sub : root.subs) {
    if (!sub.value.empty() && !sub.subs.empty())
      WRT_THROW(operationNotAvailable, sub.name);
    if (!sub.attrs.empty())
      WRT_THROW(operationNotAvailable, sub.name);
    if (sub.subs.empty()) {
      out.push_back(FlatExProperty(sub.name, sub.value, sub.used, sub.isDefault));
      continue;
    }
    // Two parents of one name would come back as one.
    if (!parents.insert(sub.name).second)
      WRT_THROW(operationNotAvailable, sub.name);
    std::vector<FlatExProperty> inner;
    Flatten(sub, inner, depth + 1);
    for (FlatExProperty& e : inner) {
      e.name = sub.name + L"." + e.name;
      out.push_back(std::move(e));
    }
  }
}

void Unflatten(std::vector<FlatProperty>& entries, Property& root, int depth) {
  if (depth > kMaxPropertyDepth)
    WRT_THROW(wrongFormat, root.name);
  root.subs.clear();
  std::map<std::wstring, std::vector<FlatProperty>> heads;
  for (size_t i = 0; i < entries.size(); ++i) {
    FlatProperty& e = entries[i];
    if (e.name.empty())
      WRT_THROW(wrongFormat, KOB::ErrorData(std::to_wstring(entries.size())), std::to_wstring(i));
    const size_t dot = e.name.find(L'.');
    if (dot == 0 || e.name.back() == L'.')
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
    Unflatten(head.second, sub, depth + 1);
  }
}

} // namespace FlatPropertyDetail

FlatProperty::FlatProperty(const std::wstring& name_, const std::wstring& value_) : name(name_), value(value_) {
  if (name_.empty())
    WRT_THROW(wrongParam);
}

void PropToFlatProps(const ExProperty& root, std::vector<FlatExProperty>& out) {
  out.clear();
  out.reserve(root.subs.size());
  FlatPropertyDetail::Flatten(root, out, 1);
}

void FlatPropsToProp(std::vector<FlatProperty> entries, Property& root) {
  FlatPropertyDetail::Unflatten(entries, root, 1);
}

} // namespace WRT
} // namespace Brevanteclor
