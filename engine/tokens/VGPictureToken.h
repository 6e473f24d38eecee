#pragma once
// A token of kind vector picture: a painted path kept as a picture, its
// points in drawing space with their commands, and its two colours.
#include "engine/tokens/Token.h"

#include <vector>

namespace Brevanteclor {
namespace WRT {

class VGPictureToken : public Token {
public:
  struct Vertex {
    double x = 0, y = 0;
    unsigned command = 0;
  };
  // Path commands: 1 move-to, 2 line-to, low four bits all set end of
  // polygon, with 0x40 when it closes; 0 stops.
  enum : unsigned { stop = 0, moveTo = 1, lineTo = 2, endPoly = 0x0F, closeFlag = 0x40 };
  // The flags say what the painting did: a white fill (0xFFFFFF) is a fill
  // all the same, never taken for an unfilled path.
  VGPictureToken(const RectAlt& box, int zOrder, std::vector<Vertex> path, uint32_t strokeColor, uint32_t fillColor,
                 bool hasStroke = true, bool hasFill = true);
  VGPictureToken(const VGPictureToken& other) = default;
  void Assign(const Token& other) override;
  RectAlt GetRect() const override { return rect; }
  uint32_t GetFillColor() const { return fillColor; }
  uint32_t GetStrokeColor() const { return strokeColor; }
  bool HasFill() const { return hasFill; }
  bool HasStroke() const { return hasStroke; }
  // The axis-parallel rectangles among the closed polygons of the path.
  void GetRects(std::vector<RectAlt>& out) const;

  std::vector<Vertex> path;
  uint32_t strokeColor;
  uint32_t fillColor;
  bool hasStroke;
  bool hasFill;
};

// Four corners forming an axis-parallel rectangle that starts with a
// vertical edge. "WRT::inconsistency" for lists of different sizes.
bool IsRect(const std::vector<double>& xs, const std::vector<double>& ys);

} // namespace WRT
} // namespace Brevanteclor
