#include "pdf/adp/Stream_Pattern_Type1.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/XObjectKeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_Pattern_Type1Detail {
const double Identity[6] = {1, 0, 0, 1, 0, 0};
} // namespace Stream_Pattern_Type1Detail

Stream_Pattern_Type1::Stream_Pattern_Type1() { SetDefaults(Table()); }

Stream_Pattern_Type1::Stream_Pattern_Type1(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  // A stream of another /Type is refused for that before its keys are
  // looked at. Every key a cell needs to be drawn at all is then required;
  // its absence is a syntax error of the pattern rather than damage.
  CheckDictionaryType(document, object, "Pattern", true, true);
  for (const char* key : {"PatternType", "PaintType", "TilingType", "BBox", "XStep", "YStep", "Resources"})
    if (!object->dictionary.Get(key))
      MUZ_THROW(ERR_PDF_SYNTAX);
  ReadStreamKeys(document, object, Table());
}

Stream_Pattern_Type1::~Stream_Pattern_Type1() {}

bool Stream_Pattern_Type1::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

const KeyTable& Stream_Pattern_Type1::Table() {
  typedef Stream_Pattern_Type1 C;
  using namespace Stream_Pattern_Type1Detail;
  static const KeyTable table{
      "Stream_Pattern_Type1",
      "Pattern",
      CreatorCheck::Type,
      TypeWrite::AsRead,
      {
          XObjectKeys::FixedInt("PatternType", 1, KeyNeed::Strict, "1.2"),
          XObjectKeys::IntChoice<&C::PaintType>("PaintType", 1, 2, KeyNeed::Strict, "1.2"),
          XObjectKeys::IntChoice<&C::TilingType>("TilingType", 1, 3, KeyNeed::Strict, "1.2"),
          Keys::RealArray<&C::BBox>("BBox", KeyWrite::Always, KeyNeed::Strict, "1.2"),
          Keys::Real<&C::XStep>("XStep", 0, KeyWrite::Always, KeyNeed::Strict, "1.2"),
          Keys::Real<&C::YStep>("YStep", 0, KeyWrite::Always, KeyNeed::Strict, "1.2"),
          Keys::Pointer<&C::Resources>("Resources", KeyNeed::Optional, "1.2"),
          Keys::RealArray<&C::Matrix>("Matrix", KeyWrite::UnlessDefault, KeyNeed::Strict, "1.2", Identity, 6),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
