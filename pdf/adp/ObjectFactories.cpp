/*
 * Turns program values into new COS objects and follows references for the typed readers. The
 * scalar factories each wrap one value; the array factories nearly all run through MakeArrayOf,
 * which calls a scalar factory per element, so a value is written the same way alone or in an
 * array. The resolving functions share Resolve and differ in the pointer type they return and in
 * the Document call that loads the object.
 */
#include "pdf/adp/ObjectFactories.h"

#include "common/Errors.h"
#include "pdf/adp/Document.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace ObjectFactoriesDetail {
// Called with int64_t, uint64_t or double only; the scalar factories widen smaller types first.
template <typename T> COS::ObjectPtr MakeNumberObject(T value) { return std::make_shared<COS::Object>(value); }

// The element list is reserved once, then filled in input order. No element
// means no array at all (an absent key).
template <typename T, typename MakeElement>
COS::ObjectPtr MakeArrayOf(const T* values, size_t count, MakeElement make) {
  // Tested before values is touched, so a null pointer with a count of 0 is fine.
  if (count == 0)
    return nullptr;
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  result->array.Reserve(count);
  for (size_t i = 0; i < count; ++i)
    result->array.PushBack(make(values[i]));
  return result;
}

// The MakeCOSObject overload is picked by T. Built-in types take no part in argument-dependent
// lookup, so only overloads declared before this template are found; the header provides them. A
// new element type needs its scalar overload declared there too.
template <typename T> COS::ObjectPtr MakeNumberArray(const T* values, size_t count) {
  return MakeArrayOf(values, count, [](T value) { return MakeCOSObject(value); });
}

// Result is the const or the mutable object pointer, matching the caller's value. Fetch loads the
// object that the reference names into its last argument and returns the errors, an empty list
// meaning success.
template <typename Result, typename Value, typename Fetch>
Result Resolve(Document& document, const Value& value, bool throwOnError, Fetch fetch) {
  // The null test must come first, as the type is read through the pointer. A null or direct value
  // goes back as the same pointer, without asking the document.
  if (!value || value->type != COS::Object::Type::Reference)
    return value;
  // The result is not examined again: if the loaded object is itself a Reference, the caller gets
  // that Reference.
  COS::ObjectPtr result;
  KOB::Errors errors = fetch(document, *value, result);
  if (!errors.empty()) {
    // Without throwing, a failed load and a null value both come back as null. A caller that must
    // tell them apart has to test its value before the call or pass true.
    if (throwOnError)
      throw errors;
    return nullptr;
  }
  return result;
}
} // namespace ObjectFactoriesDetail

COS::ObjectPtr MakeCOSObject(bool value) { return std::make_shared<COS::Object>(value); }
COS::ObjectPtr MakeCOSObject(int8_t value) { return ObjectFactoriesDetail::MakeNumberObject(int64_t(value)); }
COS::ObjectPtr MakeCOSObject(int16_t value) { return ObjectFactoriesDetail::MakeNumberObject(int64_t(value)); }
COS::ObjectPtr MakeCOSObject(int32_t value) { return ObjectFactoriesDetail::MakeNumberObject(int64_t(value)); }
COS::ObjectPtr MakeCOSObject(int64_t value) { return ObjectFactoriesDetail::MakeNumberObject(value); }
COS::ObjectPtr MakeCOSObject(uint8_t value) { return ObjectFactoriesDetail::MakeNumberObject(int64_t(value)); }
COS::ObjectPtr MakeCOSObject(uint16_t value) { return ObjectFactoriesDetail::MakeNumberObject(int64_t(value)); }
// Widening to int64_t loses nothing: even the largest uint32_t, 4294967295, stays positive.
COS::ObjectPtr MakeCOSObject(uint32_t value) { return ObjectFactoriesDetail::MakeNumberObject(int64_t(value)); }
// The COS constructor refuses values beyond the signed range rather than
// writing their bits as a negative number.
COS::ObjectPtr MakeCOSObject(uint64_t value) { return ObjectFactoriesDetail::MakeNumberObject(value); }
// Widening is exact, so it keeps the float's own rounding: 0.1f is passed on as about
// 0.1000000015, not as 0.1.
COS::ObjectPtr MakeCOSObject(float value) { return ObjectFactoriesDetail::MakeNumberObject(double(value)); }
COS::ObjectPtr MakeCOSObject(double value) { return ObjectFactoriesDetail::MakeNumberObject(value); }

// The flag separates the two kinds: the bytes "A" with false are the string (A), with true the
// name /A.
COS::ObjectPtr MakeCOSString(const std::string& bytes) { return std::make_shared<COS::Object>(bytes, false); }
COS::ObjectPtr MakeCOSName(const std::string& name) { return std::make_shared<COS::Object>(name, true); }
COS::ObjectPtr MakeCOSNull() { return std::make_shared<COS::Object>(nullptr); }

