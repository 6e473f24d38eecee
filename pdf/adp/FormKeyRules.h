#pragma once
// Rows of key tables (KeyRules.h) for member kinds of the form, page and
// outline classes that the common rows do not cover:
//
//   FormKeys::Flags32<&C::F>    uint32_t bit set, written unless 0; a negative
//                               32-bit number is taken as its bit pattern
//   FormKeys::HeldArray<&C::L>  Array<T> held by value (not through a pointer);
//                               written always, or only when it has entries
#include "pdf/adp/KeyRules.h"

#include <cstdint>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace FormKeyRulesSupport {
using KeyRulesSupport::Member;
using KeyRulesSupport::MemberOf;

template <auto M>
bool ReadFlags32(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                 bool strict) {
  int64_t wide = 0;
  if (!GetInteger(document, value, wide, strict))
    return false;
  // Some writers store all 32 flag bits as a signed number (-1 for all set).
  if (wide < int64_t(std::numeric_limits<int32_t>::min()) || wide > int64_t(std::numeric_limits<uint32_t>::max())) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind("flags");
    return false;
  }
  Member<M>(object) = static_cast<uint32_t>(static_cast<uint64_t>(wide));
  return true;
}
template <auto M> COS::ObjectPtr WriteFlags32(const KeyRule&, const TypedDictionary& object) {
  const uint32_t value = Member<M>(object);
  return value == 0 ? nullptr : MakeCOSObject(value);
}
template <auto M> void ResetFlags32(const KeyRule&, TypedDictionary& object) { Member<M>(object) = 0; }

template <auto M>
bool ReadHeldArray(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool strict) {
  typedef typename MemberOf<decltype(M)>::Value List;
  List read;
  if (!read.Fill(document, value, strict))
    return false;
  Member<M>(object) = std::move(read);
  return true;
}
template <auto M> COS::ObjectPtr WriteHeldArray(const KeyRule& rule, const TypedDictionary& object) {
  const auto& list = Member<M>(object);
  if (list.empty() && rule.when != KeyWrite::Always)
    return nullptr;
  return list.SaveSerialize();
}
template <auto M> void ResetHeldArray(const KeyRule&, TypedDictionary& object) {
  typedef typename MemberOf<decltype(M)>::Value List;
  Member<M>(object) = List();
}
template <auto M> void WalkHeldArray(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  WalkTypedMembers(Member<M>(object), walker);
}
} // namespace FormKeyRulesSupport

namespace FormKeys {

template <auto M> KeyRule Flags32(const char* key, KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &FormKeyRulesSupport::ReadFlags32<M>;
  rule.write = &FormKeyRulesSupport::WriteFlags32<M>;
  rule.reset = &FormKeyRulesSupport::ResetFlags32<M>;
  return rule;
}

// when: KeyWrite::Always writes an empty list as []; otherwise an empty list
// is left out.
template <auto M>
KeyRule HeldArray(const char* key, KeyWrite when, KeyNeed need = KeyNeed::Optional, const char* version = "1.0") {
  KeyRule rule = KeyRulesSupport::Row(key, need, version);
  rule.read = &FormKeyRulesSupport::ReadHeldArray<M>;
  rule.write = &FormKeyRulesSupport::WriteHeldArray<M>;
  rule.reset = &FormKeyRulesSupport::ResetHeldArray<M>;
  rule.walk = &FormKeyRulesSupport::WalkHeldArray<M>;
  rule.when = when;
  return rule;
}

} // namespace FormKeys
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
