/*
 * Maps a configuration dictionary to members and back through one static key table. Most keys are
 * plain pointer rows; /Intent has three functions of its own, since its value may be one name or
 * an array and both forms land in one vector. Reading fills that vector, saving chooses the form
 * from its count alone, and a reset empties it, so the form that was read is not remembered.
 */
#include "pdf/adp/Dictionary_OC_Configuration.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_UsageApplication.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_OC_ConfigurationDetail {

// /Intent: a name, or an array of names read up to the first element that is
// not one. Another kind is refused, and so kept as read by the dictionary.
bool ReadIntent(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  // The cast is unchecked. It holds because the rule naming this function stands in the table of
  // this class, so the object handed in is a configuration.
  std::vector<std::string>& intent = static_cast<Dictionary_OC_Configuration&>(object).Intent;
  intent.clear();
  std::string name;
  // Tried without strictness, so that an array is not an error here but goes on to the test below.
  if (GetName(document, value, name, false)) {
    intent.push_back(name);
    return true;
  }
  const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, strict);
  if (!array)
    return false;
  const uint64_t count = TypedContainerSupport::ArraySize(array);
  // For [/Design 5 /View] the loop stops at 5 and Intent is {Design}. An empty array leaves the
  // list empty and still counts as read.
  for (uint64_t i = 0; i < count; ++i) {
    if (!GetName(document, TypedContainerSupport::ArrayElement(array, i), name, false))
      break;
    intent.push_back(name);
  }
  return true;
}

COS::ObjectPtr WriteIntent(const KeyRule&, const TypedDictionary& object) {
  const std::vector<std::string>& intent = static_cast<const Dictionary_OC_Configuration&>(object).Intent;
  if (intent.empty())
    return nullptr;
  // {View} writes no key; {Design} writes the name /Design, also when it was read as [/Design].
  if (intent.size() == 1)
    return intent.front() == "View" ? nullptr : MakeCOSName(intent.front()); // View is what an absent key means
  // View is left out only when it stands alone: {View, Design} is written in full, as an array
  // without View would name fewer intents.
  return MakeCOSNameArray(intent);
}

void ResetIntent(const KeyRule&, TypedDictionary& object) {
  static_cast<Dictionary_OC_Configuration&>(object).Intent.clear();
}

} // namespace Dictionary_OC_ConfigurationDetail

Dictionary_OC_Configuration::Dictionary_OC_Configuration() { SetDefaults(Table()); }

Dictionary_OC_Configuration::Dictionary_OC_Configuration(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Read in this body and not by the base constructor, where the members do not exist yet and
  // GetKeyTable() would not reach this class.
  ReadKeys(document, object, Table());
}

bool Dictionary_OC_Configuration::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OC_Configuration::Table() {
  typedef Dictionary_OC_Configuration C;
  using namespace Dictionary_OC_ConfigurationDetail;
  static const KeyTable table{
      "Dictionary_OC_Configuration",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Name>("Name", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Creator>("Creator", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::BaseState>("BaseState", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::ON>("ON", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::OFF>("OFF", KeyNeed::Optional, "1.5"),
          Keys::Custom("Intent", &ReadIntent, &WriteIntent, &ResetIntent, KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::AS>("AS", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Order>("Order", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::ListMode>("ListMode", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::RBGroups>("RBGroups", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Locked>("Locked", KeyNeed::Optional, "1.6"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
