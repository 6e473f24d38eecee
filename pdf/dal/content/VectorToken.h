#pragma once
// One painted path of a content as a token: the run of path construction
// and clipping operators ended by its painting operator (the anchor). Its
// subpaths begin at m or re; its stroke and fill modes are the painting
// operator's, its clip mode the W or W* right before it. Nothing is kept:
// every answer walks the list around the anchor, every edit goes through
// the content's edits (recorded for undo). Deleted operators stay as
// placeholders, which the walks pass over.
#include "pdf/dal/content/PathToken.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// One element of a new path in the token's own space.
struct PathElement {
  enum Kind : int32_t { ClosePath = 0, MoveTo = 1, LineTo = 2, CurveTo = 3 };
  int32_t kind = MoveTo;
  PointUS p1, p2, p3; // control points and end point (MoveTo, LineTo: p3)
};
typedef std::vector<PathElement> PathOC;

class VectorToken : public PathToken {
public:
  typedef std::shared_ptr<VectorToken> Ptr;

  // On the painting operator at it ("MUZ::ERR_WRONG_PARAM", data: the type
  // code, for another operator).
  VectorToken(Core::Ptr core, Content::Ptr content, const OpIt& it);
  // Writes path before the painting operator at it ("MUZ::ERR_INCONSISTENCY"
  // for another operator), with the default line state and colours, placed
  // by matrix (singular: "MUZ::ERR_WRONG_PARAM"; an element kind outside
  // 0 to 3: "MUZ::ERR_WRONG_PARAM", data: the kind). An empty path is one
  // point at the origin.
  VectorToken(Core::Ptr core, Content::Ptr content, const OpIt& it, const PathOC& path, bool stroke,
              const MatrixOC2US& matrix);

  OpIt GetTokenFirstOpIt() const override;

  bool GetStrokeMode() const override;
  void SetStrokeMode(bool stroke) override;
  FillMode GetFillMode() const override;
  void SetFillMode(FillMode mode) override;
  FillMode GetClipMode() const override;
  void SetClipMode(FillMode mode) override;

  size_t GetSubpathsNum() const;
  // A new subpath 0 of one point (user space).
  void AddSubpath(const PointUS& point);
  // "MUZ::ERR_OUT_OF_RANGE" for an index not there, or the only subpath.
  void DeleteSubpath(size_t index);
  void CloseSubpath(size_t index);
  bool IsSubpathClosed(size_t index) const;
  // The re at it as m, three l and h; it moves to the m.
  // "MUZ::ERR_OUT_OF_RANGE" for another operator.
  void ReplaceRectangleWithLines(OpIt& it);

  // Lines and points of a subpath: each segment is a line, a closed
  // subpath has its closing line too; point 0 is where it begins, point j
  // the end of segment j (an re: its four corners). Indexes not there:
  // "MUZ::ERR_OUT_OF_RANGE".
  size_t GetLinesNum(size_t index) const;
  size_t GetPointsNum(size_t index) const;
  KOB::Point<ContentSpace> GetPointC(size_t index, size_t point) const;
  PointUS GetPoint(size_t index, size_t point) const;
  // The control points of line k; false for a straight line.
  bool GetControlPointsC(size_t index, size_t line, KOB::Point<ContentSpace>& first,
                         KOB::Point<ContentSpace>& second) const;
  // Moves point j to the user-space point (an re is written out as lines
  // first).
  void SetPoint(size_t index, size_t point, const PointUS& to);

  // The path's points (ends and control points) in content space, in
  // order; curves flattened into lines when flatten is set.
  std::vector<std::vector<PointUS>> GetOutline(bool flatten) const;
  // The box of the path's points in content space (control points
  // included); empty (all 0) for a path without points.
  RectAltOC GetBoundingRectO() const override;
  // True when the user-space point is painted by the token: inside a filled
  // area by the fill rule (a ray across the whole page, a vertex counted
  // once), or within half the line width of a stroked segment.
  bool IsInside(const PointUS& point) const override;
  // Takes the path's operators out; the token is null afterwards.
  void Delete() override;

  // The operators that draw this path alone, as the content shows it: its
  // placement as a cm, the colours, line state and gs in effect, the path
  // and its painting operator (clipping left out). The caller owns them.
  void GetRenderOperators(ADP::Content::Operators& out) const;

private:
  // The first operator of subpath index.
  OpIt Subpath(size_t index) const;
  struct Vertex {
    OpIt op;
    KOB::Point<ContentSpace> at, first, second;
    bool curve = false;
  };
  // Point 0 and the segments of subpath index; closed tells whether a
  // closing line follows.
  std::vector<Vertex> Vertices(size_t index, bool& closed) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
