#pragma once
// A strike-out line through text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class StrikeOut;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class StrikeOutAnnotation : public TextMarkupAnnotation {
public:
  StrikeOutAnnotation(const std::shared_ptr<MUZ::DAL::StrikeOut>& annotation, PdfDocument* document,
                      const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_STRIKEOUT; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}

private:
  std::shared_ptr<MUZ::DAL::StrikeOut> m_strikeOut;
};
typedef std::shared_ptr<StrikeOutAnnotation> StrikeOutAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
