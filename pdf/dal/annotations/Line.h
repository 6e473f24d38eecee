#pragma once
// A line, with an ending at either end (arrows, circles, ...), the interior
// colour of closed endings, leader lines and a caption. Its drawing reaches
// beyond /Rect by the size of the endings, which GetRect and SetRect count.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

typedef KOB::Point<UserSpace> PointUS;
typedef KOB::Point<ContentSpace> PointC;

// A segment in user space: its start, then its end.
struct SegmentUS {
  PointUS start;
  PointUS end;
  SegmentUS() {}
  SegmentUS(const PointUS& s, const PointUS& e) : start(s), end(e) {}
};

class Line : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Line> Ptr;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 3.
  Line(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new line: the markup entries and /L from the lower-left to the
  // upper-right corner of rect.
  Line(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // The operators of one line ending at p2, turned along p1 to p2, sized
  // 7 x width; nothing for equal points or the style None. Colours, width and
  // dash are the caller's; stroke and interior colour only choose the
  // painting operator. "MUZ::ERR_WRONG_PARAM" (the width) for a width not
  // above 0.
  static void CreateLEOps(const PointC& p1, const PointC& p2, LineEndingStyle style, const ColorRGB& stroke,
                          ColorRGB interior, double width, ADP::Content::Operators& ops);

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).
  SegmentUS GetCoordinates() const;
  // Stores /L ("MUZ::ERR_WRONG_PARAM" for NaN or infinite values) and the
  // new drawing as N.
  void SetCoordinates(const SegmentUS& segment);
  void GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const;
  // Stores /LE as given and the new drawing as N; the endings already
  // stored change nothing, the look included.
  void SetLineEnding(LineEndingStyle start, LineEndingStyle end);
  ColorRGB GetInteriorColor() const;
  void SetInteriorColor(const ColorRGB& color);
  // Leader line length, extension and offset; "MUZ::ERR_OBJECT_NOT_FOUND"
  // when absent. Extension and offset refuse negative values
  // ("MUZ::ERR_WRONG_PARAM").
  double GetLeaderLineLength() const;
  void SetLeaderLineLength(double length);
  double GetLeaderLineExtensionLength() const;
  void SetLeaderLineExtensionLength(double length);
  double GetLeaderLineOffsetLength() const;
  void SetLeaderLineOffsetLength(double length);
  // /Cap; "MUZ::ERR_OBJECT_NOT_FOUND" when absent.
  bool GetDisplayCaption() const;
  void SetDisplayCaption(bool display);
  enum ADP::Dictionary_Annotation::Line::CP GetCaptionPositioning() const;
  void SetCaptionPositioning(enum ADP::Dictionary_Annotation::Line::CP position);
  // /CO: horizontal (true) or vertical offset; "MUZ::ERR_INCONSISTENCY"
  // unless it holds two numbers (the setter fills an empty one with zeros).
  double GetCaptionOffset(bool horizontal) const;
  void SetCaptionOffset(double value, bool horizontal);
  // Only "", "LineArrow" and "LineDimension" ("MUZ::ERR_WRONG_PARAM").
  void SetIntent(const std::string& intent) override;

  // Rect grown by the endings' size.
  RectAltUS GetRect() const override;
  // Stores rect less the endings' size, (0,0,0,0) for one narrower or lower
  // than twice that size. /L stays where it is.
  void SetRect(const RectAltUS& rect) override;

private:
  double EndingMargin() const;

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The line and its endings, as its RenderMissing draws them.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
