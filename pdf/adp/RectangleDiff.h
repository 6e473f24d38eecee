#pragma once
// The /RD entry of FreeText, Square and Circle annotations: how far the left,
// top, right and bottom edges of the drawn shape lie inside /Rect. None is
// negative as read or as built from program values. While nobody changes the
// members, the array is written back exactly as it was read.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class RectangleDiff : public ArrayBase {
public:
  RectangleDiff() {}
  // "MUZ::ERR_WRONG_PARAM" when a value is below 0 (a NaN too).
  RectangleDiff(int64_t leftDiff, int64_t topDiff, int64_t rightDiff, int64_t bottomDiff);
  RectangleDiff(int leftDiff, int topDiff, int rightDiff, int bottomDiff)
      : RectangleDiff(int64_t(leftDiff), int64_t(topDiff), int64_t(rightDiff), int64_t(bottomDiff)) {}
  RectangleDiff(double leftDiff, double topDiff, double rightDiff, double bottomDiff);
  RectangleDiff(const Number& leftDiff, const Number& topDiff, const Number& rightDiff, const Number& bottomDiff);
  // "MUZ::ERR_WRONG_PARAM" unless an Array; "MUZ::ERR_PDF_SYNTAX" unless it
  // holds exactly four direct Numbers. Negative values (and NaN) become 0.
  RectangleDiff(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;

  Number left;
  Number top;
  Number right;
  Number bottom;

private:
  void CheckNotNegative() const;

  COS::ConstObjectPtr m_read; // a copy of the array read, null for a new value
  Number m_readMembers[4];    // the members as read, to tell changes
};

typedef Memory::SwapablePtr<RectangleDiff> RectangleDiffPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
