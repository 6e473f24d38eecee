#pragma once
// A squiggly underline under text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Squiggly;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class SquigglyAnnotation : public TextMarkupAnnotation {
public:
  SquigglyAnnotation(const std::shared_ptr<MUZ::DAL::Squiggly>& annotation, PdfDocument* document,
                     const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_SQUIGGLY; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}

private:
  std::shared_ptr<MUZ::DAL::Squiggly> m_squiggly;
};
typedef std::shared_ptr<SquigglyAnnotation> SquigglyAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
