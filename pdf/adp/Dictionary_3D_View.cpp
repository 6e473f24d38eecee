#include "pdf/adp/Dictionary_3D_View.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_3D_Background.h"
#include "pdf/adp/Dictionary_3D_LightingScheme.h"
#include "pdf/adp/Dictionary_Projection.h"
#include "pdf/adp/Dictionary_RenderMode.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_3D_View::Dictionary_3D_View() { SetDefaults(Table()); }

Dictionary_3D_View::Dictionary_3D_View(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_3D_View::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_3D_View::Table() {
  typedef Dictionary_3D_View C;
  static const KeyTable table{"Dictionary_3D_View",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::XN>("XN", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::IN>("IN", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::MS>("MS", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::U3DPath>("U3DPath", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::CO>("CO", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::BG>("BG", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::RM>("RM", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::LS>("LS", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::NR>("NR", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
