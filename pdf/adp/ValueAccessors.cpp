/*
 * Converts between COS values and plain or typed ones, in both directions. A getter follows a
 * reference, checks the kind, converts, and assigns the output last, so that a failure leaves it
 * untouched. Narrow integers are read through the 64-bit getter and floats through the double one,
 * each with a range check added. The dictionary tests look up their key themselves and decide what
 * an absent one means. For writing, SetDictionaryValue relies on SerializeValue, which keeps
 * indirect objects as references.
 */
#include "pdf/adp/ValueAccessors.h"

#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/adp/memory/SwapablePtrBase.h"
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace ValueAccessorsDetail {
using Kind = COS::Object::Type;

// The value the getters judge: a Reference followed once (its object as
// stored: no getter needs stream data). Null when the load failed softly.
COS::ConstObjectPtr Follow(Document& document, const COS::ConstObjectPtr& value, bool throwOnError) {
  // An empty value is a mistake of the caller and not damage in the document, so it raises even
  // when throwOnError is false.
  if (!value)
    MUZ_THROW(ERR_WRONG_PARAM); // the caller looks the key up first
  return ResolveCOSObjectUndecoded(document, value, throwOnError);
}

// Reads a 64-bit integer and checks it against the output's range; a value
// outside it is refused, never stored with its high bits cut off.
template <typename T>
bool GetNarrowInteger(Document& document, const COS::ConstObjectPtr& value, T& output, bool throwOnError) {
  // The type of this variable selects the int64_t overload below, which does the real reading;
  // with a T here the call would come back to this template.
  int64_t wide = 0;
  if (!GetInteger(document, value, wide, throwOnError))
    return false;
  // The sign is tested before the cast to uint64_t, because -1 would become the largest 64-bit
  // value and pass for a uint64_t output. For uint8_t, 255 fits, while 300 and -1 are refused. As
  // the value arrives as int64_t, a uint64_t output gets at most 9223372036854775807.
  const bool fits = std::is_signed<T>::value ? wide >= int64_t(std::numeric_limits<T>::min()) &&
                                                   wide <= int64_t(std::numeric_limits<T>::max())
                                             : wide >= 0 && uint64_t(wide) <= uint64_t(std::numeric_limits<T>::max());
  if (!fits) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  output = static_cast<T>(wide);
  return true;
}

// The stored text of a value for the type tests, which compare texts
// whatever the kind (a String "Page" counts like the Name).
const std::string& TextOf(const COS::ConstObjectPtr& value) {
  // Static because a reference to it is returned. In the other case the reference points into the
  // value's object, so the caller must hold value while using the text.
  static const std::string empty;
  return value ? value->text : empty;
}
} // namespace ValueAccessorsDetail

bool CheckDictionaryNameValue(Document& document, const COS::ConstObjectPtr& object, const std::string& key,
                              const std::string& expected, bool throwOnMismatch, bool absentMatches) {
  if (!object)
    MUZ_THROW(ERR_WRONG_PARAM);
  return CheckDictionaryNameValue(document, *object, key, expected, throwOnMismatch, absentMatches);
}

bool CheckDictionaryNameValue(Document& document, const COS::Object& object, const std::string& key,
                              const std::string& expected, bool throwOnMismatch, bool absentMatches) {
  COS::ConstObjectPtr value = object.dictionary.Get(key);
  if (!value) {
    // Asked before throwOnMismatch: an absent optional key matches even when mismatches raise.
    if (absentMatches)
      return true;
    if (throwOnMismatch)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    return false;
  }
  if (value->type == COS::Object::Type::Reference) {
    // An unreadable reference counts as an absent key; it only raises when
    // the key is required.
    value = ResolveCOSObjectUndecoded(document, value, throwOnMismatch && !absentMatches);
    if (!value)
      return absentMatches;
  }
  // The kind counts as well as the text: a String with the expected text is a mismatch here,
  // unlike in GetDictionaryType.
  if (value->type == COS::Object::Type::Name && value->text == expected)
    return true;
  // absentMatches does not help a key that is present with another value; it excuses only absence.
  if (throwOnMismatch)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return false;
}

