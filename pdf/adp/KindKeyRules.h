#pragma once
// Rows of key tables (KeyRules.h) for keys that belong to one kind of a
// dictionary whose kind a member records (/S of a media clip, a duration or a
// media offset): the key is read and written only while the object is of that
// kind. For another kind the row takes nothing, so the value is kept as read
// (TypedDictionary writes a key whose member is unchanged as it was read), and
// once the program changes the kind the key is left out.
//
//   Keys::KindPointer<&C::S, C::Kind::Data, &C::CT>("CT", "1.5")
//
// K is the kind member, V the kind the key belongs to, M the typed pointer
// member (or a Keys::InRecord field).
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace KindKeyRulesSupport {
template <auto K, auto V, auto M>
bool ReadKindPointer(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                     bool strict) {
  if (KeyRulesSupport::Member<K>(object) != V)
    return false;
  return KeyRulesSupport::ReadPointer<M>(rule, document, object, value, strict);
}

template <auto K, auto V, auto M> COS::ObjectPtr WriteKindPointer(const KeyRule& rule, const TypedDictionary& object) {
  if (KeyRulesSupport::Member<K>(object) != V)
    return nullptr;
  return KeyRulesSupport::WritePointer<M>(rule, object);
}
} // namespace KindKeyRulesSupport

namespace Keys {
template <auto K, auto V, auto M>
KeyRule KindPointer(const char* key, const char* version = "1.0", bool checkKind = false) {
  KeyRule rule = Pointer<M>(key, KeyNeed::Optional, version, checkKind);
  rule.read = &KindKeyRulesSupport::ReadKindPointer<K, V, M>;
  rule.write = &KindKeyRulesSupport::WriteKindPointer<K, V, M>;
  return rule;
}
} // namespace Keys

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
