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
          // Every key a cell needs to be drawn at all is required, each
          // tested in turn with its value; a /Resources of the wrong kind
          // is refused (kept as read) but a missing one fails the pattern.
          XObjectKeys::FixedInt("PatternType", 1, KeyNeed::Required, "1.2"),
          XObjectKeys::IntChoice<&C::PaintType>("PaintType", 1, 2, KeyNeed::Required, "1.2"),
          XObjectKeys::IntChoice<&C::TilingType>("TilingType", 1, 3, KeyNeed::Required, "1.2"),
          Keys::RealArray<&C::BBox>("BBox", KeyWrite::Always, KeyNeed::Required, "1.2"),
          Keys::Real<&C::XStep>("XStep", 0, KeyWrite::Always, KeyNeed::Required, "1.2"),
          Keys::Real<&C::YStep>("YStep", 0, KeyWrite::Always, KeyNeed::Required, "1.2"),
          Keys::Pointer<&C::Resources>("Resources", KeyNeed::Present, "1.2"),
          Keys::RealArray<&C::Matrix>("Matrix", KeyWrite::UnlessDefault, KeyNeed::Strict, "1.2", Identity, 6),
      },
      {},
      true};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
