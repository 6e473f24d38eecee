#pragma once
// The rows of key tables (KeyTable.h) for the member kinds of typed
// dictionaries. Each helper takes the member as a template argument
// (&Class::Member) and gives a KeyRule whose functions read and write it:
//
//   Keys::Pointer<&C::P>   SwapablePtr<T> member: T's creator (a reference bound unread
//                          unless checkKind), written as a reference or nested value
//   Keys::Real<&C::W>      double, GetDouble
//   Keys::Int<&C::N>       int32_t, GetInteger (values outside the range refused)
//   Keys::Flag<&C::B>      bool, GetBoolean
//   Keys::Choice<&C::S>    enumeration read from a name of a list (a name outside the list is refused)
//   Keys::RealList<&C::D>  std::vector<double>, any count
//   Keys::RealArray<&C::R> double[N], exactly N numbers
//   Keys::Text<&C::Title>  TextString held inline (empty text: left out)
//   Keys::Bytes<&C::ID>    std::string of a String's bytes (empty: left out)
//   Keys::NameText<&C::N>  std::string of a Name (empty: left out)
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/KeyTable.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/ValueAccessors.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace KeyRulesSupport {
[[noreturn]] void RaiseWrongKind(const char* key);                    // "MUZ::ERR_PDF_SYNTAX"
[[noreturn]] void RaiseUnknownName(const std::string& name);          // "MUZ::ERR_PDF_SYNTAX", data the name
[[noreturn]] void RaiseBadEnumerator(const char* key, int32_t value); // "MUZ::ERR_INCONSISTENCY", data the value
COS::ObjectPtr WriteTextString(const TextString& text);
// value is a direct Array of count (at least one) direct Numbers, each equal
// to the written form of its element of values.
bool SameReals(const double* values, size_t count, const COS::Object& value);
// value is a Reference to the indirect object pointer shares.
bool SameReference(const Memory::SwapablePtrBase& pointer, const COS::Object& value);

// How a row reaches its member: M is a pointer to a member of the class, or
// the address of a Keys::InRecord (a field of a record the class holds).
template <class> struct MemberOf;
template <class C, class V> struct MemberOf<V C::*> {
  typedef C Class;
  typedef V Value;
  template <auto M> static V& Get(TypedDictionary& object) { return static_cast<C&>(object).*M; }
  template <auto M> static const V& Get(const TypedDictionary& object) { return static_cast<const C&>(object).*M; }
};

template <auto M> auto& Member(TypedDictionary& object) { return MemberOf<decltype(M)>::template Get<M>(object); }
template <auto M> const auto& Member(const TypedDictionary& object) {
  return MemberOf<decltype(M)>::template Get<M>(object);
}

inline KeyRule Row(const char* key, KeyNeed need, const char* version) {
  KeyRule rule;
  rule.key = key;
  rule.need = need;
  rule.version = version;
  return rule;
}

// ---- pointer members ----
template <auto M>
bool ReadPointer(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                 bool strict) {
  typename MemberOf<decltype(M)>::Value pointer(document, value, rule.checkKind);
  if (pointer.IsEmpty()) {
    if (strict)
      RaiseWrongKind(rule.key);
    return false;
  }
  Member<M>(object) = std::move(pointer);
  return true;
}
template <auto M> COS::ObjectPtr WritePointer(const KeyRule&, const TypedDictionary& object) {
  const auto& pointer = Member<M>(object);
  return pointer.IsEmpty() ? nullptr : SerializeValue(pointer);
}
template <auto M> bool SamePointer(const KeyRule&, const TypedDictionary& object, const COS::Object& value) {
  return SameReference(Member<M>(object), value);
}
template <auto M> void ResetPointer(const KeyRule&, TypedDictionary& object) { Member<M>(object).Reset(); }
template <auto M> void WalkPointerRow(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  WalkPointer(walker, Member<M>(object));
}

// ---- plain numbers and flags ----
template <auto M>
bool ReadReal(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  double read = 0;
  if (!GetDouble(document, value, read, strict))
    return false;
  Member<M>(object) = read;
  return true;
}
template <auto M> COS::ObjectPtr WriteReal(const KeyRule& rule, const TypedDictionary& object) {
  const double value = Member<M>(object);
  // A NaN differs from every default and is written, so that the factory
  // refuses it instead of the key silently vanishing.
  if (rule.when == KeyWrite::UnlessDefault && value == rule.number)
    return nullptr;
  return MakeCOSObject(value);
}
template <auto M> void ResetReal(const KeyRule& rule, TypedDictionary& object) { Member<M>(object) = rule.number; }

template <auto M>
bool ReadInt(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
             bool strict) {
  int32_t read = 0;
  if (!GetInteger(document, value, read, strict))
    return false;
  Member<M>(object) = read;
  return true;
}
template <auto M> COS::ObjectPtr WriteInt(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t value = Member<M>(object);
  if (rule.when == KeyWrite::UnlessDefault && value == rule.integer)
    return nullptr;
  return MakeCOSObject(value);
}
template <auto M> void ResetInt(const KeyRule& rule, TypedDictionary& object) { Member<M>(object) = rule.integer; }

template <auto M>
bool ReadFlag(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  bool read = false;
  if (!GetBoolean(document, value, read, strict))
    return false;
  Member<M>(object) = read;
  return true;
}
template <auto M> COS::ObjectPtr WriteFlag(const KeyRule& rule, const TypedDictionary& object) {
  const bool value = Member<M>(object);
  if (rule.when == KeyWrite::UnlessDefault && value == (rule.integer != 0))
    return nullptr;
  return MakeCOSObject(value);
}
template <auto M> void ResetFlag(const KeyRule& rule, TypedDictionary& object) {
  Member<M>(object) = rule.integer != 0;
}

// ---- enumerations from names ----
template <auto M>
bool ReadChoice(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  std::string name;
  if (!GetName(document, value, name, strict))
    return false;
  for (size_t number = 0; number < rule.nameCount; ++number)
    if (rule.names[number] && name == rule.names[number]) {
      typedef std::remove_reference_t<decltype(Member<M>(object))> Enumeration;
      Member<M>(object) = static_cast<Enumeration>(number);
      return true;
    }
  if (strict)
    RaiseUnknownName(name);
  return false;
}
template <auto M> COS::ObjectPtr WriteChoice(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t value = static_cast<int32_t>(Member<M>(object));
  if (rule.when == KeyWrite::UnlessDefault && value == rule.integer)
    return nullptr;
  if (value < 0 || static_cast<size_t>(value) >= rule.nameCount) {
    if (rule.outOfListLeftOut)
      return nullptr;
    RaiseBadEnumerator(rule.key, value);
  }
  if (!rule.names[value])
    return nullptr;
  return MakeCOSName(rule.names[value]);
}
template <auto M> void ResetChoice(const KeyRule& rule, TypedDictionary& object) {
  typedef std::remove_reference_t<decltype(Member<M>(object))> Enumeration;
  Member<M>(object) = static_cast<Enumeration>(rule.integer);
}

// ---- lists and fixed arrays of reals ----
template <auto M>
bool ReadRealList(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool strict) {
  // Emptied first: a value that is not an array leaves no list, an array with
  // a bad element keeps the elements before it.
  return GetArrayOfDouble(document, value, Member<M>(object), strict);
}
template <auto M> COS::ObjectPtr WriteRealList(const KeyRule& rule, const TypedDictionary& object) {
  const std::vector<double>& list = Member<M>(object);
  if (rule.when == KeyWrite::UnlessDefault &&
      list == std::vector<double>(rule.numbers, rule.numbers + rule.numberCount))
    return nullptr;
  return MakeCOSArray(list); // null (left out) for an empty list
}
template <auto M> bool SameRealList(const KeyRule& rule, const TypedDictionary& object, const COS::Object& value) {
  const std::vector<double>& list = Member<M>(object);
  if (rule.when == KeyWrite::UnlessDefault &&
      list == std::vector<double>(rule.numbers, rule.numbers + rule.numberCount))
    return false;
  return SameReals(list.data(), list.size(), value);
}
template <auto M> void ResetRealList(const KeyRule& rule, TypedDictionary& object) {
  Member<M>(object).assign(rule.numbers, rule.numbers + rule.numberCount);
}

template <auto M>
bool ReadRealArray(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool strict) {
  // Read aside: a refused value leaves the member at its default, never
  // half-filled with the numbers before the bad element.
  auto& array = Member<M>(object);
  constexpr size_t count = std::extent<std::remove_reference_t<decltype(array)>>::value;
  double read[count] = {};
  if (!GetArrayOfDouble(document, value, read, count, strict))
    return false;
  for (size_t i = 0; i < count; ++i)
    array[i] = read[i];
  return true;
}
template <auto M> COS::ObjectPtr WriteRealArray(const KeyRule& rule, const TypedDictionary& object) {
  const auto& array = Member<M>(object);
  const size_t count = std::extent<std::remove_reference_t<decltype(array)>>::value;
  if (rule.when != KeyWrite::Always) {
    bool isDefault = true;
    for (size_t i = 0; i < count; ++i)
      if (array[i] != (rule.numbers && i < rule.numberCount ? rule.numbers[i] : 0.0))
        isDefault = false;
    if (isDefault)
      return nullptr;
  }
  return MakeCOSArray(array, count);
}
template <auto M> bool SameRealArray(const KeyRule& rule, const TypedDictionary& object, const COS::Object& value) {
  const auto& array = Member<M>(object);
  const size_t count = std::extent<std::remove_reference_t<decltype(array)>>::value;
  // A member at its default may be left out: the form is then built.
  if (rule.when != KeyWrite::Always)
    return false;
  return SameReals(array, count, value);
}
template <auto M> void ResetRealArray(const KeyRule& rule, TypedDictionary& object) {
  auto& array = Member<M>(object);
  const size_t count = std::extent<std::remove_reference_t<decltype(array)>>::value;
  for (size_t i = 0; i < count; ++i)
    array[i] = rule.numbers && i < rule.numberCount ? rule.numbers[i] : 0.0;
}

// ---- texts ----
template <auto M>
bool ReadText(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  TextString read;
  if (!read.Fill(document, value, strict))
    return false;
  Member<M>(object) = std::move(read);
  return true;
}
template <auto M> COS::ObjectPtr WriteText(const KeyRule&, const TypedDictionary& object) {
  return WriteTextString(Member<M>(object));
}
template <auto M> void ResetText(const KeyRule&, TypedDictionary& object) { Member<M>(object) = TextString(); }

template <auto M>
bool ReadBytes(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  std::string read;
  if (!GetString(document, value, read, strict))
    return false;
  Member<M>(object) = std::move(read);
  return true;
}
template <auto M> COS::ObjectPtr WriteBytes(const KeyRule&, const TypedDictionary& object) {
  const std::string& bytes = Member<M>(object);
  return bytes.empty() ? nullptr : MakeCOSString(bytes);
}
template <auto M>
bool ReadNameText(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool strict) {
  std::string read;
  if (!GetName(document, value, read, strict))
    return false;
  Member<M>(object) = std::move(read);
  return true;
}
template <auto M> COS::ObjectPtr WriteNameText(const KeyRule&, const TypedDictionary& object) {
  const std::string& name = Member<M>(object);
  return name.empty() ? nullptr : MakeCOSName(name);
}
template <auto M> void ResetString(const KeyRule&, TypedDictionary& object) { Member<M>(object).clear(); }

} // namespace KeyRulesSupport

