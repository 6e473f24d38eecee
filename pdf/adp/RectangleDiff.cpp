/*
 * Holds four distances, in the order left, top, right, bottom, that must not be negative. Values
 * from the program are refused when they break this rule, while values read from a file are
 * replaced by 0. The array as read is kept beside the corrected members, so that saving can tell
 * an unedited object from a changed one.
 */
#include "pdf/adp/RectangleDiff.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

RectangleDiff::RectangleDiff(int64_t leftDiff, int64_t topDiff, int64_t rightDiff, int64_t bottomDiff)
    : left(leftDiff), top(topDiff), right(rightDiff), bottom(bottomDiff) {
  // Runs after the members are set; if it throws, no object comes into being.
  CheckNotNegative();
}

RectangleDiff::RectangleDiff(double leftDiff, double topDiff, double rightDiff, double bottomDiff)
    : left(leftDiff), top(topDiff), right(rightDiff), bottom(bottomDiff) {
  CheckNotNegative();
}

RectangleDiff::RectangleDiff(const Number& leftDiff, const Number& topDiff, const Number& rightDiff,
                             const Number& bottomDiff)
    : left(leftDiff), top(topDiff), right(rightDiff), bottom(bottomDiff) {
  CheckNotNegative();
}

RectangleDiff::RectangleDiff(Document& document, const COS::ConstObjectPtr& object) : ArrayBase(document, object) {
  if (object->array.Size() != 4)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // The array order is left, top, right, bottom, unlike Rectangle's left, bottom, right, top.
  // SaveSerialize and m_readMembers must use the same order.
  Number* members[4] = {&left, &top, &right, &bottom};
  for (uint64_t i = 0; i < 4; ++i) {
    *members[i] = Number(document, object->array.Get(i));
    // A NaN cannot be read from a number text, but a difference must never
    // become one: it would make the inner shape undefined.
    const double value = members[i]->GetDouble();
    if (value < 0 || std::isnan(value))
      members[i]->SetInteger(int64_t(0));
    // Taken after the correction, so that replacing a negative value does not count as an edit.
    m_readMembers[i] = *members[i];
  }
  m_read = std::make_shared<const COS::Object>(*object);
}

bool RectangleDiff::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Array && object.array.Size() == 4;
}

void RectangleDiff::CheckNotNegative() const {
  for (const Number* member : {&left, &top, &right, &bottom}) {
    const double value = member->GetDouble();
    // Any comparison with a NaN is false, so the first test alone would let it through.
    if (value < 0 || std::isnan(value))
      MUZ_THROW(ERR_WRONG_PARAM);
  }
}

COS::ObjectPtr RectangleDiff::SaveSerialize() const {
  // An array [-1 0 5 0] is read with left as 0 but saved unedited as [-1 0 5 0]. Once top is set
  // to 2, the members are written instead: [0 2 5 0].
  if (m_read && left.IsIdentical(m_readMembers[0]) && top.IsIdentical(m_readMembers[1]) &&
      right.IsIdentical(m_readMembers[2]) && bottom.IsIdentical(m_readMembers[3]))
    return std::make_shared<COS::Object>(*m_read);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  for (const Number* member : {&left, &top, &right, &bottom})
    result->array.PushBack(member->SaveSerialize());
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
