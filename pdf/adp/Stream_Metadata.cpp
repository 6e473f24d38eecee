#include "pdf/adp/Stream_Metadata.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_MetadataDetail {
// /Subtype /XML: required, the one name there is; it has no member and is
// always written.
bool ReadSubtype(const KeyRule&, Document& document, TypedDictionary&, const COS::ConstObjectPtr& value, bool strict) {
  std::string name;
  if (!GetName(document, value, name, strict))
    return false;
  if (name != "XML") {
    if (strict)
      KeyRulesSupport::RaiseUnknownName(name);
    return false;
  }
  return true;
}
COS::ObjectPtr WriteSubtype(const KeyRule&, const TypedDictionary&) { return MakeCOSName("XML"); }
void ResetSubtype(const KeyRule&, TypedDictionary&) {}
} // namespace Stream_MetadataDetail

Stream_Metadata::Stream_Metadata() { SetDefaults(Table()); }

Stream_Metadata::Stream_Metadata(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  ReadStreamKeys(document, object, Table());
}

bool Stream_Metadata::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table()) &&
         CheckDictionaryNameValue(document, object, "Subtype", "XML", false, false);
}

const KeyTable& Stream_Metadata::Table() {
  using namespace Stream_MetadataDetail;
  static const KeyTable table{
      "Stream_Metadata",
      "Metadata",
      CreatorCheck::RequiredType,
      TypeWrite::Always,
      {
          Keys::Custom("Subtype", &ReadSubtype, &WriteSubtype, &ResetSubtype, KeyNeed::Required, "1.4"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
