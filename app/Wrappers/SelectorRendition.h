#pragma once
// A rendition that chooses among others; nothing of it is played.
#include "app/Wrappers/Rendition.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class SelectorRendition;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class SelectorRendition : public Rendition {
  Q_OBJECT
public:
  SelectorRendition(std::shared_ptr<MUZ::DAL::SelectorRendition> rendition, PdfDocument* document, QObject* parent);
  int GetType() const override { return Selector; }

private:
  std::shared_ptr<MUZ::DAL::SelectorRendition> m_selector;
};

} // namespace Vyk
} // namespace Brevanteclor
