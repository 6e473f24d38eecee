#include "pdf/adp/Dictionary_GraphicsStateParameter.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_SoftMask.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Halftone.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_GraphicsStateParameterDetail {
typedef Dictionary_GraphicsStateParameter G;

G& State(TypedDictionary& object) { return static_cast<G&>(object); }
const G& State(const TypedDictionary& object) { return static_cast<const G&>(object); }

// /BM: one name, or an array of names in order of preference.
bool ReadBlend(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  std::vector<std::string>& modes = State(object).BM;
  modes.clear();
  std::string name;
  if (GetName(document, value, name, false)) {
    modes.push_back(std::move(name));
    return true;
  }
  // Emptied first; an element that is not a name ends the list.
  return GetArrayOfName(document, value, modes, strict);
}
COS::ObjectPtr WriteBlend(const KeyRule&, const TypedDictionary& object) {
  const std::vector<std::string>& modes = State(object).BM;
  if (modes.empty())
    return nullptr;
  if (modes.size() == 1)
    return MakeCOSName(modes.front());
  return MakeCOSNameArray(modes);
}
void ResetBlend(const KeyRule&, TypedDictionary& object) { State(object).BM.clear(); }
} // namespace Dictionary_GraphicsStateParameterDetail

Dictionary_GraphicsStateParameter::Dictionary_GraphicsStateParameter() { SetDefaults(Table()); }

Dictionary_GraphicsStateParameter::Dictionary_GraphicsStateParameter(Document& document,
                                                                     const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_GraphicsStateParameter::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_GraphicsStateParameter::Table() {
  typedef Dictionary_GraphicsStateParameter C;
  using namespace Dictionary_GraphicsStateParameterDetail;
  // Alternatives of one key are read with the kind check, so that each
  // takes only a value of its own kind.
  static const KeyTable table{"Dictionary_GraphicsStateParameter",
                              "ExtGState",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::LW>("LW", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::LC>("LC", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::LJ>("LJ", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::ML>("ML", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::RI>("RI", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::OP>("OP", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::op>("op", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::OPM>("OPM", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Font>("Font", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::BG>("BG", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::BG2_Function>("BG2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::BG2_Name>("BG2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::UCR>("UCR", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::UCR2_Function>("UCR2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::UCR2_Name>("UCR2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::TR_Function>("TR", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::TR_Array>("TR", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::TR_Name>("TR", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::TR2_Function>("TR2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::TR2_Array>("TR2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::TR2_Name>("TR2", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::HT_Halftone>("HT", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::HT_Name>("HT", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::FL>("FL", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::SM>("SM", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::SA>("SA", KeyNeed::Optional, "1.3"),
                                  Keys::Custom("BM", &ReadBlend, &WriteBlend, &ResetBlend, KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::SMask_Dictionary>("SMask", KeyNeed::Optional, "1.4", true),
                                  Keys::Pointer<&C::SMask_Name>("SMask", KeyNeed::Optional, "1.4", true),
                                  Keys::Pointer<&C::CA>("CA", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::ca>("ca", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::AIS>("AIS", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::TK>("TK", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
