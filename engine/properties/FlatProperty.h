#pragma once
// The flat form of property trees: one entry per leaf, named by its path.
#include "engine/properties/ExProperty.h"

#include <vector>

namespace Brevanteclor {
namespace WRT {

// One leaf of the flat form: its path below the root ("A.B.C") and value.
class FlatProperty {
public:
  // An empty name: "WRT::wrongParam".
  FlatProperty(const std::wstring& name, const std::wstring& value);
  std::wstring name;
  std::wstring value;
};

class FlatExProperty : public FlatProperty {
public:
  // Built like a FlatProperty; the flags are given afterwards.
  FlatExProperty(const std::wstring& name, const std::wstring& value) : FlatProperty(name, value) {}
  bool applicable = false;
  bool isDefault = false;
};

// Every leaf below root in depth-first order, root itself not examined. A sub
// with attributes, or with both a value and subs, is
// "WRT::operationNotAvailable"; out keeps the entries appended before it.
void PropToFlatProps(const ExProperty& root, std::vector<FlatExProperty>& out);
// Replaces root's subs: undotted entries first in input order, then one sub per
// distinct head in ascending order. An empty name, a name whose first "."
// begins or ends it, or a path deeper than kMaxPropertyDepth:
// "WRT::wrongFormat".
void FlatPropsToProp(std::vector<FlatProperty> entries, Property& root);

} // namespace WRT
} // namespace Brevanteclor
