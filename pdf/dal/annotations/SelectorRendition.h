#pragma once
// A selector rendition (/S /SR): alternatives in order of preference, which
// this layer keeps in the dictionary as read.
#include "pdf/dal/annotations/Rendition.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class SelectorRendition : public Rendition {
public:
  typedef std::shared_ptr<SelectorRendition> Ptr;

  SelectorRendition(ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
