#pragma once
// Value types shared by the annotation models, commands, controller and panels.
#include <QMetaType>
#include <QVector>
#include <QtGlobal>

#include <cstdint>

namespace Brevanteclor {
namespace Vyk {

// Kind codes in the order of the PDF annotation subtypes, then the bases.
enum AnnotationType {
  ANNOTATION_STICKY_NOTE = 0,
  ANNOTATION_LINK = 1,
  ANNOTATION_FREE_TEXT = 2,
  ANNOTATION_LINE = 3,
  ANNOTATION_SQUARE = 4,
  ANNOTATION_CIRCLE = 5,
  ANNOTATION_POLYGON = 6,
  ANNOTATION_POLYLINE = 7,
  ANNOTATION_HIGHLIGHT = 8,
  ANNOTATION_UNDERLINE = 9,
  ANNOTATION_SQUIGGLY = 10,
  ANNOTATION_STRIKEOUT = 11,
  ANNOTATION_STAMP = 12,
  ANNOTATION_CARET = 13,
  ANNOTATION_INK = 14,
  ANNOTATION_POPUP = 15,
  ANNOTATION_FILE_ATTACHMENT = 16,
  ANNOTATION_SOUND = 17,
  ANNOTATION_MOVIE = 18,
  ANNOTATION_WIDGET = 19,
  ANNOTATION_SCREEN = 20,
  ANNOTATION_PRINTER_MARK = 21,
  ANNOTATION_TRAP_NET = 22,
  ANNOTATION_WATERMARK = 23,
  ANNOTATION_3D = 24,
  ANNOTATION_BASE = 25,
  ANNOTATION_MARKUP_BASE = 26,
  ANNOTATION_TEXT_MARKUP_BASE = 27
};

// The adding tools of the comments panel; the page's add operation takes the
// same values. Scoped: the tool names are also the library's class names.
enum class ANNOTATION_TYPE_FOR_ADDING : int {
  StickyNote = 0,
  FreeText = 1,
  Link = 2,
  Stamp = 3,
  Highlight = 4,
  Underline = 5,
  Squiggly = 6,
  StrikeOut = 7,
  Caret = 8,
  FileAttachment = 9,
  Watermark = 10,
  NoTool = 11
};

enum BorderStyle { BORDER_SOLID = 0, BORDER_DASHED = 1, BORDER_BEVELED = 2, BORDER_INSET = 3, BORDER_UNDERLINE = 4 };

enum ANNOTATION_FLAGS {
  ANNOTATION_FLAG_INVISIBLE = 1,
  ANNOTATION_FLAG_HIDDEN = 2,
  ANNOTATION_FLAG_PRINT = 4,
  ANNOTATION_FLAG_NO_ZOOM = 8,
  ANNOTATION_FLAG_NO_ROTATE = 16,
  ANNOTATION_FLAG_NO_VIEW = 32,
  ANNOTATION_FLAG_READ_ONLY = 64,
  ANNOTATION_FLAG_LOCKED = 128,
  ANNOTATION_FLAG_TOGGLE_NO_VIEW = 256,
  ANNOTATION_FLAG_LOCKED_CONTENTS = 512
};

enum AnnotationReviewState {
  REVIEW_ACCEPTED = 0,
  REVIEW_REJECTED = 1,
  REVIEW_CANCELLED = 2,
  REVIEW_COMPLETED = 3,
  REVIEW_NONE = 4
};

enum AnnotationMarkedState { MARKED_MARKED = 0, MARKED_UNMARKED = 1 };

// The line-ending styles of the PDF entry LE, in the library's numbering.
enum LINE_ENDING_STYLE : int {
  LINE_ENDING_SQUARE = 0,
  LINE_ENDING_CIRCLE = 1,
  LINE_ENDING_DIAMOND = 2,
  LINE_ENDING_OPEN_ARROW = 3,
  LINE_ENDING_CLOSED_ARROW = 4,
  LINE_ENDING_NONE = 5,
  LINE_ENDING_BUTT = 6,
  LINE_ENDING_R_OPEN_ARROW = 7,
  LINE_ENDING_R_CLOSED_ARROW = 8,
  LINE_ENDING_SLASH = 9
};

struct DashPattern {
  QVector<double> dashes;
  double phase = 0;
};

// The cap of a line's ends, numbered as the PDF line cap; a value outside
// the three leaves a pen's cap as it was (the fixed width makes any such
// value one of the type).
enum LineCapStyle : int32_t { LINE_CAP_FLAT = 0, LINE_CAP_ROUND = 1, LINE_CAP_SQUARE = 2 };

// The key of an annotation within its document: a root annotation's index
// is its place among the page's root annotations; a reply's is -2 less its
// place among all the replies under those roots (depth first); -1 names none.
struct AnnotationInfo {
  quint32 pageNo = 0;
  qint32 type = ANNOTATION_BASE;
  qint32 index = -1;

  bool operator==(const AnnotationInfo& o) const { return pageNo == o.pageNo && type == o.type && index == o.index; }
  bool operator!=(const AnnotationInfo& o) const { return !(*this == o); }
  bool operator<(const AnnotationInfo& o) const {
    if (pageNo != o.pageNo)
      return pageNo < o.pageNo;
    if (index != o.index)
      return index < o.index;
    return type < o.type;
  }
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::AnnotationInfo)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::AnnotationReviewState)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::AnnotationMarkedState)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::LineCapStyle)
