#pragma once
// The application's model of one annotation of an open PDF document. It keeps
// no copy of the annotation's data: every getter reads the library object and
// every setter writes it, each under the document's edit lock, and a setter
// writes only a value that differs from the current one (the library stamps
// the modification date). Failures are logged at this boundary and answer a
// neutral value, except where an operation says it passes them on.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Wrappers/PdfPage.h"
#include "app/Wrappers/VykUserSpace.h"
#include "common/RightAngles.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/annotations/Annotation.h"

#include <QColor>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class Annotation;
class MarkupAnnotation;
class StickyNoteAnnotation;
class PopUpAnnotation;
typedef std::shared_ptr<Annotation> AnnotationPtr;
typedef std::shared_ptr<MarkupAnnotation> MarkupAnnotationPtr;
typedef std::shared_ptr<StickyNoteAnnotation> StickyNoteAnnotationPtr;
typedef std::shared_ptr<PopUpAnnotation> PopUpAnnotationPtr;
typedef std::shared_ptr<QVector<MarkupAnnotationPtr>> MarkupAnnotationsPtr;

class Annotation : public QObject {
  Q_OBJECT
public:
  Annotation(const MUZ::DAL::Annotation::Ptr& annotation, PdfDocument* document,
             const std::shared_ptr<const PdfPage>& page, QObject* parent);
  Annotation(QObject* parent);
  ~Annotation() override;

  virtual qint32 GetAnnotationIndex() const;
  virtual AnnotationType GetType() const { return ANNOTATION_BASE; }
  virtual QString GetName() const;
  virtual QString GetAnnotationContent() const;
  virtual QString GetModificationDate() const;
  virtual bool IsFlagged() const { return m_flagged; }
  virtual PointAUS GetPosition() const;
  virtual RectAUS GetBoundingRect() const;
  virtual bool GetFlag(ANNOTATION_FLAGS flag) const;
  virtual QColor GetColor(bool& noColor) const;
  virtual qreal GetOpacity() const { return 1.0; }
  virtual qreal GetBorderLineWidth() const;
  virtual void SetBorderLineWidth(qreal width);
  virtual DashPattern GetBorderDashPattern() const;
  virtual void SetBorderDashPattern(const DashPattern& pattern);
  virtual BorderStyle GetBorderStyle() const;
  virtual void SetBorderStyle(BorderStyle style);
  virtual QString GetTitle() const { return QString(); }
  virtual void SetName(const QString& name);
  virtual void SetAnnotationContent(const QString& text);
  virtual void SetFlagged(bool flagged) { m_flagged = flagged; }
  virtual void SetBoundingRect(const RectAUS& rect);
  virtual void SetFlag(ANNOTATION_FLAGS flag, bool on);
  // Throws on failure, after logging.
  virtual void SetColor(const QColor& color, bool noColor);
  virtual void SetOpacity(double opacity);
  // Draws one appearance into the caller's buffer; rect (application user
  // space) is the part of the page the buffer shows. Throws on failure,
  // after logging.
  virtual void Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width, quint32 height,
                      MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, qint32 stride,
                      const RectAltAUS& rect, const KOB::RightAnglesDegs& rotation) const;
  virtual bool IsAuxiliary() const { return false; }
  // Each kind moves its own geometry.
  virtual void Move(const OffsetAUS& offset) = 0;

  bool IsMarkupAnnotation() const;
  bool IsTextMarkupAnnotation() const;
  // Throws on failure, after logging.
  bool IsRoot() const;
  quint32 GetPageNo() const;
  uint32_t GetFlags() const;
  void SetFlags(uint32_t flags);
  QString GetContents() const;
  double GetBorderHorizontalCornerRadius() const;
  void SetBorderHorizontalCornerRadius(double radius);
  double GetBorderVerticalCornerRadius() const;
  void SetBorderVerticalCornerRadius(double radius);
  void Delete();
  bool operator==(const Annotation& other) const;
  // The key that finds this annotation again after an undo or redo (see
  // AnnotationInfo); replies have keys of their own too.
  AnnotationInfo GetAnnotationInfo() const;

  // Replies, pop-up, group and states.
  bool GetReplies(std::vector<AnnotationPtr>& replies) const;
  // These two pass failures on.
  MarkupAnnotationsPtr GetMarkupReplies() const;
  MarkupAnnotationsPtr GetGroupSubordinates() const;
  PopUpAnnotationPtr GetPopUpAnnotation() const;
  StickyNoteAnnotationPtr AddReply(const RectAUS& rect);
  // The state operations pass failures on.
  AnnotationReviewState GetReviewState() const;
  void SetReviewState(AnnotationReviewState state);
  AnnotationMarkedState GetMarkedState() const;
  void SetMarkedState(AnnotationMarkedState state);

  const MUZ::DAL::Annotation::Ptr& GetDALAnnotation() const { return m_annotation; }
  PdfDocument* GetDocument() const { return m_document; }
  const std::shared_ptr<const PdfPage>& GetPdfPage() const { return m_page; }

protected:
  // The page wrapper makes the models of its annotations, and the model
  // those of its related annotations.
  friend class PdfPage;
  // A model of the matching kind for a library annotation; null for the kinds
  // without one (widgets, printer marks, trap networks, 3D).
  static AnnotationPtr Create(const MUZ::DAL::Annotation::Ptr& annotation, PdfDocument* document,
                              const std::shared_ptr<const PdfPage>& page);

  void Check() const;
  RectAUS FromPdf(const MUZ::RectAltUS& rect) const;
  MUZ::RectAltUS ToPdf(const RectAUS& rect) const;
  // Moves the annotation rectangle by the offset (the common Move).
  void MoveRect(const OffsetAUS& offset);

private:
  bool m_flagged = false;
  std::shared_ptr<const PdfPage> m_page;
  PdfDocument* m_document = nullptr;
  MUZ::DAL::Annotation::Ptr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::AnnotationPtr)
