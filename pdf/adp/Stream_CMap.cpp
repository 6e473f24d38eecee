#include "pdf/adp/Stream_CMap.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_CMapDetail {

// /CMapName is written always, also empty: a CMap without a name is no CMap.
bool ReadCMapName(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool strict) {
  return KeyRulesSupport::ReadNameText<&Stream_CMap::CMapName>(rule, document, object, value, strict);
}
COS::ObjectPtr WriteCMapName(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSName(static_cast<const Stream_CMap&>(object).CMapName);
}
void ResetCMapName(const KeyRule&, TypedDictionary& object) { static_cast<Stream_CMap&>(object).CMapName.clear(); }

// /WMode by its low 8 bits: 1 is vertical, 0 horizontal; any other number
// is refused (kept as read) and leaves the mode horizontal.
bool ReadWritingMode(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                     bool strict) {
  int64_t read = -1;
  if (!GetInteger(document, value, read, strict))
    return false;
  const uint8_t mode = static_cast<uint8_t>(static_cast<uint64_t>(read) & 0xFFu);
  if (mode != 0 && mode != 1) {
    if (strict)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  static_cast<Stream_CMap&>(object).WMode = mode == 1 ? Stream_CMap::Vertical : Stream_CMap::Horizontal;
  return true;
}
COS::ObjectPtr WriteWritingMode(const KeyRule&, const TypedDictionary& object) {
  // Horizontal is the default; a mode of neither kind has no form either.
  if (static_cast<const Stream_CMap&>(object).WMode != Stream_CMap::Vertical)
    return nullptr;
  return MakeCOSObject(int32_t(1));
}
void ResetWritingMode(const KeyRule&, TypedDictionary& object) {
  static_cast<Stream_CMap&>(object).WMode = Stream_CMap::Horizontal;
}

} // namespace Stream_CMapDetail

Stream_CMap::Stream_CMap() { SetDefaults(Table()); }

Stream_CMap::Stream_CMap(Document& document, const COS::ConstObjectPtr& object) : TypedStream(document, object) {
  // Both keys are needed to use the CMap at all; their absence is a syntax
  // fault of the stream, told before any member is read (a missing or wrong
  // /Type is told first).
  CheckDictionaryType(document, object, "CMap", true, false);
  if (!object->dictionary.Contains("CMapName"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (!object->dictionary.Contains("CIDSystemInfo"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadStreamKeys(document, object, Table());
}

bool Stream_CMap::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

const KeyTable& Stream_CMap::Table() {
  using namespace Stream_CMapDetail;
  typedef Stream_CMap C;
  static const KeyTable table{
      "Stream_CMap",
      "CMap",
      CreatorCheck::RequiredType,
      TypeWrite::Always,
      {
          Keys::Custom("CMapName", &ReadCMapName, &WriteCMapName, &ResetCMapName, KeyNeed::Strict, "1.2"),
          // Any kind is tolerated under the key; only a dictionary (or a
          // reference) becomes the member, anything else is kept as read.
          Keys::Pointer<&C::CIDSystemInfo>("CIDSystemInfo", KeyNeed::Optional, "1.2"),
          Keys::Custom("WMode", &ReadWritingMode, &WriteWritingMode, &ResetWritingMode, KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::UseCMap_Name>("UseCMap", KeyNeed::Optional, "1.2", true),
          Keys::Pointer<&C::UseCMap_Stream>("UseCMap", KeyNeed::Optional, "1.2", true),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
