#pragma once
// An underline under text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Underline;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class UnderlineAnnotation : public TextMarkupAnnotation {
public:
  UnderlineAnnotation(const std::shared_ptr<MUZ::DAL::Underline>& annotation, PdfDocument* document,
                      const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_UNDERLINE; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}

private:
  std::shared_ptr<MUZ::DAL::Underline> m_underline;
};
typedef std::shared_ptr<UnderlineAnnotation> UnderlineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
