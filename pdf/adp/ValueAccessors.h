#pragma once
// Reading plain values out of COS objects with kind checks, and writing typed
// members back into COS dictionaries and arrays.
//
// The getters take a value the caller found under its key (never empty). A
// Reference is followed once through the typed document; stream data is
// never decoded for these reads. throwOnError chooses, key by key, between a
// raised error ("MUZ::ERR_PDF_SYNTAX" for a wrong kind or a bad value, the
// document's own errors for a reference that cannot be loaded) and a false
// result with the output untouched. Unlike a bare conversion, a number text
// that cannot be converted also honours the flag: optional keys of damaged
// files are then dropped instead of failing the whole object.
//
// Calls may load objects through the document: use them under the document
// lock, like every typed object.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;
namespace Memory {
class SwapablePtrBase;
}

// The question GetDictionaryType answers.
enum DictionaryTypeGroup : int32_t {
  DictionaryTypeGroup_Annotation = 0, // by /Subtype: annotation or form field
  DictionaryTypeGroup_PageTree = 1    // by /Type: page or page tree node
};

enum DictionaryType : int32_t {
  DictionaryType_None = 0,
  DictionaryType_Annotation = 1,
  DictionaryType_InteractiveForm_Field = 2,
  DictionaryType_PageTreeNode = 3,
  DictionaryType_Page = 4
};

// The key of a dictionary or stream holds the Name expected (a reference to
// it is followed), or is absent while absentMatches. A reference that cannot
// be loaded counts as an absent key. Errors: "MUZ::ERR_WRONG_PARAM" for an
// empty object (always); with throwOnMismatch, "MUZ::ERR_PDF_OBJECT_DAMAGED" for
// a missing required key and "MUZ::ERR_PDF_SYNTAX" for another value.
bool CheckDictionaryNameValue(Document& document, const COS::ConstObjectPtr& object, const std::string& key,
                              const std::string& expected, bool throwOnMismatch, bool absentMatches);
// CheckDictionaryNameValue with the key "Type".
bool CheckDictionaryType(Document& document, const COS::ConstObjectPtr& object, const std::string& expected,
                         bool throwOnMismatch, bool absentMatches);
// The same on an object at hand, for the static Accepts tests of typed
// classes, which get a plain reference: wrapping it in a new shared pointer
// would copy the whole object (a stream's data included) for each test.
bool CheckDictionaryNameValue(Document& document, const COS::Object& object, const std::string& key,
                              const std::string& expected, bool throwOnMismatch, bool absentMatches);
bool CheckDictionaryType(Document& document, const COS::Object& object, const std::string& expected,
                         bool throwOnMismatch, bool absentMatches);
// Which class of a group models the dictionary: group 0 answers annotation or
// form field (a widget is a field), group 1 page, page tree node or none.
// "MUZ::ERR_WRONG_PARAM" for another group or an empty object.
DictionaryType GetDictionaryType(Document& document, const COS::ConstObjectPtr& object, DictionaryTypeGroup group);
DictionaryType GetDictionaryType(Document& document, const COS::Object& object, DictionaryTypeGroup group);

bool GetBoolean(Document& document, COS::ConstObjectPtr value, bool& output, bool throwOnError);
bool GetInteger(Document& document, COS::ConstObjectPtr value, int64_t& output, bool throwOnError);
// Narrow integers: a value outside the output's range is refused like a value
// of the wrong kind (never stored truncated).
bool GetInteger(Document& document, COS::ConstObjectPtr value, int8_t& output, bool throwOnError);
bool GetInteger(Document& document, COS::ConstObjectPtr value, int16_t& output, bool throwOnError);
bool GetInteger(Document& document, COS::ConstObjectPtr value, int32_t& output, bool throwOnError);
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint8_t& output, bool throwOnError);
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint16_t& output, bool throwOnError);
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint32_t& output, bool throwOnError);
// Negative values are refused.
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint64_t& output, bool throwOnError);
bool GetDouble(Document& document, COS::ConstObjectPtr value, double& output, bool throwOnError);
// A value beyond the float range is refused (it would become infinite).
bool GetDouble(Document& document, COS::ConstObjectPtr value, float& output, bool throwOnError);
// The string's bytes as stored; no text-string decoding.
bool GetString(Document& document, COS::ConstObjectPtr value, std::string& output, bool throwOnError);
// The name's text without the slash.
bool GetName(Document& document, COS::ConstObjectPtr value, std::string& output, bool throwOnError);
// The name a kind key (/S) gives: empty for a reference to no object, which
// names no kind; a value that is no name, or an object that cannot be
// loaded, raises its error.
std::string GetKindName(Document& document, const COS::ConstObjectPtr& value);

// Writes a typed member under key: nothing for an empty member (the key is
// left as it was), a Reference for an indirect one (not loaded, so a swapped
// out object stays out), else its SaveSerialize (an empty result erases key).
void SetDictionaryValue(COS::Object& dictionary, const std::string& key, const Memory::SwapablePtrBase& member);
// The COS form of a member as an array element or map value: Null for an
// empty member, a Reference for an indirect one, else its SaveSerialize.
COS::ObjectPtr SerializeValue(const Memory::SwapablePtrBase& member);

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
