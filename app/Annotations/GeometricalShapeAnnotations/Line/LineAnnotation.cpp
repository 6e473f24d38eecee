/*
 * Gives access to a line annotation's end points, leader lines, caption, endings and interior
 * colour through the library's line object. Points are converted between user space and
 * application space, while the single lengths and caption components pass through as stored.
 * Getters answer a failure with a neutral value and setters then leave the change out, without
 * telling the caller; reading the end points is the exception and throws. Moving the line and
 * working out the leader lines both build on the end points.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Line.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

LineAnnotation::LineAnnotation(const std::shared_ptr<MUZ::DAL::Line>& annotation, PdfDocument* document,
                               const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_line(annotation) {}

namespace LineAnnotationDetail {

typedef MUZ::DAL::Line DALLine;

// An absent length reads as 0 without a failure to log: most lines have no
// leader lines.
template <class Reader> double LengthOrZero(Reader read) {
  // Takes no lock itself: GetLeaderLines calls it with the document lock held.
  try {
    return read();
  } catch (const KOB::Errors& errors) {
    // Only a missing entry counts as 0. Any other error goes on to GetLeaderLines, which then
    // gives no leader lines at all.
    if (!errors.IsLastErrorText("MUZ::ERR_OBJECT_NOT_FOUND"))
      throw;
    return 0;
  }
}

// Reads one value under the document lock; a failure is logged and gives
// fallback, so an absent entry reads as its default.
template <class Value, class Reader>
Value ReadLogged(const LineAnnotation& model, const std::shared_ptr<DALLine>& line, Value fallback, Reader read,
                 const char* what) {
  // The reader runs with the lock held; the lock is released before a handler logs, since leaving
  // the try block destroys it.
  try {
    PdfDocument::NativeAccess lock(model.GetDocument());
    return read(*line);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << what << ": " << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << what << ": Some unknown exception is caught";
  }
  return fallback;
}

// Writes one value under the document lock; a refused value changes nothing.
template <class Writer>
void WriteLogged(const LineAnnotation& model, const std::shared_ptr<DALLine>& line, Writer write, const char* what) {
  // The caller is not told of a failure; reading the value back is the way to find out whether it
  // was taken.
  try {
    PdfDocument::NativeAccess lock(model.GetDocument());
    write(*line);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << what << ": " << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << what << ": Some unknown exception is caught";
  }
}

} // namespace LineAnnotationDetail

using LineAnnotationDetail::DALLine;
using LineAnnotationDetail::ReadLogged;
using LineAnnotationDetail::WriteLogged;

SegmentAUS LineAnnotation::GetCoordinates() const {
  // The end points have no neutral value: a failure is logged and passed on,
  // so that a move or a placing stops before anything is written.
  try {
    MUZ::DAL::SegmentUS s;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      s = m_line->GetCoordinates();
    }
    return SegmentAUS(KindHelpers::ToAUS(GetPdfPage(), s.start), KindHelpers::ToAUS(GetPdfPage(), s.end));
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // Move lets this through to its own caller, while SetCoordinates catches it and writes
    // nothing.
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

void LineAnnotation::SetCoordinates(const SegmentAUS& segment) {
  try {
    // The comparison takes and releases the lock on its own, before the write below takes it
    // again.
    if (GetCoordinates() == segment)
      return;
    const MUZ::DAL::SegmentUS s(KindHelpers::ToUS(GetPdfPage(), segment.start),
                                KindHelpers::ToUS(GetPdfPage(), segment.end));
    PdfDocument::NativeAccess lock(GetDocument());
    m_line->SetCoordinates(s);
  }
  // The stored end points stay as they were.
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void LineAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // Read ahead of MoveRect, because this may throw: the rectangle must not move when the points
  // cannot follow.
  SegmentAUS s = GetCoordinates();
  s.start.x += offset.dx;
  s.start.y += offset.dy;
  s.end.x += offset.dx;
  s.end.y += offset.dy;
  // The rectangle moves first, then the points: the line is drawn from
  // them once its stored look is gone.
  MoveRect(offset);
  SetCoordinates(s);
}

qreal LineAnnotation::GetLeaderLineLength() const {
  return ReadLogged<qreal>(
      *this, m_line, 0, [](const DALLine& l) { return l.GetLeaderLineLength(); }, "LL");
}
qreal LineAnnotation::GetLeaderLineExtensionLength() const {
  return ReadLogged<qreal>(
      *this, m_line, 0, [](const DALLine& l) { return l.GetLeaderLineExtensionLength(); }, "LLE");
}
qreal LineAnnotation::GetLeaderLineOffsetLength() const {
  return ReadLogged<qreal>(
      *this, m_line, 0, [](const DALLine& l) { return l.GetLeaderLineOffsetLength(); }, "LLO");
}

void LineAnnotation::SetLeaderLineLength(qreal length) {
  // An absent length reads as 0, so setting 0 on a line without the entry writes nothing. The
  // other two lengths behave the same.
  if (GetLeaderLineLength() == length)
    return;
  WriteLogged(
      *this, m_line, [length](DALLine& l) { l.SetLeaderLineLength(length); }, "LL");
}
void LineAnnotation::SetLeaderLineExtensionLength(qreal length) {
  if (GetLeaderLineExtensionLength() == length)
    return;
  WriteLogged(
      *this, m_line, [length](DALLine& l) { l.SetLeaderLineExtensionLength(length); }, "LLE");
}
void LineAnnotation::SetLeaderLineOffsetLength(qreal length) {
  if (GetLeaderLineOffsetLength() == length)
    return;
  WriteLogged(
      *this, m_line, [length](DALLine& l) { l.SetLeaderLineOffsetLength(length); }, "LLO");
}

QVector<SegmentAUS> LineAnnotation::GetLeaderLines() const {
  QVector<SegmentAUS> lines;
  try {
    // Absent lengths are 0 (most lines have none): read without a failure
    // to log for each, and under one lock.
    double ll = 0, lle = 0, llo = 0;
    MUZ::DAL::SegmentUS s;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      const auto& line = m_line;
      ll = LineAnnotationDetail::LengthOrZero([&] { return line->GetLeaderLineLength(); });
      lle = LineAnnotationDetail::LengthOrZero([&] { return line->GetLeaderLineExtensionLength(); });
      llo = LineAnnotationDetail::LengthOrZero([&] { return line->GetLeaderLineOffsetLength(); });
      // The leader length decides whether there are any leader lines: with it at 0, an extension
      // or offset alone gives none. Infinite or NaN lengths are turned away here, before they can
      // reach the points.
      if (ll == 0 || !std::isfinite(ll) || !std::isfinite(lle) || !std::isfinite(llo))
        return lines;
      s = line->GetCoordinates();
    }
    const double dx = s.end.x - s.start.x;
    const double dy = s.end.y - s.start.y;
    const double length = std::hypot(dx, dy);
    // Coincident ends give no direction for the leader lines to stand on.
    if (!(length > 0) || !std::isfinite(length))
      return lines;
    // The unit normal is the line's direction turned a quarter counterclockwise. From (0, 0) to
    // (30, 40) the length is 50 and the normal (-0.8, 0.6).
    double nx = -dy / length;
    double ny = dx / length;
    // A negative length puts the leader lines on the other side.
    if (ll < 0) {
      // Turning the normal carries the offset and the extension to the other side too, so the sums
      // below need no case for the sign.
      ll = -ll;
      nx = -nx;
      ny = -ny;
    }
    // Gives the point at a distance along the normal from the start, or from the end when atEnd is
    // true. It is reckoned in user space and converted last, so the page's matrix applies to the
    // finished point.
    auto at = [&](double distance, bool atEnd) {
      return KindHelpers::ToAUS(GetPdfPage(), KindHelpers::PointUS(s.start.x + distance * nx + (atEnd ? dx : 0),
                                                                   s.start.y + distance * ny + (atEnd ? dy : 0)));
    };
    // For a line from (0, 0) to (100, 0) with length 20, extension 5 and offset 3, the leader
    // lines run from y = 3 to y = 28 and the line between them lies at y = 23. With length -20
    // these become -3, -28 and -23. The order is relied on: the view item draws the third segment
    // as the line, and the preview takes the first two as leaders.
    lines.append(SegmentAUS(at(llo, false), at(llo + ll + lle, false)));
    lines.append(SegmentAUS(at(llo, true), at(llo + ll + lle, true)));
    lines.append(SegmentAUS(at(llo + ll, false), at(llo + ll, true)));
  }
  // A failure partway through leaves an empty list, not one or two of the three segments.
  VYK_KIND_CATCH(lines.clear())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    lines.clear();
  }
  return lines;
}

bool LineAnnotation::GetDisplayCaption() const {
  return ReadLogged<bool>(
      *this, m_line, false, [](const DALLine& l) { return l.GetDisplayCaption(); }, "Cap");
}
void LineAnnotation::SetDisplayCaption(bool display) {
  if (GetDisplayCaption() == display)
    return;
  WriteLogged(
      *this, m_line, [display](DALLine& l) { l.SetDisplayCaption(display); }, "Cap");
}

LineAnnotation::CAPTION_POSITIONING LineAnnotation::GetCaptionPositioning() const {
  return ReadLogged<CAPTION_POSITIONING>(
      *this, m_line, CAPTION_INLINE,
      [](const DALLine& l) { return CAPTION_POSITIONING(int32_t(l.GetCaptionPositioning())); }, "CP");
}
void LineAnnotation::SetCaptionPositioning(CAPTION_POSITIONING position) {
  // A cast can put other numbers into the enum. Without this check the writer below would store
  // them as inline.
  if (position != CAPTION_INLINE && position != CAPTION_TOP) {
    VYK_LOG << "CP: no such caption position " << QString::number(int(position));
    return;
  }
  if (GetCaptionPositioning() == position)
    return;
  WriteLogged(
      *this, m_line,
      [position](DALLine& l) {
        l.SetCaptionPositioning(position == CAPTION_TOP ? MUZ::ADP::Dictionary_Annotation::Line::CP::Top
                                                        : MUZ::ADP::Dictionary_Annotation::Line::CP::Inline);
      },
      "CP");
}

qreal LineAnnotation::GetCaptionOffset(bool horizontal) const {
  return ReadLogged<qreal>(
      *this, m_line, 0, [horizontal](const DALLine& l) { return l.GetCaptionOffset(horizontal); }, "CO");
}
void LineAnnotation::SetCaptionOffset(qreal value, bool horizontal) {
  // Each component is compared and written by itself, so changing the horizontal one does not pass
  // a vertical value along.
  if (GetCaptionOffset(horizontal) == value)
    return;
  WriteLogged(
      *this, m_line, [value, horizontal](DALLine& l) { l.SetCaptionOffset(value, horizontal); }, "CO");
}

OffsetAUS LineAnnotation::GetCaptionOffset() const {
  const double h = GetCaptionOffset(true);
  const double v = GetCaptionOffset(false);
  try {
    // A missing page takes the same way out as a failed read and gives a zero offset.
    if (!GetPdfPage())
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    const PdfPage::UserSpaceMatrix m = GetPdfPage()->GetUserSpaceMatrix();
    // The matrix's translation is left out because this is a distance, not a position. With a = 0,
    // b = -1, c = 1 and d = 0, a stored offset of (10, 4) becomes (4, -10).
    return OffsetAUS(m.a * h + m.c * v, m.b * h + m.d * v);
  }
  VYK_KIND_CATCH(return OffsetAUS(0, 0))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return OffsetAUS(0, 0);
}

void LineAnnotation::GetLineEnding(LINE_ENDING_STYLE& start, LINE_ENDING_STYLE& end) const {
  start = LINE_ENDING_NONE;
  end = LINE_ENDING_NONE;
  try {
    // Read into locals first: if the read throws, both results keep the none set above, never one
    // new ending beside one default.
    int s = LINE_ENDING_NONE, e = LINE_ENDING_NONE;
    KindHelpers::ReadLineEndings(*this, m_line, s, e);
    start = LINE_ENDING_STYLE(s);
    end = LINE_ENDING_STYLE(e);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void LineAnnotation::SetLineEnding(LINE_ENDING_STYLE start, LINE_ENDING_STYLE end) {
  try {
    KindHelpers::WriteLineEndings(*this, m_line, int(start), int(end));
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

QColor LineAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor(*this, m_line);
  }
  // Transparent stands for an interior colour that could not be read, so the caller cannot tell a
  // failure from a transparent fill.
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QColor(Qt::transparent);
}

void LineAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor(*this, m_line, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
