#include "pdf/adp/Stream_ICC_Profile.h"

#include "pdf/Raise.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_ICC_ProfileDetail {

// /N by its value, whatever count it names (the colour code falls back on
// the alternate space for a count it cannot use); a number beyond eight bits
// is refused, never narrowed.
bool ReadComponents(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                    bool strict) {
  int64_t count = 0;
  if (!GetInteger(document, value, count, strict))
    return false;
  if (count < 0 || count > UINT8_MAX) {
    if (strict)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  static_cast<Stream_ICC_Profile&>(object).N = static_cast<uint8_t>(count);
  return true;
}
COS::ObjectPtr WriteComponents(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSObject(static_cast<int32_t>(static_cast<const Stream_ICC_Profile&>(object).N));
}
void ResetComponents(const KeyRule&, TypedDictionary& object) { static_cast<Stream_ICC_Profile&>(object).N = 0; }

// /Range: exactly two numbers per component (read after /N); another
// length is refused and kept as read.
bool ReadRange(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  Stream_ICC_Profile& profile = static_cast<Stream_ICC_Profile&>(object);
  std::vector<double> range;
  if (!GetArrayOfDouble(document, value, range, strict))
    return false;
  if (range.size() != 2u * profile.N)
    return false;
  profile.Range = std::move(range);
  return true;
}
COS::ObjectPtr WriteRange(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSArray(static_cast<const Stream_ICC_Profile&>(object).Range); // null when empty
}
void ResetRange(const KeyRule&, TypedDictionary& object) { static_cast<Stream_ICC_Profile&>(object).Range.clear(); }

} // namespace Stream_ICC_ProfileDetail

Stream_ICC_Profile::Stream_ICC_Profile() { SetDefaults(Table()); }

Stream_ICC_Profile::Stream_ICC_Profile(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  if (!object->dictionary.Contains("N"))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ReadStreamKeys(document, object, Table());
}

bool Stream_ICC_Profile::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

std::vector<double> Stream_ICC_Profile::GetRange() const {
  if (!Range.empty())
    return Range;
  std::vector<double> range;
  for (uint8_t component = 0; component < N; ++component) {
    range.push_back(0.0);
    range.push_back(1.0);
  }
  return range;
}

const KeyTable& Stream_ICC_Profile::Table() {
  using namespace Stream_ICC_ProfileDetail;
  typedef Stream_ICC_Profile C;
  static const KeyTable table{
      "Stream_ICC_Profile",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Custom("N", &ReadComponents, &WriteComponents, &ResetComponents, KeyNeed::Strict, "1.3"),
          Keys::Pointer<&C::Alternate>("Alternate", KeyNeed::Optional, "1.3"),
          Keys::Custom("Range", &ReadRange, &WriteRange, &ResetRange, KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Metadata>("Metadata", KeyNeed::Optional, "1.4"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
