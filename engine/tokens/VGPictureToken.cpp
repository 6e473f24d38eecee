#include "engine/tokens/VGPictureToken.h"

#include "engine/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

VGPictureToken::VGPictureToken(const RectAlt& box, int zOrder, std::vector<Vertex> path_, uint32_t strokeColor_,
                               uint32_t fillColor_, bool hasStroke_, bool hasFill_)
    : Token(VGPicture, box, static_cast<float>(box.x1), static_cast<float>(box.y2), static_cast<float>(box.x2),
            static_cast<float>(box.y1)),
      path(std::move(path_)), strokeColor(strokeColor_), fillColor(fillColor_), hasStroke(hasStroke_),
      hasFill(hasFill_) {
  order = zOrder;
  empty = false;
}

void VGPictureToken::Assign(const Token& other) {
  Token::Assign(other);
  const VGPictureToken& source = other.AsVGPicture();
  if (&source == this)
    return;
  path = source.path;
  strokeColor = source.strokeColor;
  fillColor = source.fillColor;
  hasStroke = source.hasStroke;
  hasFill = source.hasFill;
}

void VGPictureToken::GetRects(std::vector<RectAlt>& out) const {
  out.clear();
  std::vector<double> xs, ys;
  xs.reserve(4);
  ys.reserve(4);
  bool mayBeRect = true;
  double px = 0, py = 0;
  for (const Vertex& v : path) {
    const unsigned command = v.command;
    if (command == stop)
      break;
    if (command == moveTo) {
      mayBeRect = true;
      xs.clear();
      ys.clear();
    } else if (command == lineTo) {
      // A corner coming back to the first one closes the four; it is not a fifth.
      if (xs.size() >= 4 && !(v.x == xs[0] && v.y == ys[0])) {
        mayBeRect = false;
      } else if (mayBeRect) {
        if (xs.empty() || xs.back() != px || ys.back() != py) {
          xs.push_back(px);
          ys.push_back(py);
        }
        if (!(v.x == xs[0] && v.y == ys[0])) {
          xs.push_back(v.x);
          ys.push_back(v.y);
        }
      }
    } else if ((command & endPoly) == endPoly) {
      if ((command & 0xCF) == 0x4F && mayBeRect && (IsRect(xs, ys) || IsRect(ys, xs)))
        out.push_back(RectAlt(std::min(xs[0], xs[2]), std::min(ys[0], ys[2]), std::max(xs[0], xs[2]),
                              std::max(ys[0], ys[2])));
      mayBeRect = true;
      xs.clear();
      ys.clear();
    } else {
      mayBeRect = false;
    }
    px = v.x;
    py = v.y;
  }
}

bool IsRect(const std::vector<double>& xs, const std::vector<double>& ys) {
  if (xs.size() != ys.size())
    WRT_THROW(inconsistency, static_cast<unsigned long long>(xs.size()), static_cast<unsigned long long>(ys.size()));
  if (xs.size() != 4)
    return false;
  return xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0];
}

} // namespace WRT
} // namespace Brevanteclor
