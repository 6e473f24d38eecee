#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> OpacityGraphicsState(double opacity) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs;
  gs.New();
  gs->BM = {"Normal"};
  gs->CA.New();
  gs->CA->SetDouble(opacity);
  gs->ca.New();
  gs->ca->SetDouble(opacity);
  gs->AIS.New();
  gs->AIS->value = false;
  return gs;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
