/*
 * Converts a destination array to typed members and back. The constructor reads the page from
 * element 0 and the type name from element 1, and the type then decides how many operands may
 * follow and which members they fill. Its last step is a snapshot of the array and members.
 * SaveSerialize asks IsAsRead whether the members still match that snapshot: if so it returns a
 * copy of the array read, otherwise it builds a new array from the members.
 */
#include "pdf/adp/Destination.h"

#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace DestinationDetail {

// Indexed by the Type value in both directions, so the order must match the enumeration: "FitR" is
// found at 4, which is FitR.
const char* const TypeNames[] = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

// An operand: a Number gives its value, a Null gives nullValue; any other
// kind (a reference included) is malformed.
double ReadOperand(const COS::Array& array, uint64_t position, double nullValue) {
  const COS::ConstObjectPtr element = array.Get(position);
  if (element->type == COS::Object::Type::Null)
    return nullValue;
  if (element->type != COS::Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return element->ToDouble();
}

// An operand whose null form is nullValue (NaN for left and top, 0 for zoom).
COS::ObjectPtr WriteOperand(double value, bool nullIsNaN, double nullValue = 0) {
  // With nullIsNaN set, 0 is an ordinary coordinate and stays 0; without it, a value equal to
  // nullValue becomes null, as a zoom of 0 does.
  if (!std::isfinite(value) || (!nullIsNaN && value == nullValue))
    return MakeCOSNull();
  return MakeCOSObject(value);
}

} // namespace DestinationDetail

Destination::Destination(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Small, document, object) {
  using DestinationDetail::ReadOperand;
  if (object->type != COS::Object::Type::Array)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::Array& array = object->array;
  const uint64_t size = array.Size();
  if (size < 2)
    MUZ_THROW(ERR_PDF_SYNTAX);

  const COS::ConstObjectPtr first = array.Get(0);
  page = Dictionary_PagePtr(document, first, false);
  // An empty handle means the element was not taken as a page, so it must be null or an integer.
  if (page.IsEmpty()) {
    if (first->type == COS::Object::Type::Null) {
      pageNumber = 1;
      nullPage = true;
    } else {
      // Range-checked: a page number beyond 32 bits is refused, not folded.
      GetInteger(document, first, pageNumber, true);
    }
  }

  const COS::ConstObjectPtr name = array.Get(1);
  if (name->type != COS::Object::Type::Name)
    MUZ_THROW(ERR_PDF_SYNTAX);
  bool known = false;
  for (int32_t i = 0; i < 8; ++i)
    if (name->text == DestinationDetail::TypeNames[i]) {
      type = static_cast<Type>(i);
      known = true;
      break;
    }
  if (!known)
    MUZ_THROW(ERR_PDF_SYNTAX);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  switch (type) {
  // Trailing operands may be missing and then keep the member defaults, which equal the null
  // forms: [page /XYZ 10] has size 3 and gives left 10, top NaN, zoom 0. After an edit all three
  // operands are written.
  case XYZ:
    if (size > 5)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (size > 2)
      left = ReadOperand(array, 2, nan);
    if (size > 3)
      top = ReadOperand(array, 3, nan);
    if (size > 4)
      zoom = ReadOperand(array, 4, 0);
    break;
  case Fit:
  case FitB:
    if (size != 2)
      MUZ_THROW(ERR_PDF_SYNTAX);
    break;
  case FitH:
  case FitBH:
    if (size > 3)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (size > 2)
      top = ReadOperand(array, 2, nan);
    break;
  case FitV:
  case FitBV:
    if (size > 3)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (size > 2)
      left = ReadOperand(array, 2, nan);
    break;
  case FitR:
    if (size != 6)
      MUZ_THROW(ERR_PDF_SYNTAX);
    left = ReadOperand(array, 2, 0);
    bottom = ReadOperand(array, 3, 0);
    right = ReadOperand(array, 4, 0);
    top = ReadOperand(array, 5, 0);
    break;
  }

  // Must stay after every member is set, since IsAsRead compares against these values.
  m_read = std::make_shared<const COS::Object>(*object);
  m_readPage = page;
  m_readPageNumber = pageNumber;
  m_readType = type;
  const double values[5] = {left, right, top, bottom, zoom};
  for (int i = 0; i < 5; ++i)
    m_readValues[i] = values[i];
  m_readNullPage = nullPage;
}

bool Destination::IsAsRead() const {
  // A direct page may have been changed through its handle: write it anew.
  if (!m_read || (!page.IsEmpty() && page.IsDirect()) || page != m_readPage || pageNumber != m_readPageNumber ||
      type != m_readType || nullPage != m_readNullPage)
    return false;
  const double values[5] = {left, right, top, bottom, zoom};
  // NaN never equals itself, so two NaNs are matched explicitly; otherwise an untouched [page
  // /Fit], whose left and top stay NaN, would count as changed. The order of values must match the
  // constructor's.
  for (int i = 0; i < 5; ++i)
    if (!(values[i] == m_readValues[i] || (std::isnan(values[i]) && std::isnan(m_readValues[i]))))
      return false;
  return true;
}

bool Destination::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Array; }

const char* Destination::GetTypeName(Type type) {
  return type >= XYZ && type <= FitBV ? DestinationDetail::TypeNames[type] : "";
}

COS::ObjectPtr Destination::SaveSerialize() const {
  using DestinationDetail::WriteOperand;
  if (IsAsRead())
    return std::make_shared<COS::Object>(*m_read);
  // The public type can be set to a number outside the enumeration, for which GetTypeName would
  // give an empty name.
  if (type < XYZ || type > FitBV)
    MUZ_THROW(ERR_INCONSISTENCY);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  if (!page.IsEmpty())
    result->array.PushBack(SerializeValue(page));
  else if (nullPage && pageNumber == 1)
    result->array.PushBack(MakeCOSNull());
  else
    result->array.PushBack(MakeCOSObject(pageNumber));
  result->array.PushBack(MakeCOSName(GetTypeName(type)));
  switch (type) {
  case XYZ:
    result->array.PushBack(WriteOperand(left, true));
    result->array.PushBack(WriteOperand(top, true));
    result->array.PushBack(WriteOperand(zoom, false, 0));
    break;
  case FitH:
  case FitBH: result->array.PushBack(WriteOperand(top, true)); break;
  case FitV:
  case FitBV: result->array.PushBack(WriteOperand(left, true)); break;
  case FitR:
    // Same order as elements 2 to 5 in the constructor. A null operand was read as 0 there, so
    // after an edit it is written as 0, not null.
    for (double value : {left, bottom, right, top})
      result->array.PushBack(WriteOperand(value, true));
    break;
  case Fit:
  case FitB: break;
  }
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
