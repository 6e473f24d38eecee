#pragma once
// Reading a PDF array into plain members element by element, through the
// scalar getters (ValueAccessors.h), whose conventions hold here too.
//
// Fixed-size forms (pointer and count) require exactly count elements; the
// float and double forms first set all count outputs to 0, the others leave
// the output alone until an element is read. Growable forms (std::vector)
// empty the vector first, then append each element read. Either form stops at
// the first element that cannot be read and gives false (or raises, with
// throwOnError); the elements read before it stay in the output.
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;

bool GetArrayOfString(Document& document, COS::ConstObjectPtr value, std::string* output, size_t count,
                      bool throwOnError);
bool GetArrayOfString(Document& document, COS::ConstObjectPtr value, std::vector<std::string>& output,
                      bool throwOnError);
bool GetArrayOfName(Document& document, COS::ConstObjectPtr value, std::string* output, size_t count,
                    bool throwOnError);
bool GetArrayOfName(Document& document, COS::ConstObjectPtr value, std::vector<std::string>& output, bool throwOnError);
bool GetArrayOfBoolean(Document& document, COS::ConstObjectPtr value, bool* output, size_t count, bool throwOnError);
bool GetArrayOfBoolean(Document& document, COS::ConstObjectPtr value, std::vector<bool>& output, bool throwOnError);

// T1: growable form, T2: pointer-and-count form. Instantiated for the integer
// types of GetArrayOfInteger below (and double, float for the real forms);
// narrow elements outside their type's range are refused.
template <typename T>
bool GetArrayOfIntegerT1(Document& document, COS::ConstObjectPtr value, std::vector<T>& output, bool throwOnError);
template <typename T>
bool GetArrayOfIntegerT2(Document& document, COS::ConstObjectPtr value, T* output, size_t count, bool throwOnError);
template <typename T>
bool GetArrayOfDoubleT1(Document& document, COS::ConstObjectPtr value, std::vector<T>& output, bool throwOnError);
template <typename T>
bool GetArrayOfDoubleT2(Document& document, COS::ConstObjectPtr value, T* output, size_t count, bool throwOnError);

#define TOVI_ADP_ARRAY_OF_INTEGER(T)                                                                                   \
  inline bool GetArrayOfInteger(Document& document, COS::ConstObjectPtr value, T* output, size_t count,                \
                                bool throwOnError) {                                                                   \
    return GetArrayOfIntegerT2<T>(document, std::move(value), output, count, throwOnError);                            \
  }                                                                                                                    \
  inline bool GetArrayOfInteger(Document& document, COS::ConstObjectPtr value, std::vector<T>& output,                 \
                                bool throwOnError) {                                                                   \
    return GetArrayOfIntegerT1<T>(document, std::move(value), output, throwOnError);                                   \
  }
TOVI_ADP_ARRAY_OF_INTEGER(int8_t)
TOVI_ADP_ARRAY_OF_INTEGER(int16_t)
TOVI_ADP_ARRAY_OF_INTEGER(int32_t)
TOVI_ADP_ARRAY_OF_INTEGER(int64_t)
TOVI_ADP_ARRAY_OF_INTEGER(uint8_t)
TOVI_ADP_ARRAY_OF_INTEGER(uint16_t)
TOVI_ADP_ARRAY_OF_INTEGER(uint32_t)
TOVI_ADP_ARRAY_OF_INTEGER(uint64_t)
#undef TOVI_ADP_ARRAY_OF_INTEGER

inline bool GetArrayOfDouble(Document& document, COS::ConstObjectPtr value, float* output, size_t count,
                             bool throwOnError) {
  return GetArrayOfDoubleT2<float>(document, std::move(value), output, count, throwOnError);
}
inline bool GetArrayOfDouble(Document& document, COS::ConstObjectPtr value, double* output, size_t count,
                             bool throwOnError) {
  return GetArrayOfDoubleT2<double>(document, std::move(value), output, count, throwOnError);
}
inline bool GetArrayOfDouble(Document& document, COS::ConstObjectPtr value, std::vector<double>& output,
                             bool throwOnError) {
  return GetArrayOfDoubleT1<double>(document, std::move(value), output, throwOnError);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