namespace Keys {

// A typed pointer member (SwapablePtr<T>). checkKind: a reference is resolved
// while reading and bound only when T accepts what it leads to.
template <auto M>
KeyRule Pointer(const char* key, KeyNeed need = KeyNeed::Optional, const char* version = "1.0",
                bool checkKind = false) {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadPointer<M>;
  rule.write = &KeyRulesSupport::WritePointer<M>;
  rule.reset = &KeyRulesSupport::ResetPointer<M>;
  rule.walk = &KeyRulesSupport::WalkPointerRow<M>;
  rule.same = &KeyRulesSupport::SamePointer<M>;
  rule.sameWrite = rule.write;
  rule.checkKind = checkKind;
  return rule;
}

template <auto M>
KeyRule Real(const char* key, double defaultValue, KeyWrite when, KeyNeed need = KeyNeed::Optional,
             const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadReal<M>;
  rule.write = &KeyRulesSupport::WriteReal<M>;
  rule.reset = &KeyRulesSupport::ResetReal<M>;
  rule.when = when;
  rule.number = defaultValue;
  return rule;
}

template <auto M>
KeyRule Int(const char* key, int32_t defaultValue, KeyWrite when, KeyNeed need = KeyNeed::Optional,
            const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadInt<M>;
  rule.write = &KeyRulesSupport::WriteInt<M>;
  rule.reset = &KeyRulesSupport::ResetInt<M>;
  rule.when = when;
  rule.integer = defaultValue;
  return rule;
}

template <auto M>
KeyRule Flag(const char* key, bool defaultValue, KeyWrite when, KeyNeed need = KeyNeed::Optional,
             const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadFlag<M>;
  rule.write = &KeyRulesSupport::WriteFlag<M>;
  rule.reset = &KeyRulesSupport::ResetFlag<M>;
  rule.when = when;
  rule.integer = defaultValue ? 1 : 0;
  return rule;
}

// names[n] is the PDF name of enumerator n (null: the enumerator is written
// as an absent key). With KeyNeed::Optional a name outside the list is
// refused; with Strict or Required it fails the object with the name as data.
template <auto M, size_t N>
KeyRule Choice(const char* key, const char* const (&names)[N], int32_t defaultValue, KeyWrite when,
               KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadChoice<M>;
  rule.write = &KeyRulesSupport::WriteChoice<M>;
  rule.reset = &KeyRulesSupport::ResetChoice<M>;
  rule.when = when;
  rule.integer = defaultValue;
  rule.names = names;
  rule.nameCount = N;
  return rule;
}

// defaults: the list a new object holds (count elements, may be none).
template <auto M>
KeyRule RealList(const char* key, const double* defaults, size_t count, KeyWrite when, KeyNeed need = KeyNeed::Optional,
                 const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadRealList<M>;
  rule.write = &KeyRulesSupport::WriteRealList<M>;
  rule.reset = &KeyRulesSupport::ResetRealList<M>;
  rule.same = &KeyRulesSupport::SameRealList<M>;
  rule.sameWrite = rule.write;
  rule.when = when;
  rule.numbers = defaults;
  rule.numberCount = count;
  return rule;
}

// A fixed array of reals; defaults null means all 0.
template <auto M>
KeyRule RealArray(const char* key, KeyWrite when, KeyNeed need = KeyNeed::Optional, const char* version = "1.0",
                  const double* defaults = nullptr, size_t count = 0) {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadRealArray<M>;
  rule.write = &KeyRulesSupport::WriteRealArray<M>;
  rule.reset = &KeyRulesSupport::ResetRealArray<M>;
  rule.same = &KeyRulesSupport::SameRealArray<M>;
  rule.sameWrite = rule.write;
  rule.when = when;
  rule.numbers = defaults;
  rule.numberCount = count;
  return rule;
}

template <auto M> KeyRule Text(const char* key, KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadText<M>;
  rule.write = &KeyRulesSupport::WriteText<M>;
  rule.reset = &KeyRulesSupport::ResetText<M>;
  return rule;
}

template <auto M> KeyRule Bytes(const char* key, KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadBytes<M>;
  rule.write = &KeyRulesSupport::WriteBytes<M>;
  rule.reset = &KeyRulesSupport::ResetString<M>;
  return rule;
}

template <auto M> KeyRule NameText(const char* key, KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &KeyRulesSupport::ReadNameText<M>;
  rule.write = &KeyRulesSupport::WriteNameText<M>;
  rule.reset = &KeyRulesSupport::ResetString<M>;
  return rule;
}

// A row with functions of the class's own, for keys no helper covers.
// walk: for rows whose member holds typed pointers (see TypedWalker.h).
inline KeyRule Custom(const char* key, KeyRule::ReadFunction read, KeyRule::WriteFunction write,
                      KeyRule::ResetFunction reset, KeyNeed need = KeyNeed::Optional, const char* version = "1.0",
                      KeyRule::WalkFunction walk = nullptr) {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = read;
  rule.write = write;
  rule.reset = reset;
  rule.walk = walk;
  return rule;
}

} // namespace Keys

