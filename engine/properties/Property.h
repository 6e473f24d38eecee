#pragma once
// A node of the property trees in which settings and templates are stored,
// and its writable form.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

typedef std::vector<std::pair<std::wstring, std::wstring>> Attrs;

class Property {
public:
  virtual ~Property() {}

  std::wstring name;
  bool used = false;
  bool isDefault = false;
  Attrs attrs;
  std::wstring value;
  std::vector<Property> subs;
};

class ExProperty : public Property {
public:
  // An empty name: "WRT::wrongParam".
  ExProperty(const std::wstring& name, bool used, bool isDefault, const std::wstring& value, const Attrs& attrs);
  // Appends a leaf. A node with a value takes no sub-nodes
  // ("WRT::operationNotAvailable"); an empty name is "WRT::wrongParam".
  void AddSub(const std::wstring& name, bool used, bool isDefault, const std::wstring& value, const Attrs& attrs);
};

// Property texts: decimal, "C" locale. A text that is no such number is
// "WRT::wrongFormat" with the text; the value then stays.
void StrToProp(const std::wstring& text, uint32_t& value);
void StrToProp(const std::wstring& text, double& value);
std::wstring PropToStr(uint32_t value);
std::wstring PropToStr(double value);

} // namespace WRT
} // namespace Brevanteclor
