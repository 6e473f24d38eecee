#pragma once
// One column line of a table structure, in points.
#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;

struct VertLine {
  enum Type : int { automatic = 0, text = 1, skipped = 2 };
  // x below 0: "WRT::wrongParam".
  VertLine(double x1, Type type, const std::wstring& name, const std::wstring& defaultValue);
  double GetX1() const { return x; }
  Type GetType() const { return type; }
  const std::wstring& GetName() const { return name; }
  const std::wstring& GetDefVal() const { return defaultValue; }
  // Outside 0..largest double, or a type outside 0..2: "WRT::outOfRange".
  void SetX1(double value);
  void SetType(Type value);

  bool operator==(const VertLine& o) const {
    return x == o.x && type == o.type && name == o.name && defaultValue == o.defaultValue;
  }
  bool operator!=(const VertLine& o) const { return !(*this == o); }

  // Children "X1" and "Type" always, "Name" and "DefVal" when not empty (all: always).
  void Save(ExProperty& node, bool all) const;
  // A line from such a node: "X1" is required, unknown children refused
  // ("WRT::wrongFormat").
  static VertLine Load(const Property& node);

  double x;
  Type type;
  std::wstring name;
  std::wstring defaultValue;
};

// "auto", "text", "skipped"; anything else is "WRT::inconsistency".
void StrToProp(const std::wstring& text, VertLine::Type& type);
std::wstring PropToStr(VertLine::Type type);

} // namespace WRT
} // namespace Brevanteclor
