#pragma once
// An icon fit dictionary (/IF of appearance characteristics): how a button's
// icon is scaled and placed in its rectangle. Plain members with their PDF
// defaults; a member at its default writes no key.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_IconFit : public TypedDictionary {
public:
  Dictionary_IconFit();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_IconFit(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // When to scale: 0 always (/A), 1 when bigger (/B), 2 when smaller (/S), 3 never (/N).
  int32_t SW = 0;
  // How: 0 anamorphic (/A), 1 proportional (/P).
  int32_t S = 1;
  // Leftover space left of and below the icon, each 0 to 1.
  double A[2] = {0.5, 0.5};
  // Fit the full rectangle, ignoring the border width.
  bool FB = false;
};

typedef Memory::SwapablePtr<Dictionary_IconFit> Dictionary_IconFitPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
