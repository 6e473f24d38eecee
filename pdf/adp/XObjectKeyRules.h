#pragma once
// Rows of key tables (KeyRules.h) for the external object and pattern
// classes, whose plain members have defaults that a new object writes but an
// object read without the key must not gain:
//
//   XObjectKeys::FixedName<&C::absent>(key, written, alternative)
//       a name key with no member (/Type, /Subtype): read when it is one of
//       the two names, written as `written` unless the object was read
//       without a usable value (absent is the class's flag for that)
//   XObjectKeys::Unsigned<&C::M, &C::absent>(key, max, allowed)
//       an unsigned integer member (uint8_t, uint32_t) read without any
//       narrowing: a value outside 0..max, or outside the allowed list when
//       one is given, is refused; written always, except at its default when
//       the object was read without a usable value
//   XObjectKeys::Box<&C::M, &C::absent>(key)
//       double[4] read from exactly four numbers and held normalised (left,
//       bottom, right, top); written as for Unsigned
//   XObjectKeys::IntChoice<&C::M>(key, first, count)
//       an enumeration held as the integers first .. first+count-1 (paint
//       and tiling types of patterns); always written
//   XObjectKeys::FixedInt(key, value)
//       an integer key with no member (/PatternType): read only when it is
//       value, always written as value
//
// The absent flags are set by the constructor from COS before the keys are
// read (true for every key) and cleared by a row that reads its value; a new
// object has them clear and writes every default.
#include "pdf/adp/KeyRules.h"

#include <cstdint>
#include <initializer_list>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace XObjectKeysSupport {
using KeyRulesSupport::Member;
using KeyRulesSupport::MemberOf;

// A name key without member: rule.names holds the written name and the
// accepted alternative.
template <auto A>
bool ReadFixedName(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool strict) {
  std::string name;
  if (!GetName(document, value, name, strict))
    return false;
  for (size_t i = 0; i < rule.nameCount; ++i)
    if (rule.names[i] && name == rule.names[i]) {
      Member<A>(object) = false;
      return true;
    }
  if (strict)
    KeyRulesSupport::RaiseUnknownName(name);
  return false;
}
template <auto A> COS::ObjectPtr WriteFixedName(const KeyRule& rule, const TypedDictionary& object) {
  if (Member<A>(object))
    return nullptr;
  return MakeCOSName(rule.names[0]);
}
inline void ResetNothing(const KeyRule&, TypedDictionary&) {}

template <auto M, auto A>
bool ReadUnsigned(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool strict) {
  int64_t read = 0;
  if (!GetInteger(document, value, read, strict))
    return false;
  bool allowed = read >= 0 && static_cast<uint64_t>(read) <= static_cast<uint64_t>(rule.number);
  if (allowed && rule.numberCount != 0) {
    allowed = false;
    for (size_t i = 0; i < rule.numberCount; ++i)
      if (static_cast<double>(read) == rule.numbers[i])
        allowed = true;
  }
  if (!allowed) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  typedef std::remove_reference_t<decltype(Member<M>(object))> Value;
  Member<M>(object) = static_cast<Value>(read);
  Member<A>(object) = false;
  return true;
}
template <auto M, auto A> COS::ObjectPtr WriteUnsigned(const KeyRule& rule, const TypedDictionary& object) {
  const uint64_t value = Member<M>(object);
  if (Member<A>(object) && value == static_cast<uint64_t>(rule.integer))
    return nullptr;
  return MakeCOSObject(value);
}
template <auto M> void ResetUnsigned(const KeyRule& rule, TypedDictionary& object) {
  typedef std::remove_reference_t<decltype(Member<M>(object))> Value;
  Member<M>(object) = static_cast<Value>(rule.integer);
}

template <auto M, auto A>
bool ReadBox(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
             bool strict) {
  double read[4] = {};
  if (!GetArrayOfDouble(document, value, read, 4, strict))
    return false;
  double* box = Member<M>(object);
  box[0] = read[0] < read[2] ? read[0] : read[2];
  box[1] = read[1] < read[3] ? read[1] : read[3];
  box[2] = read[0] < read[2] ? read[2] : read[0];
  box[3] = read[1] < read[3] ? read[3] : read[1];
  Member<A>(object) = false;
  return true;
}
template <auto M, auto A> COS::ObjectPtr WriteBox(const KeyRule&, const TypedDictionary& object) {
  const double* box = Member<M>(object);
  if (Member<A>(object) && box[0] == 0 && box[1] == 0 && box[2] == 0 && box[3] == 0)
    return nullptr;
  return MakeCOSArray(box, 4);
}
template <auto M> void ResetBox(const KeyRule&, TypedDictionary& object) {
  double* box = Member<M>(object);
  for (int i = 0; i < 4; ++i)
    box[i] = 0;
}