bool CheckDictionaryType(Document& document, const COS::ConstObjectPtr& object, const std::string& expected,
                         bool throwOnMismatch, bool absentMatches) {
  return CheckDictionaryNameValue(document, object, "Type", expected, throwOnMismatch, absentMatches);
}

bool CheckDictionaryType(Document& document, const COS::Object& object, const std::string& expected,
                         bool throwOnMismatch, bool absentMatches) {
  return CheckDictionaryNameValue(document, object, "Type", expected, throwOnMismatch, absentMatches);
}

DictionaryType GetDictionaryType(Document& document, const COS::ConstObjectPtr& object, DictionaryTypeGroup group) {
  if (group != DictionaryTypeGroup_Annotation && group != DictionaryTypeGroup_PageTree)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!object)
    MUZ_THROW(ERR_WRONG_PARAM);
  return GetDictionaryType(document, *object, group);
}

DictionaryType GetDictionaryType(Document& document, const COS::Object& object, DictionaryTypeGroup group) {
  using ValueAccessorsDetail::TextOf;
  if (group != DictionaryTypeGroup_Annotation && group != DictionaryTypeGroup_PageTree)
    MUZ_THROW(ERR_WRONG_PARAM);
  const COS::Dictionary& dictionary = object.dictionary;
  if (group == DictionaryTypeGroup_Annotation) {
    COS::ConstObjectPtr subtype = dictionary.Get("Subtype");
    // In a form's field tree, a field that is not itself a widget carries no /Subtype, so a
    // missing key means a field and not an error.
    if (!subtype)
      return DictionaryType_InteractiveForm_Field;
    // Raises on a reference that fails to load, so that a damaged /Subtype is not quietly taken
    // for an annotation.
    subtype = ResolveCOSObjectUndecoded(document, subtype, true);
    return TextOf(subtype) == "Widget" ? DictionaryType_InteractiveForm_Field : DictionaryType_Annotation;
  }
  COS::ConstObjectPtr type = dictionary.Get("Type");
  if (type) {
    type = ResolveCOSObjectUndecoded(document, type, true);
    const std::string& text = TextOf(type);
    if (text == "Page") {
      // Only a direct, non-empty /Kids makes a "Page" an inner node.
      COS::ConstObjectPtr kids = dictionary.Get("Kids");
      // With /Type /Page, a /Kids array of one element gives a tree node, while an empty array or
      // a reference to an array gives a page.
      return kids && kids->type == COS::Object::Type::Array && !kids->array.IsEmpty() ? DictionaryType_PageTreeNode
                                                                                      : DictionaryType_Page;
    }
    // The reverse mix-up: /Contents belongs to pages, so its mere presence turns a "Pages"
    // dictionary into a page. Its value is not looked at.
    if (text == "Pages")
      return dictionary.Contains("Contents") ? DictionaryType_Page : DictionaryType_PageTreeNode;
    // Any other /Type ends the search; the misspelled key below is tried only when /Type is
    // absent.
    return DictionaryType_None;
  }
  // Some writers misspell the key; the direct name "Pages" with children is
  // still a tree node.
  COS::ConstObjectPtr types = dictionary.Get("Types");
  if (types && types->type == COS::Object::Type::Name && types->text == "Pages" && dictionary.Contains("Kids"))
    return DictionaryType_PageTreeNode;
  return DictionaryType_None;
}

bool GetBoolean(Document& document, COS::ConstObjectPtr value, bool& output, bool throwOnError) {
  // value is the function's own copy of the pointer, so replacing it with the followed object does
  // not change the caller's.
  value = ValueAccessorsDetail::Follow(document, value, throwOnError);
  if (!value)
    return false;
  if (value->type != COS::Object::Type::Boolean) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  output = value->ToBoolean();
  return true;
}

bool GetInteger(Document& document, COS::ConstObjectPtr value, int64_t& output, bool throwOnError) {
  value = ValueAccessorsDetail::Follow(document, value, throwOnError);
  if (!value)
    return false;
  if (value->type != COS::Object::Type::Number) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  // Two conversions for one text: ToInt raises on a bad number, while ParseIntegerText reports a
  // result code, which lets the quiet path return false without any exception.
  if (throwOnError) {
    output = value->ToInt(); // raises the conversion's own error
    return true;
  }
  // Parsed into a local, so that a failed parse cannot leave a partial result in output.
  int64_t converted = 0;
  if (COS::ParseIntegerText(value->text, converted) != COS::NumberTextResult::Ok)
    return false;
  output = converted;
  return true;
}

