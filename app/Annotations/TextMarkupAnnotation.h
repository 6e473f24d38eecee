#pragma once
// The base of highlight, underline, squiggly and strike-out: their geometry is
// the text they cover (quadrilaterals, four points each in the order the PDF
// gives them); a text markup always keeps a colour.
#include "app/Annotations/MarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class TextMarkupAnnotation;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class TextMarkupAnnotation : public MarkupAnnotation {
  Q_OBJECT
public:
  TextMarkupAnnotation(const std::shared_ptr<MUZ::DAL::TextMarkupAnnotation>& annotation, PdfDocument* document,
                       const std::shared_ptr<const PdfPage>& page, QObject* parent);

  AnnotationType GetType() const override { return ANNOTATION_TEXT_MARKUP_BASE; }
  // The colour is stored whatever noColor says.
  void SetColor(const QColor& color, bool noColor) override;
  // The quadrilaterals in application user space; empty on failure.
  QVector<PointAUS> GetQuadPoints() const;
  // Writes the quadrilaterals (every call writes) and tells QuadPointsChanged;
  // after a failure nothing is told.
  void SetQuadPoints(const QVector<PointAUS>& points);

signals:
  void QuadPointsChanged(QVector<Brevanteclor::Vyk::PointAUS> points);

private:
  std::shared_ptr<MUZ::DAL::TextMarkupAnnotation> m_textMarkup;
};

} // namespace Vyk
} // namespace Brevanteclor