template <auto M>
bool ReadIntChoice(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool strict) {
  int64_t read = 0;
  if (!GetInteger(document, value, read, strict))
    return false;
  if (read < rule.integer || read >= rule.integer + static_cast<int64_t>(rule.nameCount)) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  typedef std::remove_reference_t<decltype(Member<M>(object))> Enumeration;
  Member<M>(object) = static_cast<Enumeration>(read - rule.integer);
  return true;
}
template <auto M> COS::ObjectPtr WriteIntChoice(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t value = static_cast<int32_t>(Member<M>(object));
  if (value < 0 || static_cast<size_t>(value) >= rule.nameCount)
    KeyRulesSupport::RaiseBadEnumerator(rule.key, value);
  return MakeCOSObject(static_cast<int32_t>(value + rule.integer));
}
template <auto M> void ResetIntChoice(const KeyRule&, TypedDictionary& object) {
  typedef std::remove_reference_t<decltype(Member<M>(object))> Enumeration;
  Member<M>(object) = static_cast<Enumeration>(0);
}

inline bool ReadFixedInt(const KeyRule& rule, Document& document, TypedDictionary&, const COS::ConstObjectPtr& value,
                         bool strict) {
  int64_t read = 0;
  if (!GetInteger(document, value, read, strict))
    return false;
  if (read != rule.integer) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  return true;
}
inline COS::ObjectPtr WriteFixedInt(const KeyRule& rule, const TypedDictionary&) { return MakeCOSObject(rule.integer); }

} // namespace XObjectKeysSupport

namespace XObjectKeys {

// names: {written, alternative or nullptr}; a static array of two entries.
template <auto A>
KeyRule FixedName(const char* key, const char* const (&names)[2], KeyNeed need = KeyNeed::Optional,
                  const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &XObjectKeysSupport::ReadFixedName<A>;
  rule.write = &XObjectKeysSupport::WriteFixedName<A>;
  rule.reset = &XObjectKeysSupport::ResetNothing;
  rule.names = names;
  rule.nameCount = 2;
  return rule;
}

// allowed: null for every value in 0..max, else the list of allowed values.
template <auto M, auto A>
KeyRule Unsigned(const char* key, uint64_t max, int32_t defaultValue, KeyNeed need = KeyNeed::Optional,
                 const double* allowed = nullptr, size_t allowedCount = 0, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &XObjectKeysSupport::ReadUnsigned<M, A>;
  rule.write = &XObjectKeysSupport::WriteUnsigned<M, A>;
  rule.reset = &XObjectKeysSupport::ResetUnsigned<M>;
  rule.number = static_cast<double>(max);
  rule.integer = defaultValue;
  rule.numbers = allowed;
  rule.numberCount = allowedCount;
  rule.when = KeyWrite::Always;
  return rule;
}

template <auto M, auto A> KeyRule Box(const char* key, KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &XObjectKeysSupport::ReadBox<M, A>;
  rule.write = &XObjectKeysSupport::WriteBox<M, A>;
  rule.reset = &XObjectKeysSupport::ResetBox<M>;
  rule.when = KeyWrite::Always;
  return rule;
}

// names only gives the count of enumerators (count entries, may be null).
template <auto M>
KeyRule IntChoice(const char* key, int32_t first, size_t count, KeyNeed need = KeyNeed::Strict,
                  const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &XObjectKeysSupport::ReadIntChoice<M>;
  rule.write = &XObjectKeysSupport::WriteIntChoice<M>;
  rule.reset = &XObjectKeysSupport::ResetIntChoice<M>;
  rule.integer = first;
  rule.nameCount = count;
  rule.when = KeyWrite::Always;
  return rule;
}

inline KeyRule FixedInt(const char* key, int32_t value, KeyNeed need = KeyNeed::Strict, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &XObjectKeysSupport::ReadFixedInt;
  rule.write = &XObjectKeysSupport::WriteFixedInt;
  rule.reset = &XObjectKeysSupport::ResetNothing;
  rule.integer = value;
  rule.when = KeyWrite::Always;
  return rule;
}

} // namespace XObjectKeys
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
