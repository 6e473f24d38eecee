#pragma once
// An ink annotation: free-hand strokes.
#include "app/Annotations/MarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Ink;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

// One stroke, in application user space.
typedef QVector<PointAUS> LineAUS;

class InkAnnotation : public MarkupAnnotation {
  Q_OBJECT
public:
  InkAnnotation(const std::shared_ptr<MUZ::DAL::Ink>& annotation, PdfDocument* document,
                const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_INK; }
  void Move(const OffsetAUS& offset) override;
  QVector<LineAUS> GetLines() const;

public slots:
  void SetLines(const QVector<LineAUS>& lines);

private:
  std::shared_ptr<MUZ::DAL::Ink> m_ink;
};
typedef std::shared_ptr<InkAnnotation> InkAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
