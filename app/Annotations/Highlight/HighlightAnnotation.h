#pragma once
// A highlight over text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Highlight;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class HighlightAnnotation : public TextMarkupAnnotation {
public:
  HighlightAnnotation(const std::shared_ptr<MUZ::DAL::Highlight>& annotation, PdfDocument* document,
                      const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_HIGHLIGHT; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}

private:
  std::shared_ptr<MUZ::DAL::Highlight> m_highlight;
};
typedef std::shared_ptr<HighlightAnnotation> HighlightAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
