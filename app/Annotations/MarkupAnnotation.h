#pragma once
// The model of a markup annotation: author, subject, opacity, the annotation
// it replies to and its pop-up.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class MarkupAnnotation;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class MarkupAnnotation : public Annotation {
  Q_OBJECT
public:
  MarkupAnnotation(const std::shared_ptr<MUZ::DAL::MarkupAnnotation>& annotation, PdfDocument* document,
                   const std::shared_ptr<const PdfPage>& page, QObject* parent);

  AnnotationType GetType() const override { return ANNOTATION_MARKUP_BASE; }
  qreal GetOpacity() const override;
  QString GetTitle() const override;
  // Writes an opacity in 0..1 that differs from the current one; failures are
  // logged.
  void SetOpacity(double opacity) override;
  // Throws on failure, after logging.
  void Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width, quint32 height,
              MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, qint32 stride,
              const RectAltAUS& rect, const KOB::RightAnglesDegs& rotation) const override;

  virtual QString GetText() const;
  virtual QString GetSubject() const;
  // The annotation this one replies to; null for none.
  virtual AnnotationPtr GetRepliedTo() const;
  // The primary annotation of the group this one belongs to (IRT with RT
  // Group); null outside any group.
  virtual AnnotationPtr GetGroupPrimary() const;
  virtual void SetTitle(const QString& title);
  virtual void SetText(const QString& text);
  virtual void SetSubject(const QString& subject);

  // A new pop-up for the annotation; null on failure.
  PopUpAnnotationPtr AddPopup();

private:
  std::shared_ptr<MUZ::DAL::MarkupAnnotation> m_markup;
  // The model of an annotation found through /IRT, for the kinds that have
  // one; null otherwise.
  AnnotationPtr RelatedModel(const MUZ::DAL::Annotation::Ptr& related) const;
};

} // namespace Vyk
} // namespace Brevanteclor
