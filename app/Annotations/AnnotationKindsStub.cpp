/*
 * Reads and writes the kind-specific properties of annotation models straight on the library
 * object, and picks the model for a library object by number or by class. A getter locks the
 * document through NativeAccess, casts the object with As, and converts points from the library's
 * user space to AUS by the page's matrix. A setter first compares with its own getter and writes
 * only a changed value, converting back through the inverse matrix. Each Move is a read, a shift
 * and a call to that setter. Icon, opacity and parent accessors log library errors and fall back,
 * while the coordinate, point and rotation ones let them reach the caller.
 */
#include "app/Annotations/AnnotationKindsStub.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"
#include "pdf/dal/annotations/Watermark.h"

namespace Brevanteclor {
namespace Vyk {

namespace {

// Gives the library object typed as Kind and never returns null, which is why callers use the
// result without a test. A wrong class and a null annotation both end in the same inconsistency
// error.
template <class Kind> std::shared_ptr<Kind> As(const Annotation::DALPtr& annotation) {
  std::shared_ptr<Kind> kind = std::dynamic_pointer_cast<Kind>(annotation);
  if (!kind)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  return kind;
}

typedef KOB::Point<MUZ::UserSpace> PointUS;

PointAUS ToAUS(const PdfPagePtr& page, const PointUS& p) { return page->GetUserSpaceMatrix().Transform(p); }
// Undoes ToAUS by way of the inverted page matrix, so both directions have to use the same page
// for a point to come back to its place.
PointUS ToUS(const PdfPagePtr& page, const PointAUS& p) {
  return page->GetUserSpaceMatrix().GetInverted().Transform(p);
}

// Keeps the order and number of the points; an empty list gives an empty list.
QVector<PointAUS> ToAUS(const PdfPagePtr& page, const std::vector<PointUS>& points) {
  QVector<PointAUS> out;
  for (const PointUS& p : points)
    out.append(ToAUS(page, p));
  return out;
}

std::vector<PointUS> ToUS(const PdfPagePtr& page, const QVector<PointAUS>& points) {
  std::vector<PointUS> out;
  for (const PointAUS& p : points)
    out.push_back(ToUS(page, p));
  return out;
}

// Takes the list by value, so the caller's points stay as they were. With an offset of (5, -3),
// the points (10, 20) and (30, 20) come back as (15, 17) and (35, 17).
QVector<PointAUS> Shifted(QVector<PointAUS> points, const OffsetAUS& offset) {
  for (PointAUS& p : points) {
    p.x += offset.dx;
    p.y += offset.dy;
  }
  return points;
}

} // namespace

// Must directly follow a try block. It logs KOB::Errors and then runs onFailure: a return
// statement in functions that give a value, or (void)0 in setters, which then simply end.
// Exceptions of other types pass through.
#define VYK_KIND_CATCH(onFailure)                                                                                      \
  catch (const KOB::Errors& errors) {                                                                                  \
    VYK_LOG << ErrorsToQString(errors);                                                                                \
    onFailure;                                                                                                         \
  }

// An empty string means either that the library gave an empty icon name or that the read failed
// and was logged.
QString StickyNoteAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(As<MUZ::DAL::StickyNote>(GetDALAnnotation())->GetIcon());
  }
  VYK_KIND_CATCH(return QString())
}

void StickyNoteAnnotation::SetIconType(const QString& icon) {
  try {
    // This read takes and releases its own lock before the one below is taken. An unchanged icon
    // returns here, so the library object is not written.
    if (GetIconType() == icon)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    As<MUZ::DAL::StickyNote>(GetDALAnnotation())->SetIcon(icon.toStdString());
  }
  VYK_KIND_CATCH((void)0)
}

// Works as the sticky note's icon does, but on the FileAttachment class; a failed read gives an
// empty string.
QString FileAttachmentAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(As<MUZ::DAL::FileAttachment>(GetDALAnnotation())->GetIcon());
  }
  VYK_KIND_CATCH(return QString())
}

void FileAttachmentAnnotation::SetIconType(const QString& icon) {
  try {
    // A write happens only for a name that differs from the one now stored.
    if (GetIconType() == icon)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    As<MUZ::DAL::FileAttachment>(GetDALAnnotation())->SetIcon(icon.toStdString());
  }
  VYK_KIND_CATCH((void)0)
}

// Has no catch: if the object is not a Line, the error from As goes to the caller, and through
// SetCoordinates and Move as well.
SegmentAUS LineAnnotation::GetCoordinates() const {
  PdfDocument::NativeAccess lock(GetDocument());
  const MUZ::DAL::SegmentUS s = As<MUZ::DAL::Line>(GetDALAnnotation())->GetCoordinates();
  return SegmentAUS(ToAUS(GetPdfPage(), s.start), ToAUS(GetPdfPage(), s.end));
}