// This and the following overloads differ only in the range they accept: 200 is refused for
// int8_t, whose maximum is 127, but fits uint8_t.
bool GetInteger(Document& document, COS::ConstObjectPtr value, int8_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}
bool GetInteger(Document& document, COS::ConstObjectPtr value, int16_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}
bool GetInteger(Document& document, COS::ConstObjectPtr value, int32_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint8_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint16_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint32_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}
bool GetInteger(Document& document, COS::ConstObjectPtr value, uint64_t& output, bool throwOnError) {
  return ValueAccessorsDetail::GetNarrowInteger(document, value, output, throwOnError);
}

bool GetDouble(Document& document, COS::ConstObjectPtr value, double& output, bool throwOnError) {
  value = ValueAccessorsDetail::Follow(document, value, throwOnError);
  if (!value)
    return false;
  if (value->type != COS::Object::Type::Number) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  // The same split as for integers: a raising conversion here, a result code below.
  if (throwOnError) {
    output = value->ToDouble(); // raises the conversion's own error
    return true;
  }
  double converted = 0.0;
  if (COS::ParseRealText(value->text, converted) != COS::NumberTextResult::Ok)
    return false;
  output = converted;
  return true;
}

bool GetDouble(Document& document, COS::ConstObjectPtr value, float& output, bool throwOnError) {
  // Being a double, this selects the other overload, which handles the reference, the kind and the
  // conversion.
  double wide = 0.0;
  if (!GetDouble(document, value, wide, throwOnError))
    return false;
  // Narrowing a value beyond the float range would give an infinity, which
  // has no PDF form and would poison every computation that uses it.
  if (std::fabs(wide) > double(std::numeric_limits<float>::max())) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  // The value is within range here, so the cast can lose only precision.
  output = static_cast<float>(wide);
  return true;
}

bool GetString(Document& document, COS::ConstObjectPtr value, std::string& output, bool throwOnError) {
  value = ValueAccessorsDetail::Follow(document, value, throwOnError);
  if (!value)
    return false;
  // Names are not accepted as strings, nor strings as names in GetName, although both keep their
  // content in text.
  if (value->type != COS::Object::Type::String) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  output = value->text;
  return true;
}

bool GetName(Document& document, COS::ConstObjectPtr value, std::string& output, bool throwOnError) {
  value = ValueAccessorsDetail::Follow(document, value, throwOnError);
  if (!value)
    return false;
  if (value->type != COS::Object::Type::Name) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  output = value->text;
  return true;
}

// GetName runs in raising mode so that the reason for a failure can be told apart; in quiet mode a
// missing object and a wrong kind would both be just false. Its result can be ignored because name
// stays empty unless the read succeeds.
std::string GetKindName(Document& document, const COS::ConstObjectPtr& value) {
  std::string name;
  try {
    GetName(document, value, name, true);
  } catch (const KOB::Errors& errors) {
    // Only the missing object is absorbed. Other errors continue unchanged through the bare throw.
    if (!errors.IsLastError(ERR_OBJECT_NOT_FOUND))
      throw;
  }
  return name;
}

COS::ObjectPtr SerializeValue(const Memory::SwapablePtrBase& member) {
  Memory::SwapableRef* record = member.GetRef();
  // An explicit Null and not an empty pointer, so that a member written as an array element still
  // fills its place and later elements keep their index.
  if (!record)
    return MakeCOSNull();
  // Must come before the test of Object: an indirect record may have its object swapped out, and
  // the reference needs only the ID.
  if (record->IsIndirect())
    return std::make_shared<COS::Object>(record->ID); // not loaded: a swapped-out object stays out
  if (!record->Object)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE); // a direct record always owns its object
  return record->Object->SaveSerialize();
}

void SetDictionaryValue(COS::Object& dictionary, const std::string& key, const Memory::SwapablePtrBase& member) {
  // Tested here although SerializeValue accepts empty members: its Null would replace whatever the
  // dictionary already holds under key. A caller that wants the key gone must erase it itself.
  if (member.IsEmpty())
    return;
  dictionary.dictionary.Set(key, SerializeValue(member));
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
