/*
 * Reads and writes an optional content group through a static key table whose rows for /Name and
 * /Intent call the functions below. /Name is held as decoded text and encoded again on saving;
 * /Intent is held as a list of names, whether it came as one name or as an array. Each read
 * function returns false for a value it refuses, and each write function returns null when its key
 * is to be left out.
 */
#include "pdf/adp/Dictionary_OC_Group.h"

#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/Dictionary_OC_Usage.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_OC_GroupDetail {

// Unchecked casts shared by the functions below, valid because those are named only in the table
// of this class.
Dictionary_OC_Group& Group(TypedDictionary& object) { return static_cast<Dictionary_OC_Group&>(object); }
const Dictionary_OC_Group& Group(const TypedDictionary& object) {
  return static_cast<const Dictionary_OC_Group&>(object);
}

bool ReadName(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  std::string bytes;
  if (!GetString(document, value, bytes, strict))
    return false;
  std::u16string text;
  // Decoded into a local first, so that a string that fails to decode leaves Name as it was.
  if (!COS::TextStringDecode(bytes, text, strict))
    return false;
  Group(object).Name = std::move(text);
  return true;
}
// Always written: the group's name is what a viewer lists.
COS::ObjectPtr WriteName(const KeyRule&, const TypedDictionary& object) {
  // Never null: an empty Name gives an empty string, so the key is still written after ResetName.
  return MakeCOSString(COS::TextStringEncode(Group(object).Name));
}
void ResetName(const KeyRule&, TypedDictionary& object) { Group(object).Name.clear(); }

// A name, or an array of names read up to the first element that is not one.
bool ReadIntent(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  // The strict flag is ignored for this key: both attempts below are lenient, and a value that
  // yields no name is refused by the return value.
  std::vector<std::string>& intent = Group(object).Intent;
  intent.clear();
  std::string single;
  if (GetName(document, value, single, false)) {
    intent.push_back(single);
    return true;
  }
  // A short list is still taken (the names before the bad element).
  return GetArrayOfName(document, value, intent, false) || !intent.empty();
}
COS::ObjectPtr WriteIntent(const KeyRule&, const TypedDictionary& object) {
  const std::vector<std::string>& intent = Group(object).Intent;
  // {} and {View} write nothing, {Design} writes a name, {View, Design} an array in the same
  // order.
  if (intent.empty() || (intent.size() == 1 && intent[0] == "View"))
    return nullptr; // the default
  if (intent.size() == 1)
    return MakeCOSName(intent[0]);
  return MakeCOSNameArray(intent);
}
void ResetIntent(const KeyRule&, TypedDictionary& object) { Group(object).Intent.clear(); }

} // namespace Dictionary_OC_GroupDetail

Dictionary_OC_Group::Dictionary_OC_Group() { SetDefaults(Table()); }

Dictionary_OC_Group::Dictionary_OC_Group(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_OC_Group::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OC_Group::Table() {
  typedef Dictionary_OC_Group C;
  using namespace Dictionary_OC_GroupDetail;
  // The class has no member for /Type; its value comes from the type name given here. /Name is
  // optional for reading although WriteName always supplies it, so a group read without one is
  // saved with an empty string.
  static const KeyTable table{
      "Dictionary_OC_Group",
      "OCG",
      CreatorCheck::RequiredType,
      TypeWrite::Always,
      {
          Keys::Custom("Name", &ReadName, &WriteName, &ResetName, KeyNeed::Optional, "1.5"),
          Keys::Custom("Intent", &ReadIntent, &WriteIntent, &ResetIntent, KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Usage>("Usage", KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
