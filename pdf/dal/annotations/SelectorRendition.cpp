/*
 * Sets the rendition type to Selector and hands the dictionary and the core to the base class.
 */
#include "pdf/dal/annotations/SelectorRendition.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

SelectorRendition::SelectorRendition(ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core)
    : Rendition(Type::Selector, std::move(dictionary), std::move(core)) {}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
