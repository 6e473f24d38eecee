#include "engine/templates/G8Section.h"

#include "engine/templates/PropertyNodes.h"

#include <algorithm>
#include <cstdint>

namespace Brevanteclor {
namespace WRT {
namespace G8 {

void Section::Load(const Property& node) {
  namespace P = PropertyNodes;
  Section read;
  for (const Property& sub : node.subs) {
    if (sub.name == L"PosTop") {
      read.PosTop = P::ReadInt32(P::LeafValue(sub));
    } else if (sub.name == L"Column") {
      Column column;
      for (const Property& c : sub.subs) {
        const std::wstring& value = P::LeafValue(c);
        if (c.name == L"X")
          column.X = P::ReadInt32(value);
        else if (c.name == L"Type")
          column.Type = P::ReadInt32(value);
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
