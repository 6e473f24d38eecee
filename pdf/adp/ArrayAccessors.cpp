/*
 * Reads PDF arrays of strings, names, booleans, integers or reals into plain C++ storage. The
 * public functions choose an element reader and pass it to ReadFixed, which needs an exact element
 * count, or ReadGrowable, which takes any length; the boolean vector has its own loop. All of them
 * go through FollowArray to reach the array. With throwOnError a wrong kind or length raises an
 * error, otherwise the result is false; output may then be partly filled, so callers should use it
 * only after true.
 */
#include "pdf/adp/ArrayAccessors.h"

#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace ArrayAccessorsDetail {
// The array a value stands for (a Reference followed once, stream data never
// decoded), or null after a soft failure. expectedSize checks the length of
// the fixed-size forms.
COS::ConstObjectPtr FollowArray(Document& document, const COS::ConstObjectPtr& value, bool throwOnError,
                                const size_t* expectedSize) {
  // A null value raises even when throwOnError is false: it is a caller's mistake, not a fault in
  // the document.
  if (!value)
    MUZ_THROW(ERR_WRONG_PARAM); // the caller looks the key up first
  COS::ConstObjectPtr array = ResolveCOSObjectUndecoded(document, value, throwOnError);
  if (!array)
    return nullptr;
  // The length must match exactly: when 4 elements are expected, arrays of 3 and of 5 are both
  // refused. The kind is tested first, since only an Array has a meaningful size.
  if (array->type != COS::Object::Type::Array || (expectedSize && array->array.Size() != *expectedSize)) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return nullptr;
  }
  return array;
}

// Fills exactly count elements of the caller's buffer, which must have room for them. Elements are
// written as they are read, so a failure at index 2 leaves indexes 0 and 1 already overwritten.
template <typename T, typename Read>
bool ReadFixed(Document& document, const COS::ConstObjectPtr& value, T* output, size_t count, bool throwOnError,
               Read read) {
  // A null buffer is accepted for a count of 0, where the only array that passes is an empty one.
  if (count > 0 && !output)
    MUZ_THROW(ERR_WRONG_PARAM);
  COS::ConstObjectPtr array = FollowArray(document, value, throwOnError, &count);
  if (!array)
    return false;
  for (size_t i = 0; i < count; ++i)
    if (!read(document, array->array.Get(i), output[i], throwOnError))
      return false;
  return true;
}

// Replaces the vector's contents with the whole array, whatever its length. If read refuses the
// third of four elements, the result is false and output holds the first two. An empty array gives
// true and an empty vector.
template <typename T, typename Read>
bool ReadGrowable(Document& document, const COS::ConstObjectPtr& value, std::vector<T>& output, bool throwOnError,
                  Read read) {
  // Clearing comes before the value is looked at, so old contents are gone even when it turns out
  // not to be an array.
  output.clear();
  COS::ConstObjectPtr array = FollowArray(document, value, throwOnError, nullptr);
  if (!array)
    return false;
  output.reserve(array->array.Size());
  for (const COS::ObjectPtr& element : array->array) {
    // Each element is read into a fresh value-initialized item and appended only on success, so a
    // failed read adds nothing to output.
    T item{};
    if (!read(document, element, item, throwOnError))
      return false;
    output.push_back(std::move(item));
  }
  return true;
}

bool ReadStringElement(Document& document, const COS::ConstObjectPtr& value, std::string& output, bool throwOnError) {
  return GetString(document, value, output, throwOnError);
}
bool ReadNameElement(Document& document, const COS::ConstObjectPtr& value, std::string& output, bool throwOnError) {
  return GetName(document, value, output, throwOnError);
}
// T is taken from the output's element type, and naming ReadIntegerElement<T> gives the shared
// loops one definite function to call.
template <typename T>
bool ReadIntegerElement(Document& document, const COS::ConstObjectPtr& value, T& output, bool throwOnError) {
  return GetInteger(document, value, output, throwOnError);
}
template <typename T>
bool ReadRealElement(Document& document, const COS::ConstObjectPtr& value, T& output, bool throwOnError) {
  return GetDouble(document, value, output, throwOnError);
}
} // namespace ArrayAccessorsDetail

bool GetArrayOfString(Document& document, COS::ConstObjectPtr value, std::string* output, size_t count,
                      bool throwOnError) {
  return ArrayAccessorsDetail::ReadFixed(document, value, output, count, throwOnError,
                                         ArrayAccessorsDetail::ReadStringElement);
}
bool GetArrayOfString(Document& document, COS::ConstObjectPtr value, std::vector<std::string>& output,
                      bool throwOnError) {
  return ArrayAccessorsDetail::ReadGrowable(document, value, output, throwOnError,
                                            ArrayAccessorsDetail::ReadStringElement);
}
bool GetArrayOfName(Document& document, COS::ConstObjectPtr value, std::string* output, size_t count,
                    bool throwOnError) {
  return ArrayAccessorsDetail::ReadFixed(document, value, output, count, throwOnError,
                                         ArrayAccessorsDetail::ReadNameElement);
}
bool GetArrayOfName(Document& document, COS::ConstObjectPtr value, std::vector<std::string>& output,
                    bool throwOnError) {
  return ArrayAccessorsDetail::ReadGrowable(document, value, output, throwOnError,
                                            ArrayAccessorsDetail::ReadNameElement);
}

