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
  // 0 to 3: "MUZ::ERR_WRONG_PARAM", data: the kind, the elements before it
  // staying written). An empty path is one point at the origin.
  // The painting operator at it was chosen by the creator from fillMode and
  // stroke; the token leaves it as it finds it.
  VectorToken(Core::Ptr core, Content::Ptr content, const OpIt& it, const PathOC& path, DAL::FillMode fillMode,
              bool stroke, const MatrixOC2US& matrix);

  OpIt GetTokenFirstOpIt() const override;

  bool GetStrokeMode() const override;
  void SetStrokeMode(bool stroke) override;
  FillMode GetFillMode() const override;
  void SetFillMode(FillMode mode) override;
  FillMode GetClipMode() const override;
  void SetClipMode(FillMode mode) override;

  // Moves it to the next (previous) m or re of the content, it left out;
  // "MUZ::ERR_OUT_OF_RANGE", it unchanged, when there is none.
  void FindNextPathBeginOperator(OpIt& it) const;
  void FindPrevPathBeginOperator(OpIt& it) const;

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
  bool GetControlPoints(size_t index, size_t line, PointUS& first, PointUS& second) const;
  // Begin and end of line k (points k and k + 1; the end of a closing line,
  // point 0, is not read this way: "MUZ::ERR_OUT_OF_RANGE").
  KOB::Point<ContentSpace> GetLineBeginC(size_t index, size_t line) const;
  KOB::Point<ContentSpace> GetLineEndC(size_t index, size_t line) const;
  PointUS GetLineBegin(size_t index, size_t line) const;
  PointUS GetLineEnd(size_t index, size_t line) const;

  // The editors check every index before writing anything
  // ("MUZ::ERR_OUT_OF_RANGE"); a user-space point is mapped into content
  // space first (a placement that cannot be inverted:
  // "KOB::operationNotAvailable"). An re is written out as lines before it
  // changes; a closed subpath whose closing line must become a segment of
  // its own is opened first (its closing written as a line back to point
  // 0, s, b and b* painting as S, B and B*). Control points stay where
  // they are.
  // Moves point j to the user-space point.
  void SetPoint(size_t index, size_t point, const PointUS& to);
  // A new point j; the points from j on move up by one (after the last
  // point of an open subpath nothing can be added).
  void AddPoint(size_t index, size_t point, const PointUS& to);
  // Takes point j out (a subpath without lines has none to take).
  void DeletePoint(size_t index, size_t point);
  // Line k starts, or ends, at the point; a line inside a subpath splits it
  // so that the other lines keep their points.
  void SetLineBegin(size_t index, size_t line, const PointUS& to);
  void SetLineEnd(size_t index, size_t line, const PointUS& to);
  // Takes line k out; a line inside the subpath splits it in two.
  void DeleteLine(size_t index, size_t line);
  // Line k becomes a curve with these control points.
  void SetControlPointsC(size_t index, size_t line, const KOB::Point<ContentSpace>& first,
                         const KOB::Point<ContentSpace>& second);
  void SetControlPoints(size_t index, size_t line, const PointUS& first, const PointUS& second);

  // The box of the path's points in content space, each curve split at its
  // middle and its halves flattened a few levels deep (control points left
  // out); all 0 for a path without points.
  RectAltOC GetBoundingRectO() const override;
  // True when the user-space point, taken into content space, lies inside
  // the polygon of the points of any subpath (curves as straight edges), by
  // the even-odd count of the crossings of a segment running right from it;
  // the painting modes and the fill rule do not enter. A placement without
  // an inverse: "KOB::operationNotAvailable".
  bool IsInside(const PointUS& point) const override;
  // The path alone, in the colours and line state in effect at it (the
  // operators of GetRenderOperators); defined with the renderer
  // (pdf/dal/rendering/VectorToken.cpp).
  void Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
              const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
              const KOB::RightAnglesDegs& rotation) const override;
  // Takes the path's operators out; the token is null afterwards.
  void Delete() override;

private:
  // The operators that draw this path alone: its placement as a cm, the
  // colour, colour-space and line-state operators in effect at it, and its
  // own operators through the painting one. The caller owns them.
  void GetRenderOperators(ADP::Content::Operators& out) const;

  // The first operator of subpath index.
  OpIt Subpath(size_t index) const;
  struct Vertex {
    OpIt op;
    KOB::Point<ContentSpace> at, first, second;
    bool curve = false;
    // A v whose operator before it (placeholders passed over) holds no end
    // point: its first control point cannot be read.
    bool noCurrentPoint = false;
  };
  // Point 0 and the segments of subpath index; closed tells whether a
  // closing line follows, closer (when given) its operator (h, s, b, b*).
  std::vector<Vertex> Vertices(size_t index, bool& closed, OpIt* closer = nullptr) const;
  // The subpath's segments for an edit: index and line checked
  // (lines: the count), an re written out as lines.
  // (item: a point when point is set, else a line; needLine: the subpath
  // must have one).
  std::vector<Vertex> EditVertices(size_t index, size_t item, bool point, bool needLine, bool& closed, OpIt& closer,
                                   size_t& lines);
  // The closing of subpath index turned into a line back to point 0.
  void OpenSubpath(size_t index);
  // Where an operator goes that must come last in the path: before the
  // clipping operator right before the painting operator, else before it.
  OpIt BeforePainting() const;
  // The painting operator without its closing (s to S, b to B, b* to B*).
  void DropClosing();
  // DropClosing when the painting operator directly follows the operator at
  // at (placeholders and clipping between): an h turned into a segment there
  // must not be closed again by the painting.
  void DropClosingAfter(const OpIt& at);
  KOB::Point<ContentSpace> ToContent(const PointUS& point) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
