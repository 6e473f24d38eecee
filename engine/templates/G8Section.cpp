#include "engine/templates/G8Section.h"

#include "engine/templates/PropertyNodes.h"

#include <algorithm>
#include <cstdint>

namespace Brevanteclor {
namespace WRT {
namespace G8 {

namespace G8SectionDetail {

int32_t ReadInt(const std::wstring& text) {
  const double v = PropertyNodes::ReadDouble(text);
  if (!(v >= -2147483648.0 && v <= 2147483647.0) || v != static_cast<double>(static_cast<int64_t>(v)))
    WRT_THROW(wrongFormat, text);
  return static_cast<int32_t>(v);
}

} // namespace G8SectionDetail

void Section::Load(const Property& node) {
  namespace P = PropertyNodes;
  namespace D = G8SectionDetail;
  Section read;
  for (const Property& sub : node.subs) {
    if (sub.name == L"PosTop") {
      read.PosTop = D::ReadInt(P::LeafValue(sub));
    } else if (sub.name == L"Column") {
      Column column;
      for (const Property& c : sub.subs) {
        const std::wstring& value = P::LeafValue(c);
        if (c.name == L"X")
          column.X = D::ReadInt(value);
        else if (c.name == L"Type")
          column.Type = D::ReadInt(value);
        else if (c.name == L"Name")
          column.Name = value;
        else if (c.name == L"DefVal")
          column.DefVal = value;
        else
          WRT_THROW(wrongFormat, c.name);
      }
      read.Columns.push_back(column);
    } else {
      WRT_THROW(wrongFormat, sub.name);
    }
  }
  *this = read;
}

bool Section::IsSkipped() const {
  return std::all_of(Columns.begin(), Columns.end(), [](const Column& c) { return c.Type == 2; });
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