// For an empty vector data() may be null, which is harmless because the count of 0 ends the work
// first.
COS::ObjectPtr MakeCOSStringArray(const std::vector<std::string>& values) {
  return MakeCOSStringArray(values.data(), values.size());
}
COS::ObjectPtr MakeCOSStringArray(const std::string* values, size_t count) {
  return ObjectFactoriesDetail::MakeArrayOf(values, count,
                                            [](const std::string& value) { return MakeCOSString(value); });
}
COS::ObjectPtr MakeCOSNameArray(const std::vector<std::string>& values) {
  return MakeCOSNameArray(values.data(), values.size());
}
COS::ObjectPtr MakeCOSNameArray(const std::string* values, size_t count) {
  return ObjectFactoriesDetail::MakeArrayOf(values, count, [](const std::string& value) { return MakeCOSName(value); });
}

// Defines the vector form and the pointer form for one element type. The values 1 and 2 give the
// array [1 2] for uint8_t as well: bytes are written as numbers here, not as a string. Types whose
// forms differ are written out by hand below.
#define TOVI_ADP_NUMBER_ARRAY(T)                                                                                       \
  COS::ObjectPtr MakeCOSArray(const std::vector<T>& values) {                                                          \
    return ObjectFactoriesDetail::MakeNumberArray(values.data(), values.size());                                       \
  }                                                                                                                    \
  COS::ObjectPtr MakeCOSArray(const T* values, size_t count) {                                                         \
    return ObjectFactoriesDetail::MakeNumberArray(values, count);                                                      \
  }
TOVI_ADP_NUMBER_ARRAY(int8_t)
TOVI_ADP_NUMBER_ARRAY(int16_t)
TOVI_ADP_NUMBER_ARRAY(int32_t)
TOVI_ADP_NUMBER_ARRAY(int64_t)
TOVI_ADP_NUMBER_ARRAY(uint8_t)
TOVI_ADP_NUMBER_ARRAY(uint16_t)
TOVI_ADP_NUMBER_ARRAY(uint32_t)
TOVI_ADP_NUMBER_ARRAY(uint64_t)
TOVI_ADP_NUMBER_ARRAY(double)
#undef TOVI_ADP_NUMBER_ARRAY

COS::ObjectPtr MakeCOSArray(const float* values, size_t count) {
  return ObjectFactoriesDetail::MakeNumberArray(values, count);
}

COS::ObjectPtr MakeCOSArray(const std::vector<bool>& values) {
  // A vector of bool has no element pointer: read it bit by bit.
  if (values.empty())
    return nullptr;
  // Repeats the steps of MakeArrayOf, which needs an element pointer and so cannot serve here.
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  result->array.Reserve(values.size());
  for (bool value : values)
    result->array.PushBack(MakeCOSObject(value));
  return result;
}

COS::ObjectPtr MakeCOSArray(const bool* values, size_t count) {
  // Read as bytes: a byte other than 0 or 1 is true, without relying on how
  // the compiler treats a bool holding another bit pattern.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(values);
  // Steps one byte per element, which relies on a bool taking one byte. The bytes 0, 1, 2 give
  // false, true, true.
  return ObjectFactoriesDetail::MakeArrayOf(bytes, count,
                                            [](unsigned char value) { return MakeCOSObject(value != 0); });
}

COS::ConstObjectPtr ResolveCOSObject(Document& document, const COS::ConstObjectPtr& value, bool throwOnError) {
  return ObjectFactoriesDetail::Resolve<COS::ConstObjectPtr>(
      document, value, throwOnError, [](Document& doc, const COS::Object& reference, COS::ObjectPtr& result) {
        return doc.GetCOSObject(reference, result);
      });
}

// For a value that is not a Reference the caller gets its own pointer back, so a change made
// through the result changes the caller's object.
COS::ObjectPtr ResolveCOSObject(Document& document, const COS::ObjectPtr& value, bool throwOnError) {
  return ObjectFactoriesDetail::Resolve<COS::ObjectPtr>(
      document, value, throwOnError, [](Document& doc, const COS::Object& reference, COS::ObjectPtr& result) {
        return doc.GetCOSObject(reference, result);
      });
}

// Differs from the const form above only in the Document call; no form returning a mutable pointer
// exists for undecoded data.
COS::ConstObjectPtr ResolveCOSObjectUndecoded(Document& document, const COS::ConstObjectPtr& value, bool throwOnError) {
  return ObjectFactoriesDetail::Resolve<COS::ConstObjectPtr>(
      document, value, throwOnError, [](Document& doc, const COS::Object& reference, COS::ObjectPtr& result) {
        return doc.GetCOSObjectUndecoded(reference, result);
      });
}

// The kind of the object is not tested here; the pointer goes to the document as it is.
Memory::ObjRepPtr GetObjectPtr(Document& document, const COS::ConstObjectPtr& reference) {
  return document.GetObjectPtr(reference);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
