#pragma once
// One column line of a table structure: where a column begins (points), the
// kind of that column, its name and a default value for its cells.

#include "common/Points.h"

#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;
namespace G8 {
class VertLine;
}
namespace G9 {
class VertLine;
}

struct VertLine {
  // "auto", "text", "skipped".
  enum Type : int { automatic = 0, text = 1, skipped = 2 };
  typedef KOB::Points X1;

  static const wchar_t* GetX1Name() { return L"X1"; }
  static X1 GetX1Min() { return 0; }
  static X1 GetX1Max();
  static X1 GetX1Default() { return 0; }
  static const wchar_t* GetTypeName() { return L"Type"; }
  static Type GetTypeMin() { return automatic; }
  static Type GetTypeMax() { return skipped; }
  static Type GetTypeDefault() { return automatic; }
  static const wchar_t* GetNameName() { return L"Name"; }
  static std::wstring GetNameDefault() { return std::wstring(); }
  static const wchar_t* GetDefValName() { return L"DefVal"; }
  static std::wstring GetDefValDefault() { return std::wstring(); }
  bool IsX1Applicable() const { return true; }
  bool IsTypeApplicable() const { return true; }
  bool IsNameApplicable() const { return true; }
  bool IsDefValApplicable() const { return true; }

  VertLine() { SetDefaults(); }
  // x below 0: "WRT::wrongParam"; the type is not checked, and a NaN
  // position, below nothing, is kept.
  VertLine(KOB::Points x1, Type type, const std::wstring& name, const std::wstring& defaultValue);
  // From the older formats' lines: 8.0 kinds 0..2 and 9.0 kinds 1..3 become
  // auto, text, skipped; another kind is "WRT::inconsistency" with it. The
  // position is taken as it is.
  explicit VertLine(const G8::VertLine& line);
  explicit VertLine(const G9::VertLine& line);
  VertLine& operator=(const G8::VertLine& line);
  VertLine& operator=(const G9::VertLine& line);
  void SetDefaults();

  X1 GetX1() const { return x; }
  Type GetType() const { return type; }
  const std::wstring& GetName() const { return Name; }
  const std::wstring& GetDefVal() const { return DefVal; }
  // Below 0 or above the largest double, or a type outside 0..2:
  // "WRT::outOfRange", the value stays. A NaN lies outside no limit and is
  // stored, as the table structure's offsets store it.
  void SetX1(X1 value);
  void SetType(Type value);
  void SetName(const std::wstring& value) { Name = value; }
  void SetDefVal(const std::wstring& value) { DefVal = value; }

  bool operator==(const VertLine& o) const {
    return x == o.x && type == o.type && Name == o.Name && DefVal == o.DefVal;
  }
  bool operator!=(const VertLine& o) const { return !(*this == o); }
  // By position only.
  bool operator<(const VertLine& o) const { return x < o.x; }

  // Children "X1", "Type", "Name", "DefVal" in this order, each left out at
  // its default unless saveAll is set.
  void Save(ExProperty& node, bool saveAll) const;
  // From the defaults, the children in stored order (the last of a repeated
  // key wins). An unknown child or one with children of its own is
  // "WRT::wrongFormat" with its name; a child's failure is followed by one
  // "WRT::wrongFormat" record. The line is filled in place: a failure leaves
  // what was read before it. A default value read is "WRT::notImplemented".
  void Load(const Property& node);

  // The position and the kind: a class cannot hold a field under the name of
  // its own type, so these two are not called X1 and Type.
  X1 x;
  Type type;
  std::wstring Name;
  std::wstring DefVal;
};

// "auto", "text", "skipped", exactly; anything else is "WRT::inconsistency"
// with the text (the output stays).
void StrToProp(const std::wstring& text, VertLine::Type& type);
// A value outside 0..2: "WRT::inconsistency" with the value.
std::wstring PropToStr(VertLine::Type type);

} // namespace WRT
} // namespace Brevanteclor
