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

// Property texts: decimal, "C" locale. A text that is no such number (or
// one outside the type's range) is "WRT::wrongFormat" with the text; the
// value then stays.
void StrToProp(const std::wstring& text, uint32_t& value);
void StrToProp(const std::wstring& text, uint16_t& value);
void StrToProp(const std::wstring& text, uint8_t& value);
void StrToProp(const std::wstring& text, double& value);
// "true"/"false" in any letter case, "1" or "0"; anything else (blanks
// included) is "WRT::wrongFormat" with the text.
void StrToProp(const std::wstring& text, bool& value);
std::wstring PropToStr(uint32_t value);
std::wstring PropToStr(uint16_t value);
// A number, never a character.
std::wstring PropToStr(uint8_t value);
// The shortest text of up to 17 significant digits that reads back equal.
std::wstring PropToStr(double value);
std::wstring PropToStr(bool value);

} // namespace WRT
} // namespace Brevanteclor
