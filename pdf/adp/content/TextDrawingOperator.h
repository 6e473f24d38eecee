#pragma once
// Second base of the text-showing operator: the placement plus the text
// matrix combined with it, which the text model fills once per operator.
#include "pdf/adp/content/DrawingOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class TextDrawingOperator : public DrawingOperator {
public:
  ~TextDrawingOperator() override {}

  // Unscaled text space to user space; the identity until the text model fills it.
  DecomposedMatrixUTS2US TMCTMCache;
  bool TMCTMCacheInitialized = false;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
