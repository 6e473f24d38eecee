#include "pdf/adp/Dictionary_Outline.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/FormKeyRules.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_OutlineDetail {
// /C: a refused value (not an array of numbers) leaves no components, not the
// numbers before the bad element; the value itself is kept as read.
bool ReadColour(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  if (KeyRulesSupport::ReadRealList<&Dictionary_Outline::C>(rule, document, object, value, strict))
    return true;
  static_cast<Dictionary_Outline&>(object).C.clear();
  return false;
}
KeyRule ColourRow() {
  KeyRule rule = Keys::RealList<&Dictionary_Outline::C>("C", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional, "1.4");
  rule.read = &ReadColour;
  return rule;
}
} // namespace Dictionary_OutlineDetail

Dictionary_Outline::Dictionary_Outline() { SetDefaults(Table()); }

Dictionary_Outline::Dictionary_Outline(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Outline::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Outline::Table() {
  typedef Dictionary_Outline C;
  static const KeyTable table{"Dictionary_Outline",
                              nullptr, // the root's /Type /Outlines is held as read; items usually have none
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type"),
                                  Keys::Pointer<&C::First>("First"),
                                  Keys::Pointer<&C::Last>("Last"),
                                  Keys::Pointer<&C::Count>("Count"),
                                  Keys::Pointer<&C::Title>("Title"),
                                  Keys::Pointer<&C::Parent>("Parent"),
                                  Keys::Pointer<&C::Prev>("Prev"),
                                  Keys::Pointer<&C::Next>("Next"),
                                  // One value, three kinds: a reference is read to tell which.
                                  Keys::Pointer<&C::Dest_Destination>("Dest", KeyNeed::Optional, "1.0", true),
                                  Keys::Pointer<&C::Dest_Name>("Dest", KeyNeed::Optional, "1.0", true),
                                  Keys::Pointer<&C::Dest_ByteString>("Dest", KeyNeed::Optional, "1.0", true),
                                  Keys::Pointer<&C::A>("A", KeyNeed::Optional, "1.1"),
                                  Dictionary_OutlineDetail::ColourRow(),
                                  FormKeys::Flags32<&C::F>("F", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
