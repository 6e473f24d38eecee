/*
 * Reads one column line from a settings node in place, so a repeated child overrides the earlier
 * one and the type words become 0, 1 or 2.
 */
#include "engine/templates/G8VertLine.h"

#include "engine/templates/PropertyNodes.h"

namespace Brevanteclor {
namespace WRT {
namespace G8 {

void VertLine::Load(const Property& node) {
  Pos = 0;
  ColumnType = 0;
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"Pos") {
        StrToProp(sub.value, Pos);
      } else if (sub.name == L"ColumnType") {
        if (sub.value == L"Default")
          ColumnType = 0;
        else if (sub.value == L"Text")
          ColumnType = 1;
        else if (sub.value == L"Skip")
          ColumnType = 2;
        else
          WRT_THROW(wrongFormat);
      }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  // Tested once after the loop, so only the last position counts: -3 followed by 5 passes. Outside
  // the try, the error gets no second wrongFormat.
  if (Pos < 0)
    WRT_THROW(wrongFormat, Pos);
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