void LineAnnotation::SetCoordinates(const SegmentAUS& segment) {
  // The comparison is made in AUS, after the stored ends have gone through the page matrix, so
  // callers never compare in the library's own space.
  if (GetCoordinates() == segment)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  As<MUZ::DAL::Line>(GetDALAnnotation())
      ->SetCoordinates(MUZ::DAL::SegmentUS(ToUS(GetPdfPage(), segment.start), ToUS(GetPdfPage(), segment.end)));
}

// Shifts both ends alike, keeping length and direction. With an offset of (5, 0), a line from (10,
// 10) to (20, 10) becomes one from (15, 10) to (25, 10). A zero offset returns before the document
// is locked or read.
void LineAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  SegmentAUS s = GetCoordinates();
  s.start.x += offset.dx;
  s.start.y += offset.dy;
  s.end.x += offset.dx;
  s.end.y += offset.dy;
  SetCoordinates(s);
}

QVector<PointAUS> PolyLineAnnotation::GetPolyLine() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return ToAUS(GetPdfPage(), As<MUZ::DAL::PolyLine>(GetDALAnnotation())->GetPoints());
}

// Replaces the whole list of points; there is no way here to change a single one. Order counts in
// the comparison, so the same points reversed are normally a change and are written.
void PolyLineAnnotation::SetPolyLine(const QVector<PointAUS>& points) {
  if (GetPolyLine() == points)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  As<MUZ::DAL::PolyLine>(GetDALAnnotation())->SetPoints(ToUS(GetPdfPage(), points));
}

void PolyLineAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // Shifted works on the copy that GetPolyLine returned, so the library object changes only
  // through SetPolyLine.
  SetPolyLine(Shifted(GetPolyLine(), offset));
}

// The points come as the library stores them; no closing point is added here.
QVector<PointAUS> PolygonAnnotation::GetPolygon() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return ToAUS(GetPdfPage(), As<MUZ::DAL::Polygon>(GetDALAnnotation())->GetPoints());
}

void PolygonAnnotation::SetPolygon(const QVector<PointAUS>& points) {
  if (GetPolygon() == points)
    return;
  // Taken after the comparison, whose getter has already let its own lock go.
  PdfDocument::NativeAccess lock(GetDocument());
  As<MUZ::DAL::Polygon>(GetDALAnnotation())->SetPoints(ToUS(GetPdfPage(), points));
}

void PolygonAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // The offset is in AUS, so it has to be added to the converted points, before SetPolygon takes
  // them back to user space.
  SetPolygon(Shifted(GetPolygon(), offset));
}

// The outer list holds strokes and the inner ones their points. Strokes stay separate and in
// order, and a stroke without points stays as an empty entry.
QVector<QVector<PointAUS>> InkAnnotation::GetLines() const {
  PdfDocument::NativeAccess lock(GetDocument());
  QVector<QVector<PointAUS>> lines;
  for (const auto& stroke : As<MUZ::DAL::Ink>(GetDALAnnotation())->GetLines())
    lines.append(ToAUS(GetPdfPage(), stroke));
  return lines;
}

void InkAnnotation::SetLines(const QVector<QVector<PointAUS>>& lines) {
  // Compares every stroke, so a change in one of them rewrites the complete set below.
  if (GetLines() == lines)
    return;
  MUZ::DAL::Ink::Lines out;
  for (const QVector<PointAUS>& stroke : lines)
    out.push_back(ToUS(GetPdfPage(), stroke));
  PdfDocument::NativeAccess lock(GetDocument());
  As<MUZ::DAL::Ink>(GetDALAnnotation())->SetLines(out);
}

void InkAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  QVector<QVector<PointAUS>> lines = GetLines();
  // The loop variable is a reference, so each shifted stroke replaces the old one in lines; with a
  // plain copy the move would be lost.
  for (QVector<PointAUS>& stroke : lines)
    stroke = Shifted(stroke, offset);
  SetLines(lines);
}

qreal StampAnnotation::GetRotate() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return As<MUZ::DAL::Stamp>(GetDALAnnotation())->GetRotation();
}

void StampAnnotation::SetRotate(const qreal& angle) {
  // An exact comparison without tolerance or wrapping: going from 30 to 30.001 is written, and 390
  // does not count as equal to 30.
  if (GetRotate() == angle)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  As<MUZ::DAL::Stamp>(GetDALAnnotation())->SetRotation(angle);
}

// Makes the parent's model from the library object on each call, using the popup's own document
// and page. Errors from the read or from Create are logged and give null.
AnnotationPtr PopUpAnnotation::GetParent() const {
  try {
    Annotation::DALPtr parent;
    {
      // The inner block ends this lock before Create runs, while the shared pointer carries the
      // parent out of it.
      PdfDocument::NativeAccess lock(GetDocument());
      parent = As<MUZ::DAL::Popup>(GetDALAnnotation())->GetParent();
    }
    return Create(parent, GetDocument(), GetPdfPage());
  }
  VYK_KIND_CATCH(return nullptr)
}

