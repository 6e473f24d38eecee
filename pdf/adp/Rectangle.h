#pragma once
// A PDF rectangle [llx lly urx ury]. Read from a file it is made canonical
// (lower-left corner first); built from program values it keeps them as given.
// Each coordinate keeps its integer or real form. While nobody changes the
// members, the array is written back exactly as it was read (corner order,
// number spelling), so that saving an unedited document changes nothing.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Rectangle : public ArrayBase {
public:
  Rectangle() {}
  Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2) : left(x1), bottom(y1), right(x2), top(y2) {}
  // Plain int literals would otherwise be ambiguous between the 64-bit and
  // the double forms.
  Rectangle(int x1, int y1, int x2, int y2) : left(x1), bottom(y1), right(x2), top(y2) {}
  Rectangle(double x1, double y1, double x2, double y2) : left(x1), bottom(y1), right(x2), top(y2) {}
  Rectangle(const Number& x1, const Number& y1, const Number& x2, const Number& y2)
      : left(x1), bottom(y1), right(x2), top(y2) {}
  // "MUZ::ERR_WRONG_PARAM" unless an Array; "MUZ::ERR_PDF_SYNTAX" unless it
  // holds exactly four direct Numbers.
  Rectangle(Document& document, const COS::ConstObjectPtr& object);

  // An Array of exactly four elements.
  static bool Accepts(Document& document, const COS::Object& object);

  // The array as read while the members are unchanged; otherwise the four
  // members as an Array, unchecked.
  COS::ObjectPtr SaveSerialize() const override;

  Number left;
  Number bottom;
  Number right;
  Number top;

private:
  COS::ConstObjectPtr m_read; // a copy of the array read, null for a new value
  Number m_readMembers[4];    // the members as read, to tell changes
};

typedef Memory::SwapablePtr<Rectangle> RectanglePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
