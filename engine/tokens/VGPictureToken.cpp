/*
 * Keeps a painted path together with its colours and picks the axis-aligned rectangles out of it.
 * GetRects walks the vertices once, gathers the corners of the current polygon in two parallel
 * lists, and asks IsRect about them when the polygon ends. The path's read position is shared
 * state: the walk rewinds it first and leaves it at the end.
 */
#include "engine/tokens/VGPictureToken.h"

#include "engine/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

VGPictureToken::VGPictureToken(const RectAlt& box, int32_t zOrder, const agg::path_storage& path, int32_t stroke,
                               int32_t fill)
    : Token(VGPicture, box, static_cast<float>(box.x1), static_cast<float>(box.y2), static_cast<float>(box.x2),
            static_cast<float>(box.y1)),
      Path(path), FillColor(fill), StrokeColor(stroke) {
  Path.rewind(0);
  textEnd = right;
  order = zOrder;
  empty = false;
}

void VGPictureToken::Assign(const Token& other) {
  Token::Assign(other);
  const VGPictureToken& source = other.AsVGPicture();
  // The path's own assignment empties it before copying: on itself it would
  // lose every vertex.
  if (&source == this)
    return;
  Path = source.Path;
  FillColor = source.FillColor;
  StrokeColor = source.StrokeColor;
}

void VGPictureToken::GetRects(std::vector<RectAlt>& out) {
  out.clear();
  Path.rewind(0);
  std::vector<double> xs, ys;
  xs.reserve(4);
  ys.reserve(4);
  bool mayBeRect = true;
  double px = 0, py = 0;
  for (;;) {
    double x = 0, y = 0;
    // The storage answers a stop once its read position reaches the end.
    const unsigned command = Path.vertex(&x, &y);
    if (command == agg::path_cmd_stop)
      break;
    if (command == agg::path_cmd_move_to) {
      mayBeRect = true;
      xs.clear();
      ys.clear();
    } else if (command == agg::path_cmd_line_to) {
      // A corner coming back to the first one closes the four; it is not a fifth.
      if (xs.size() >= 4 && !(x == xs[0] && y == ys[0])) {
        mayBeRect = false;
      } else if (mayBeRect) {
        // The start of an edge is added only when it is not already the last corner, so the joint
        // of two edges is stored once. Lines from 0,0 to 0,10 to 5,10 to 5,0 and back give xs
        // 0,0,5,5 and ys 0,10,10,0.
        if (xs.empty() || xs.back() != px || ys.back() != py) {
          xs.push_back(px);
          ys.push_back(py);
        }
        if (!(x == xs[0] && y == ys[0])) {
          xs.push_back(x);
          ys.push_back(y);
        }
      }
    } else if (agg::is_end_poly(command)) {
      // The mask ignores the winding flags 0x10 and 0x20 but requires the close flag 0x40, so an
      // open polygon is skipped. The swapped call accepts a rectangle whose first edge is
      // horizontal; corners 0 and 2 are opposite either way.
      if ((command & 0xCF) == 0x4F && mayBeRect && (IsRect(xs, ys) || IsRect(ys, xs)))
        out.push_back(RectAlt(std::min(xs[0], xs[2]), std::min(ys[0], ys[2]), std::max(xs[0], xs[2]),
                              std::max(ys[0], ys[2])));
      mayBeRect = true;
      xs.clear();
      ys.clear();
    } else {
      mayBeRect = false;
    }
    px = x;
    py = y;
  }
}

bool IsRect(const std::vector<double>& xs, const std::vector<double>& ys) {
  if (xs.size() != ys.size())
    WRT_THROW(inconsistency, static_cast<unsigned long long>(xs.size()), static_cast<unsigned long long>(ys.size()));
  if (xs.size() != 4)
    return false;
  // The comparison is exact: a corner off by the smallest rounding fails.
  return xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0];
}

} // namespace WRT
} // namespace Brevanteclor
