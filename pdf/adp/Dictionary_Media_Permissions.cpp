/*
 * Reads and writes the single key /TF, a string in the document and an enumeration in memory. The
 * key table's one row is a custom one that points to the three functions below, which read, write
 * and reset the member. They share a list of four texts whose positions are the enumeration's
 * values.
 */
#include "pdf/adp/Dictionary_Media_Permissions.h"

#include "pdf/adp/KeyRules.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_Media_PermissionsDetail {
typedef Dictionary_Media_Permissions::TF Policy;
// The order must follow the enumeration TF, since reading and writing convert by position:
// TEMPACCESS stands at index 2, which is TempAccess.
const char* const PolicyTexts[] = {"TEMPNEVER", "TEMPEXTRACT", "TEMPACCESS", "TEMPALWAYS"};

// /TF is a string compared whole and case-sensitively; a name or another
// text is refused (kept as read, the member at TempNever).
bool ReadPolicy(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  std::string text;
  if (!GetString(document, value, text, strict))
    return false;
  for (int32_t index = 0; index < 4; ++index)
    if (text == PolicyTexts[index]) {
      // The downcast holds because this function is used only in the key table of this class.
      static_cast<Dictionary_Media_Permissions&>(object).TempFile = static_cast<Policy>(index);
      return true;
    }
  // A text such as "tempaccess" matches none of the four and ends here with the member untouched.
  return false;
}

COS::ObjectPtr WritePolicy(const KeyRule&, const TypedDictionary& object) {
  const int32_t index = static_cast<int32_t>(static_cast<const Dictionary_Media_Permissions&>(object).TempFile);
  // The range test keeps a value cast from outside the enumeration, say 7 or -1, from indexing
  // past the array; both give index 0.
  return MakeCOSString(PolicyTexts[index >= 0 && index < 4 ? index : 0]);
}

void ResetPolicy(const KeyRule&, TypedDictionary& object) {
  static_cast<Dictionary_Media_Permissions&>(object).TempFile = Policy::TempNever;
}
} // namespace Dictionary_Media_PermissionsDetail

Dictionary_Media_Permissions::Dictionary_Media_Permissions() { SetDefaults(Table()); }

Dictionary_Media_Permissions::Dictionary_Media_Permissions(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // TempFile already holds its initial TempNever here, so a dictionary without /TF starts from the
  // most restrictive policy.
  ReadKeys(document, object, Table());
}

Dictionary_Media_Permissions::~Dictionary_Media_Permissions() {}

bool Dictionary_Media_Permissions::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_Permissions::Table() {
  using namespace Dictionary_Media_PermissionsDetail;
  static const KeyTable table{"Dictionary_Media_Permissions",
                              "MediaPermissions",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  // Always written, the default included.
                                  Keys::Custom("TF", &ReadPolicy, &WritePolicy, &ResetPolicy, KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
