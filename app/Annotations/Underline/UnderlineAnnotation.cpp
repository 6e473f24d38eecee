#include "app/Annotations/Underline/UnderlineAnnotation.h"

#include "pdf/dal/annotations/Underline.h"

namespace Brevanteclor {
namespace Vyk {

UnderlineAnnotation::UnderlineAnnotation(const std::shared_ptr<MUZ::DAL::Underline>& annotation, PdfDocument* document,
                                         const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : TextMarkupAnnotation(annotation, document, page, parent), m_underline(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor
