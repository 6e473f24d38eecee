#pragma once
// A token of kind vector picture: a painted path kept as closed polygons in
// page coordinates, with the colours it was filled and stroked in.
#include "engine/tokens/Token.h"

#include <agg_path_storage.h>

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class VGPictureToken : public Token {
public:
  // stroke, fill: 0xRRGGBB; 0xFFFFFF for a painting that does not stroke or
  // does not fill (a white fill reads the same).
  VGPictureToken(const RectAlt& box, int32_t zOrder, const agg::path_storage& path, int32_t stroke, int32_t fill);
  VGPictureToken(const VGPictureToken& other) = default;
  void Assign(const Token& other) override;
  RectAlt GetRect() const override { return rect; }
  int32_t GetFillColor() const { return FillColor; }
  int32_t GetStrokeColor() const { return StrokeColor; }
  // The axis-aligned rectangles among the closed polygons of the path; reads
  // the path from its start, so it moves the path's read position.
  void GetRects(std::vector<RectAlt>& out);

  agg::path_storage Path;
  int32_t FillColor;
  int32_t StrokeColor;
};

// Four corners forming an axis-aligned rectangle that starts with a
// vertical edge. "WRT::inconsistency" for lists of different sizes.
bool IsRect(const std::vector<double>& xs, const std::vector<double>& ys);

} // namespace WRT
} // namespace Brevanteclor
