/*
 * Hands one library rendition to the base class and also keeps it under its own type.
 */
#include "app/Wrappers/SelectorRendition.h"

#include "pdf/dal/annotations/SelectorRendition.h"

namespace Brevanteclor {
namespace Vyk {

// The base is initialised first and takes a copy of the pointer; only then may m_selector move
// from the parameter.
SelectorRendition::SelectorRendition(std::shared_ptr<MUZ::DAL::SelectorRendition> rendition, PdfDocument* document,
                                     QObject* parent)
    : Rendition(rendition, document, parent), m_selector(std::move(rendition)) {}

} // namespace Vyk
} // namespace Brevanteclor
