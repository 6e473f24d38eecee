#pragma once
// The write side of the property trees: the node savers build, with the
// saver's two marks per node.
#include "engine/properties/PropertyNode.h"

namespace Brevanteclor {
namespace WRT {

class ExProperty {
public:
  typedef std::list<ExProperty> Subs;

  // An empty name: "WRT::wrongParam".
  ExProperty(const std::wstring& name, bool applicable, bool isDefault, const Attrs& attrs);
  ExProperty(const std::wstring& name, bool applicable, bool isDefault, const std::wstring& value, const Attrs& attrs);

  // Appends a sub without value and returns it for filling. A node with a
  // value takes no subs ("WRT::operationNotAvailable", checked first); an
  // empty name is "WRT::wrongParam". Nothing is appended on failure.
  ExProperty& AddSub(const std::wstring& name, bool applicable, bool isDefault, const Attrs& attrs);
  // Appends a leaf with a value; same refusals.
  void AddSub(const std::wstring& name, bool applicable, bool isDefault, const std::wstring& value, const Attrs& attrs);

  std::wstring name;
  // The saver's marks: the key applies, and the value is the key's default.
  bool applicable;
  bool isDefault;
  Attrs attrs;
  std::wstring value;
  Subs subs;
};

} // namespace WRT
} // namespace Brevanteclor
