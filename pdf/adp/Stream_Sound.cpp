#include "pdf/adp/Stream_Sound.h"

#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_SoundDetail {
const char* const EncodingNames[] = {"Raw", "Signed", "muLaw", "ALaw"};
}

Stream_Sound::Stream_Sound() { SetDefaults(Table()); }

Stream_Sound::Stream_Sound(Document& document, const COS::ConstObjectPtr& object) : TypedStream(document, object) {
  ReadStreamKeys(document, object, Table());
}

bool Stream_Sound::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

const KeyTable& Stream_Sound::Table() {
  typedef Stream_Sound C;
  static const KeyTable table{"Stream_Sound",
                              "Sound",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::R>("R", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::B>("B", KeyNeed::Optional, "1.2"),
                                  Keys::Choice<&C::Encoding>("E", Stream_SoundDetail::EncodingNames, C::Raw,
                                                             KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::CO>("CO", KeyNeed::Optional, "1.2"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
