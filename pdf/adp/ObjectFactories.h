#pragma once
// Plain program values to new direct COS objects, and the one-level following
// of references that every typed reader uses. No state of its own.
//
// Every factory returns a new object that nothing else shares. The array
// factories return a null pointer for an empty input: set under a dictionary
// key, a null pointer leaves the key out, so an empty list is written as an
// absent key.
#include "pdf/adp/memory/ObjRepPtr.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;

COS::ObjectPtr MakeCOSObject(bool value);
COS::ObjectPtr MakeCOSObject(int8_t value);
COS::ObjectPtr MakeCOSObject(int16_t value);
COS::ObjectPtr MakeCOSObject(int32_t value);
COS::ObjectPtr MakeCOSObject(int64_t value);
COS::ObjectPtr MakeCOSObject(uint8_t value);
COS::ObjectPtr MakeCOSObject(uint16_t value);
COS::ObjectPtr MakeCOSObject(uint32_t value);
// A value above the signed 64-bit range has no PDF integer form: it raises
// "MUZ::ERR_WRONG_FORMAT" instead of being written as a negative number.
COS::ObjectPtr MakeCOSObject(uint64_t value);
// Reals in fixed notation with at most 10 decimals, never an exponent. NaN and
// infinities raise "MUZ::ERR_WRONG_PARAM": they have no PDF form.
COS::ObjectPtr MakeCOSObject(float value);
COS::ObjectPtr MakeCOSObject(double value);
COS::ObjectPtr MakeCOSString(const std::string& bytes);
// Stored without the leading slash. "MUZ::ERR_WRONG_PARAM" for a NUL byte.
COS::ObjectPtr MakeCOSName(const std::string& name);
COS::ObjectPtr MakeCOSNull();

// Arrays of direct elements in input order; null for no elements (the pointer
// of the pointer-and-count forms is then not read).
COS::ObjectPtr MakeCOSStringArray(const std::vector<std::string>& values);
COS::ObjectPtr MakeCOSStringArray(const std::string* values, size_t count);
COS::ObjectPtr MakeCOSNameArray(const std::vector<std::string>& values);
COS::ObjectPtr MakeCOSNameArray(const std::string* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<int8_t>& values);
COS::ObjectPtr MakeCOSArray(const int8_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<int16_t>& values);
COS::ObjectPtr MakeCOSArray(const int16_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<int32_t>& values);
COS::ObjectPtr MakeCOSArray(const int32_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<int64_t>& values);
COS::ObjectPtr MakeCOSArray(const int64_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<uint8_t>& values);
COS::ObjectPtr MakeCOSArray(const uint8_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<uint16_t>& values);
COS::ObjectPtr MakeCOSArray(const uint16_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<uint32_t>& values);
COS::ObjectPtr MakeCOSArray(const uint32_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<uint64_t>& values);
COS::ObjectPtr MakeCOSArray(const uint64_t* values, size_t count);
COS::ObjectPtr MakeCOSArray(const float* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<double>& values);
COS::ObjectPtr MakeCOSArray(const double* values, size_t count);
COS::ObjectPtr MakeCOSArray(const std::vector<bool>& values);
// One byte per element; any non-zero byte is true.
COS::ObjectPtr MakeCOSArray(const bool* values, size_t count);

// The object a Reference names (one level only), or the value itself for any
// other kind and for null; nothing is copied. A failed load throws the
// document's errors when throwOnError is true, else gives null. Stream data
// of the result is decoded.
COS::ConstObjectPtr ResolveCOSObject(Document& document, const COS::ConstObjectPtr& value, bool throwOnError);
COS::ObjectPtr ResolveCOSObject(Document& document, const COS::ObjectPtr& value, bool throwOnError);
// The same, but a stream comes with its data as stored (not decoded): for
// readers that test kinds and read dictionary entries, which never need the
// data and should not pay (or fail) for a filter run.
COS::ConstObjectPtr ResolveCOSObjectUndecoded(Document& document, const COS::ConstObjectPtr& value, bool throwOnError);

// The document's shared record of the object a Reference names
// (Document::GetObjectPtr).
Memory::ObjRepPtr GetObjectPtr(Document& document, const COS::ConstObjectPtr& reference);

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
