#include "app/Annotations/Squiggly/SquigglyAnnotation.h"

#include "pdf/dal/annotations/Squiggly.h"

namespace Brevanteclor {
namespace Vyk {

SquigglyAnnotation::SquigglyAnnotation(const std::shared_ptr<MUZ::DAL::Squiggly>& annotation, PdfDocument* document,
                                       const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : TextMarkupAnnotation(annotation, document, page, parent), m_squiggly(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor
