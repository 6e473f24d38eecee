#include "engine/templates/Section.h"

#include "engine/Raise.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

Section::Section(double y1, double y2) : m_ts(std::make_shared<TableStructure>()) {
  if (!(y1 >= 0))
    WRT_THROW(wrongParam, y1);
  m_band.Y1 = std::min(y1, y2);
  m_band.Y2 = std::max(y1, y2);
}

} // namespace WRT
} // namespace Brevanteclor