bool GetArrayOfBoolean(Document& document, COS::ConstObjectPtr value, bool* output, size_t count, bool throwOnError) {
  return ArrayAccessorsDetail::ReadFixed(document, value, output, count, throwOnError, GetBoolean);
}

// Follows the same contract as ReadGrowable and should be kept in step with it: cleared first, any
// length taken, and the elements before a failed one kept.
bool GetArrayOfBoolean(Document& document, COS::ConstObjectPtr value, std::vector<bool>& output, bool throwOnError) {
  // A vector of bool has no element references: read each into a plain bool.
  output.clear();
  COS::ConstObjectPtr array = ArrayAccessorsDetail::FollowArray(document, value, throwOnError, nullptr);
  if (!array)
    return false;
  output.reserve(array->array.Size());
  for (const COS::ObjectPtr& element : array->array) {
    bool item = false;
    if (!GetBoolean(document, element, item, throwOnError))
      return false;
    output.push_back(item);
  }
  return true;
}

template <typename T>
bool GetArrayOfIntegerT1(Document& document, COS::ConstObjectPtr value, std::vector<T>& output, bool throwOnError) {
  return ArrayAccessorsDetail::ReadGrowable(document, value, output, throwOnError,
                                            ArrayAccessorsDetail::ReadIntegerElement<T>);
}

// T1 is the vector form and T2 the fixed buffer form; the double functions below use the same
// suffixes.
template <typename T>
bool GetArrayOfIntegerT2(Document& document, COS::ConstObjectPtr value, T* output, size_t count, bool throwOnError) {
  return ArrayAccessorsDetail::ReadFixed(document, value, output, count, throwOnError,
                                         ArrayAccessorsDetail::ReadIntegerElement<T>);
}

template <typename T>
bool GetArrayOfDoubleT1(Document& document, COS::ConstObjectPtr value, std::vector<T>& output, bool throwOnError) {
  return ArrayAccessorsDetail::ReadGrowable(document, value, output, throwOnError,
                                            ArrayAccessorsDetail::ReadRealElement<T>);
}

template <typename T>
bool GetArrayOfDoubleT2(Document& document, COS::ConstObjectPtr value, T* output, size_t count, bool throwOnError) {
  // Real outputs start at 0, so that a failed read never leaves stale values
  // behind the last element read.
  if (count > 0 && !output)
    MUZ_THROW(ERR_WRONG_PARAM);
  // ReadFixed makes the same null test, but this loop writes earlier and so needs its own. If the
  // array has the wrong length all outputs stay 0; if the second of three reads fails, the third
  // is still 0.
  for (size_t i = 0; i < count; ++i)
    output[i] = T(0);
  return ArrayAccessorsDetail::ReadFixed(document, value, output, count, throwOnError,
                                         ArrayAccessorsDetail::ReadRealElement<T>);
}

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here. A new element type needs its own line in this list.
template bool GetArrayOfIntegerT1<int8_t>(Document&, COS::ConstObjectPtr, std::vector<int8_t>&, bool);
template bool GetArrayOfIntegerT1<int16_t>(Document&, COS::ConstObjectPtr, std::vector<int16_t>&, bool);
template bool GetArrayOfIntegerT1<int32_t>(Document&, COS::ConstObjectPtr, std::vector<int32_t>&, bool);
template bool GetArrayOfIntegerT1<int64_t>(Document&, COS::ConstObjectPtr, std::vector<int64_t>&, bool);
template bool GetArrayOfIntegerT1<uint8_t>(Document&, COS::ConstObjectPtr, std::vector<uint8_t>&, bool);
template bool GetArrayOfIntegerT1<uint16_t>(Document&, COS::ConstObjectPtr, std::vector<uint16_t>&, bool);
template bool GetArrayOfIntegerT1<uint32_t>(Document&, COS::ConstObjectPtr, std::vector<uint32_t>&, bool);
template bool GetArrayOfIntegerT1<uint64_t>(Document&, COS::ConstObjectPtr, std::vector<uint64_t>&, bool);
template bool GetArrayOfIntegerT2<int8_t>(Document&, COS::ConstObjectPtr, int8_t*, size_t, bool);
template bool GetArrayOfIntegerT2<int16_t>(Document&, COS::ConstObjectPtr, int16_t*, size_t, bool);
template bool GetArrayOfIntegerT2<int32_t>(Document&, COS::ConstObjectPtr, int32_t*, size_t, bool);
template bool GetArrayOfIntegerT2<int64_t>(Document&, COS::ConstObjectPtr, int64_t*, size_t, bool);
template bool GetArrayOfIntegerT2<uint8_t>(Document&, COS::ConstObjectPtr, uint8_t*, size_t, bool);
template bool GetArrayOfIntegerT2<uint16_t>(Document&, COS::ConstObjectPtr, uint16_t*, size_t, bool);
template bool GetArrayOfIntegerT2<uint32_t>(Document&, COS::ConstObjectPtr, uint32_t*, size_t, bool);
template bool GetArrayOfIntegerT2<uint64_t>(Document&, COS::ConstObjectPtr, uint64_t*, size_t, bool);
// Reals are less even than integers: the vector form exists for double alone, the buffer form for
// float and double.
template bool GetArrayOfDoubleT1<double>(Document&, COS::ConstObjectPtr, std::vector<double>&, bool);
template bool GetArrayOfDoubleT2<float>(Document&, COS::ConstObjectPtr, float*, size_t, bool);
template bool GetArrayOfDoubleT2<double>(Document&, COS::ConstObjectPtr, double*, size_t, bool);

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
