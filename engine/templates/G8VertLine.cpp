#include "engine/templates/G8VertLine.h"

#include "engine/templates/PropertyNodes.h"

namespace Brevanteclor {
namespace WRT {
namespace G8 {

void VertLine::Load(const Property& node) {
  VertLine read;
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"Pos") {
        StrToProp(sub.value, read.Pos);
      } else if (sub.name == L"ColumnType") {
        if (sub.value == L"Default")
          read.ColumnType = 0;
        else if (sub.value == L"Text")
          read.ColumnType = 1;
        else if (sub.value == L"Skip")
          read.ColumnType = 2;
        else
          WRT_THROW(wrongFormat);
      }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  if (read.Pos < 0)
    WRT_THROW(wrongFormat, read.Pos);
  *this = read;
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
