#include "engine/templates/VertLine.h"

#include "engine/Raise.h"
#include "engine/templates/PropertyNodes.h"

#include <limits>

namespace Brevanteclor {
namespace WRT {

VertLine::VertLine(double x1, Type type_, const std::wstring& name_, const std::wstring& defaultValue_)
    : x(x1), type(type_), name(name_), defaultValue(defaultValue_) {
  if (!(x1 >= 0))
    WRT_THROW(wrongParam, x1);
}

void VertLine::SetX1(double value) {
  if (!(value >= 0 && value <= std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  x = value;
}

void VertLine::SetType(Type value) {
  if (static_cast<int>(value) < automatic || static_cast<int>(value) > skipped)
    WRT_THROW(outOfRange);
  type = value;
}

void VertLine::Save(ExProperty& node, bool all) const {
  node.AddSub(L"X1", true, false, PropToStr(x), Attrs());
  node.AddSub(L"Type", true, type == automatic, PropToStr(type), Attrs());
  if (all || !name.empty())
    node.AddSub(L"Name", true, name.empty(), name, Attrs());
  if (all || !defaultValue.empty())
    node.AddSub(L"DefVal", true, defaultValue.empty(), defaultValue, Attrs());
}

VertLine VertLine::Load(const Property& node) {
  namespace P = PropertyNodes;
  VertLine line(0, automatic, std::wstring(), std::wstring());
  bool haveX = false;
  for (const Property& sub : node.subs) {
    const std::wstring& value = P::LeafValue(sub);
    if (sub.name == L"X1") {
      line.SetX1(P::ReadDouble(value));
      haveX = true;
    } else if (sub.name == L"Type") {
      Type t = automatic;
      StrToProp(value, t);
      line.SetType(t);
    } else if (sub.name == L"Name") {
      line.name = value;
    } else if (sub.name == L"DefVal") {
      line.defaultValue = value;
    } else {
      WRT_THROW(wrongFormat, sub.name);
    }
  }
  if (!haveX)
    WRT_THROW(wrongFormat, std::wstring(L"X1"));
  return line;
}

void StrToProp(const std::wstring& text, VertLine::Type& type) {
  if (text == L"auto")
    type = VertLine::automatic;
  else if (text == L"text")
    type = VertLine::text;
  else if (text == L"skipped")
    type = VertLine::skipped;
  else
    WRT_THROW(inconsistency, text);
}

std::wstring PropToStr(VertLine::Type type) {
  switch (type) {
  case VertLine::automatic: return L"auto";
  case VertLine::text: return L"text";
  case VertLine::skipped: return L"skipped";
  }
  WRT_THROW(inconsistency, static_cast<int>(type));
}

} // namespace WRT
} // namespace Brevanteclor
