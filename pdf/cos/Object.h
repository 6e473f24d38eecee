#pragma once
// The in-memory form of every PDF object. A plain value record: the object parser
// fills the public members directly and callers read them directly. Scalars keep
// their token text and are converted only on demand, so a file read and written
// again keeps every number exactly as it was spelled.
#include "pdf/cos/Array.h"
#include "pdf/cos/Dictionary.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/ObjID.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace ObjectDetail {
// Integer types that make a Number; bool and character types are left out so that
// a character never turns into a number by accident.
template <typename T>
constexpr bool IsIntegerArgument =
    std::is_integral<T>::value && !std::is_same<T, bool>::value && !std::is_same<T, char>::value &&
    !std::is_same<T, wchar_t>::value && !std::is_same<T, char16_t>::value && !std::is_same<T, char32_t>::value;
} // namespace ObjectDetail

class Object {
public:
  typedef ObjectPtr Ptr;
  typedef ConstObjectPtr ConstPtr;

  enum class Type : int32_t {
    Unset = 0, // also a bare keyword (content operator, "obj", ">>", "]"): text holds it
    Reference = 1,
    Boolean = 2,
    Number = 3,
    String = 4,
    Name = 5,
    Array = 6,
    Dictionary = 7,
    Stream = 8, // dictionary and data (text) in one object
    Null = 9
  };

  Type type = Type::Unset;
  ObjID id;                   // Reference only; {0, 0} otherwise
  std::string text;           // Boolean/Number token, String or Name bytes, Stream data, keyword
  COS::Array array;           // Array only
  COS::Dictionary dictionary; // Dictionary, and the stream dictionary of a Stream

  Object() noexcept {}
  // Deep copy of the whole tree below the object.
  Object(const Object& other);
  Object(Object&& other) noexcept;
  // A Reference; the identifier is stored without the validity test.
  explicit Object(const ObjID& reference) : type(Type::Reference), id(reference) {}
  explicit Object(bool value) : type(Type::Boolean), text(value ? "true" : "false") {}
  // A Number whose text is the integer in decimal.
  template <typename T, typename std::enable_if<ObjectDetail::IsIntegerArgument<T>, int>::type = 0>
  explicit Object(T value) {
    MakeNumber(value);
  }
  // A Number in the real text form: fixed notation, at most 10 decimals, trailing
  // zeros cut. "MUZ::ERR_WRONG_PARAM" for NaN and infinities.
  explicit Object(double value) { MakeNumber(value); }
  explicit Object(std::nullptr_t) : type(Type::Null) {}
  // A Name when name is true, else a String; the bytes are stored unchanged.
  // "MUZ::ERR_WRONG_PARAM" for a Name holding a NUL byte.
  Object(std::string text, bool name);
  // A single character pointer would silently become a Boolean.
  Object(const char*) = delete;
  virtual ~Object();

  // Deep copy; assigning an object to itself does nothing.
  Object& operator=(const Object& other);
  Object& operator=(Object&& other) noexcept;

  // Unset, with every member emptied.
  void Clear() noexcept;
  void MakeBoolean(bool value);
  void MakeNumber(int64_t value);
  template <typename T, typename std::enable_if<ObjectDetail::IsIntegerArgument<T>, int>::type = 0>
  void MakeNumber(T value) {
    if (std::is_unsigned<T>::value && static_cast<uint64_t>(value) > uint64_t(std::numeric_limits<int64_t>::max()))
      RaiseIntegerOverflow();
    MakeNumber(static_cast<int64_t>(value));
  }
  // "MUZ::ERR_WRONG_PARAM" for NaN and infinities; the object is then unchanged.
  void MakeNumber(double value);
  void MakeString(std::string bytes);
  // "MUZ::ERR_WRONG_PARAM" when the name holds a NUL byte; the object is then unchanged.
  void MakeName(std::string name);
  void MakeArray();
  void MakeDictionary();
  // A Stream with this data and an empty stream dictionary.
  void MakeStream(std::string data);
  void MakeNull();
  // "MUZ::ERR_WRONG_PARAM" when the identifier is not valid; the object is then unchanged.
  void MakeReference(const ObjID& reference);

  // True for exactly "true". "MUZ::ERR_INCONSISTENCY" unless a Boolean.
  bool ToBoolean() const;
  // Integer value of a Number. A fractional part is accepted when it is all zeros
  // ("1.0" is 1). "MUZ::ERR_WRONG_FORMAT" unless a Number, and for a value beyond
  // the signed 64-bit range. A text that is not an integer raises
  // "KOB::wrongFormat" when its integer part has at most 9 characters, else
  // "MUZ::ERR_WRONG_FORMAT"; an empty text raises "KOB::wrongParam".
  int64_t ToInt() const;
  // Value of a Number. "MUZ::ERR_INCONSISTENCY" unless a Number; a text that is
  // not a number raises as ToInt does ("KOB::wrongFormat" for a text with a
  // point); a value beyond the double range raises "MUZ::ERR_WRONG_FORMAT".
  double ToDouble() const;

  // Deep structural equality; Numbers compare by value, dictionaries regardless
  // of item order. "MUZ::ERR_INCONSISTENCY" for a type above 9 or an empty element
  // or value; "MUZ::ERR_PDF_SYNTAX" beyond MaxNestingDepth.
  bool IsEqual(const Object& other) const;
  bool operator==(const Object& other) const { return IsEqual(other); }
  bool operator!=(const Object& other) const { return !IsEqual(other); }
  // Whether this is a Number equal (as IsEqual tells) to Object(value), without
  // building that object; false for NaN and infinities.
  bool IsNumberOf(double value) const;

  // True when no object is reached twice below this one (a proper tree). visited
  // receives the address of every object visited; callers pass an empty list.
  // "MUZ::ERR_INCONSISTENCY" for an empty element or value.
  bool IsWellConstructed(std::vector<const Object*>& visited) const;

private:
  friend class COS::Array;
  friend class COS::Dictionary;

  [[noreturn]] static void RaiseIntegerOverflow();
  // Makes this object a deep copy of source, which stands at the given level.
  void CopyFrom(const Object& source, unsigned level);
  bool IsEqualAt(const Object& other, unsigned level) const;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
