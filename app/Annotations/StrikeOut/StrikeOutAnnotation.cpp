#include "app/Annotations/StrikeOut/StrikeOutAnnotation.h"

#include "pdf/dal/annotations/StrikeOut.h"

namespace Brevanteclor {
namespace Vyk {

StrikeOutAnnotation::StrikeOutAnnotation(const std::shared_ptr<MUZ::DAL::StrikeOut>& annotation, PdfDocument* document,
                                         const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : TextMarkupAnnotation(annotation, document, page, parent), m_strikeOut(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor
