#pragma once
// The vertical extent of one band of a page's shapes, in twips from the
// page's top: the paragraphs that follow take them from the front to anchor
// the band's shapes beside them.

namespace Brevanteclor {
namespace WRT {

struct ShapeBlock {
  double Top = 0;
  double Bottom = 0;
};

} // namespace WRT
} // namespace Brevanteclor
