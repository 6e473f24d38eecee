#pragma once
// Second base of every operator that puts marks on the page (path painting,
// Do, inline images, and through TextDrawingOperator TJ): the placement in
// force where the operator stands, so that editors and tokens read it without
// replaying the stream. Reached from an Operator by dynamic_cast.
#include "pdf/adp/content/DecomposedMatrix.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class DrawingOperator {
public:
  virtual ~DrawingOperator() {}

  // Content space to user space; the identity until the content reader or an
  // editor sets it.
  DecomposedMatrixC2US CTMCache;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