// ---- fields of records held by a member ----
// A class whose keys live partly in records (the entries one subtype of a
// dictionary uses, grouped in a struct member) gives each field the row of
// its kind with the address of Keys::InRecord<&Class::record, &Record::field>
// in place of a member pointer:
//
//   Keys::Real<&Keys::InRecord<&C::stamp, &C::Stamp::Rotate>>("Rotate", 0, KeyWrite::UnlessDefault)
//
// Every row maker works so (reading, writing, defaults and walking), and a
// record may itself be reached through InRecord (records within records).
namespace KeyRulesSupport {
template <auto R, auto F> struct RecordField {};

template <auto R, auto F> struct MemberOf<const RecordField<R, F>*> {
  typedef typename MemberOf<decltype(R)>::Class Class;
  typedef typename MemberOf<decltype(F)>::Value Value;
  template <auto> static Value& Get(TypedDictionary& object) {
    return MemberOf<decltype(R)>::template Get<R>(object).*F;
  }
  template <auto> static const Value& Get(const TypedDictionary& object) {
    return MemberOf<decltype(R)>::template Get<R>(object).*F;
  }
};
} // namespace KeyRulesSupport

namespace Keys {
template <auto R, auto F> inline constexpr KeyRulesSupport::RecordField<R, F> InRecord{};
} // namespace Keys
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