// A failed read counts as fully opaque, 1.0.
qreal WatermarkAnnotation::GetOpacity() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return As<MUZ::DAL::Watermark>(GetDALAnnotation())->GetOpacity();
  }
  VYK_KIND_CATCH(return 1.0)
}

void WatermarkAnnotation::SetOpacity(double opacity) {
  try {
    // Values outside 0 to 1 are ignored, not clamped: 1.2 leaves the opacity as it was. The
    // negated form also turns away NaN, for which both comparisons are false. The ends 0 and 1 are
    // accepted.
    if (!(opacity >= 0 && opacity <= 1) || GetOpacity() == opacity)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    As<MUZ::DAL::Watermark>(GetDALAnnotation())->SetOpacity(opacity);
  }
  VYK_KIND_CATCH((void)0)
}

// Unlike the opacity, a failure here is not caught and reaches the caller, also through SetRotate.
qreal WatermarkAnnotation::GetRotate() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return As<MUZ::DAL::Watermark>(GetDALAnnotation())->GetRotation();
}

void WatermarkAnnotation::SetRotate(qreal angle) {
  if (GetRotate() == angle)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  As<MUZ::DAL::Watermark>(GetDALAnnotation())->SetRotation(angle);
}

// Passes the object on without checking its class against the number. A mismatch therefore shows
// up only later, when an accessor such as GetPolygon calls As and throws. Numbers without a case,
// such as 20 and 21, give null.
AnnotationPtr CreateKindModel(int32_t subtype, const Annotation::DALPtr& a, PdfDocument* d, const PdfPagePtr& p) {
  switch (subtype) {
  case 0: return std::make_shared<StickyNoteAnnotation>(a, d, p);
  case 1: return std::make_shared<LinkAnnotation>(a, d, p);
  case 2: return std::make_shared<FreeTextAnnotation>(a, d, p);
  case 3: return std::make_shared<LineAnnotation>(a, d, p);
  case 4: return std::make_shared<SquareAnnotation>(a, d, p);
  case 5: return std::make_shared<CircleAnnotation>(a, d, p);
  case 6: return std::make_shared<PolygonAnnotation>(a, d, p);
  case 7: return std::make_shared<PolyLineAnnotation>(a, d, p);
  case 8: return std::make_shared<HighlightAnnotation>(a, d, p);
  case 9: return std::make_shared<UnderlineAnnotation>(a, d, p);
  case 10: return std::make_shared<SquigglyAnnotation>(a, d, p);
  case 11: return std::make_shared<StrikeOutAnnotation>(a, d, p);
  case 12: return std::make_shared<StampAnnotation>(a, d, p);
  case 13: return std::make_shared<CaretAnnotation>(a, d, p);
  case 14: return std::make_shared<InkAnnotation>(a, d, p);
  case 15: return std::make_shared<PopUpAnnotation>(a, d, p);
  case 16: return std::make_shared<FileAttachmentAnnotation>(a, d, p);
  case 17: return std::make_shared<SoundAnnotation>(a, d, p);
  case 18: return std::make_shared<MovieAnnotation>(a, d, p);
  case 19: return std::make_shared<ScreenAnnotation>(a, d, p);
  case 22: return std::make_shared<WatermarkAnnotation>(a, d, p);
  default: return nullptr;
  }
}

// Chooses by the object's real class, so the As cast to that same class in the chosen model's
// accessors will succeed. The first match wins; a null object matches nothing and gives null.
MarkupAnnotationPtr CreateMarkupModel(const Annotation::DALPtr& a, PdfDocument* d, const PdfPagePtr& p) {
  using namespace MUZ::DAL;
  if (std::dynamic_pointer_cast<Caret>(a))
    return std::make_shared<CaretAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Circle>(a))
    return std::make_shared<CircleAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<FileAttachment>(a))
    return std::make_shared<FileAttachmentAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<FreeText>(a))
    return std::make_shared<FreeTextAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Highlight>(a))
    return std::make_shared<HighlightAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Ink>(a))
    return std::make_shared<InkAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Line>(a))
    return std::make_shared<LineAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Polygon>(a))
    return std::make_shared<PolygonAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<PolyLine>(a))
    return std::make_shared<PolyLineAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Sound>(a))
    return std::make_shared<SoundAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Square>(a))
    return std::make_shared<SquareAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Squiggly>(a))
    return std::make_shared<SquigglyAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Stamp>(a))
    return std::make_shared<StampAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<StrikeOut>(a))
    return std::make_shared<StrikeOutAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<StickyNote>(a))
    return std::make_shared<StickyNoteAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Underline>(a))
    return std::make_shared<UnderlineAnnotation>(a, d, p);
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
