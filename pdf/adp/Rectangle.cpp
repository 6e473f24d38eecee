#include "pdf/adp/Rectangle.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/cos/Object.h"

#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace RectangleDetail {
void SwapNumbers(Number& a, Number& b) {
  Number keep(a);
  a = b;
  b = keep;
}
} // namespace RectangleDetail

Rectangle::Rectangle(Document& document, const COS::ConstObjectPtr& object) : ArrayBase(document, object) {
  if (object->array.Size() != 4)
    MUZ_THROW(ERR_PDF_SYNTAX);
  Number* members[4] = {&left, &bottom, &right, &top};
  for (uint64_t i = 0; i < 4; ++i) {
    COS::ConstObjectPtr element = object->array.Get(i);
    // A number given as an indirect object is that number (written back as
    // the reference while the rectangle is unchanged).
    if (element && element->type == COS::Object::Type::Reference) {
      COS::ObjectPtr resolved;
      if (document.GetCOSObject(*element, resolved).empty() && resolved &&
          resolved->type == COS::Object::Type::Number)
        element = resolved;
    }
    *members[i] = Number(document, element);
  }
  // A comparison with a NaN is false: nothing is exchanged then.
  if (left.GetDouble() > right.GetDouble())
    RectangleDetail::SwapNumbers(left, right);
  if (bottom.GetDouble() > top.GetDouble())
    RectangleDetail::SwapNumbers(bottom, top);
  m_read = std::make_shared<const COS::Object>(*object);
  for (int i = 0; i < 4; ++i)
    m_readMembers[i] = *members[i];
}

bool Rectangle::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Array && object.array.Size() == 4;
}

COS::ObjectPtr Rectangle::SaveSerialize() const {
  if (m_read && left.IsIdentical(m_readMembers[0]) && bottom.IsIdentical(m_readMembers[1]) &&
      right.IsIdentical(m_readMembers[2]) && top.IsIdentical(m_readMembers[3]))
    return std::make_shared<COS::Object>(*m_read);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  for (const Number* member : {&left, &bottom, &right, &top})
    result->array.PushBack(member->SaveSerialize());
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
