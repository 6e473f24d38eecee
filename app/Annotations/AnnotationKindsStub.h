#pragma once
// The annotation kind models. Stand-in until the annotation views bring their
// own: each answers its kind code and moves its own geometry; the few kind
// operations that the commands call are here.
#include "app/Annotations/TextMarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

#define VYK_ANNOTATION_KIND(Name, Base, Code)                                                                          \
  class Name : public Base {                                                                                           \
  public:                                                                                                              \
    using Base::Base;                                                                                                  \
    AnnotationType GetType() const override { return Code; }                                                           \
  };                                                                                                                   \
  typedef std::shared_ptr<Name> Name##Ptr;

class StickyNoteAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_STICKY_NOTE; }
  QString GetIconType() const;
  void SetIconType(const QString& icon);
};

class FileAttachmentAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_FILE_ATTACHMENT; }
  QString GetIconType() const;
  void SetIconType(const QString& icon);
};
typedef std::shared_ptr<FileAttachmentAnnotation> FileAttachmentAnnotationPtr;

class LinkAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_LINK; }
};
typedef std::shared_ptr<LinkAnnotation> LinkAnnotationPtr;

class LineAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_LINE; }
  SegmentAUS GetCoordinates() const;
  void SetCoordinates(const SegmentAUS& segment);
  void Move(const OffsetAUS& offset) override;
};

class PolyLineAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_POLYLINE; }
  QVector<PointAUS> GetPolyLine() const;
  void SetPolyLine(const QVector<PointAUS>& points);
  void Move(const OffsetAUS& offset) override;
};

class PolygonAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_POLYGON; }
  QVector<PointAUS> GetPolygon() const;
  void SetPolygon(const QVector<PointAUS>& points);
  void Move(const OffsetAUS& offset) override;
};

class InkAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_INK; }
  QVector<QVector<PointAUS>> GetLines() const;
  void SetLines(const QVector<QVector<PointAUS>>& lines);
  void Move(const OffsetAUS& offset) override;
};

class StampAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_STAMP; }
  qreal GetRotate() const;
  void SetRotate(const qreal& angle);
};
typedef std::shared_ptr<StampAnnotation> StampAnnotationPtr;

class PopUpAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_POPUP; }
  AnnotationPtr GetParent() const;
};

class WatermarkAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_WATERMARK; }
  qreal GetOpacity() const override;
  void SetOpacity(double opacity) override;
  qreal GetRotate() const;
  void SetRotate(qreal angle);
};

VYK_ANNOTATION_KIND(FreeTextAnnotation, MarkupAnnotation, ANNOTATION_FREE_TEXT)
VYK_ANNOTATION_KIND(SquareAnnotation, MarkupAnnotation, ANNOTATION_SQUARE)
VYK_ANNOTATION_KIND(CircleAnnotation, MarkupAnnotation, ANNOTATION_CIRCLE)
VYK_ANNOTATION_KIND(HighlightAnnotation, TextMarkupAnnotation, ANNOTATION_HIGHLIGHT)
VYK_ANNOTATION_KIND(UnderlineAnnotation, TextMarkupAnnotation, ANNOTATION_UNDERLINE)
VYK_ANNOTATION_KIND(SquigglyAnnotation, TextMarkupAnnotation, ANNOTATION_SQUIGGLY)
VYK_ANNOTATION_KIND(StrikeOutAnnotation, TextMarkupAnnotation, ANNOTATION_STRIKEOUT)
VYK_ANNOTATION_KIND(CaretAnnotation, MarkupAnnotation, ANNOTATION_CARET)
VYK_ANNOTATION_KIND(SoundAnnotation, MarkupAnnotation, ANNOTATION_SOUND)
VYK_ANNOTATION_KIND(MovieAnnotation, Annotation, ANNOTATION_MOVIE)

class ScreenAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_SCREEN; }
  void Move(const OffsetAUS&) override {}
};

// A model by the library's subtype number; null for kinds without a model.
AnnotationPtr CreateKindModel(int32_t librarySubtype, const Annotation::DALPtr& annotation, PdfDocument* document,
                              const PdfPagePtr& page);
// A model by the library class of a markup annotation; null for other kinds.
MarkupAnnotationPtr CreateMarkupModel(const Annotation::DALPtr& annotation, PdfDocument* document,
                                      const PdfPagePtr& page);

} // namespace Vyk
} // namespace Brevanteclor
