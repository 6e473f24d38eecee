#include "app/Dialogs/AddWatermarkDialog.h"

#include "app/Common/LogStream.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

QPointF AddWatermarkDialog::GetWatermarkPosition(int anchor, QSize page, double margin, double angle, QSize mark) {
  if (static_cast<unsigned>(anchor) > 8 || !std::isfinite(margin) || !std::isfinite(angle)) {
    VYK_LOG << "What?";
    return QPointF(0, 0);
  }
  const double c = std::cos(angle), s = std::sin(angle);
  const double W = page.width(), H = page.height(), w = mark.width(), h = mark.height();
  const double xs[] = {0, w * c, -h * s, w * c - h * s};
  const double ys[] = {0, w * s, h * c, w * s + h * c};
  const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
  const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
  double x = 0, y = 0;
  switch (anchor % 3) {
  case 0: x = margin - minX; break;
  case 1: x = W / 2 - (w * c - h * s) / 2; break;
  default: x = W - margin - maxX;
  }
  switch (anchor / 3) {
  case 0: y = margin - minY; break;
  case 1: y = H / 2 - (w * s + h * c) / 2; break;
  default: y = H - margin - maxY;
  }
  return QPointF(x, y);
}

} // namespace Vyk
} // namespace Brevanteclor
