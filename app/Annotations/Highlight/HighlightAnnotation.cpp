/*
 * Hands a highlight to the text markup base, which receives the annotation, document and page, and
 * keeps a pointer of the highlight's own type.
 */
#include "app/Annotations/Highlight/HighlightAnnotation.h"

#include "pdf/dal/annotations/Highlight.h"

namespace Brevanteclor {
namespace Vyk {

HighlightAnnotation::HighlightAnnotation(const std::shared_ptr<MUZ::DAL::Highlight>& annotation, PdfDocument* document,
                                         const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : TextMarkupAnnotation(annotation, document, page, parent), m_highlight(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor
