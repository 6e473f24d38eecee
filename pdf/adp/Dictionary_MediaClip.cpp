#include "pdf/adp/Dictionary_MediaClip.h"

#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Media_ClipData_MH_BE.h"
#include "pdf/adp/Dictionary_Media_ClipSection_MH_BE.h"
#include "pdf/adp/Dictionary_Media_Permissions.h"
#include "pdf/adp/Dictionary_Media_Players.h"
#include "pdf/adp/KindKeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_MediaClipDetail {
const char* const SubtypeNames[] = {"MCD", "MCS"};
} // namespace Dictionary_MediaClipDetail

Dictionary_MediaClip::Dictionary_MediaClip() { SetDefaults(Table()); }

Dictionary_MediaClip::Dictionary_MediaClip(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // A clip of another /Type, one that does not say its form, and a section
  // without the clip it is a part of are refused before any of their values
  // is read (and warned about). A /D of the wrong kind is refused by its
  // row (kept as read), but a missing one leaves a section nothing to play.
  CheckDictionaryType(document, object, "MediaClip", true, true);
  const COS::ConstObjectPtr form = object->dictionary.Get("S");
  if (!form)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::ConstObjectPtr formName = ResolveCOSObject(document, form, true);
  if (formName && formName->type == COS::Object::Type::Name && formName->text == "MCS" && !object->dictionary.Get("D"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

Dictionary_MediaClip::~Dictionary_MediaClip() {}

bool Dictionary_MediaClip::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

COS::ObjectPtr Dictionary_MediaClip::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (Subtype == Subtype::Section && !result->dictionary.Contains("D"))
    MUZ_THROW(ERR_INCONSISTENCY);
  return result;
}

const KeyTable& Dictionary_MediaClip::Table() {
  typedef Dictionary_MediaClip C;
  typedef C::DataRecord DR;
  typedef C::SectionRecord SR;
  using Dictionary_MediaClipDetail::SubtypeNames;
  static const KeyTable table{
      "Dictionary_MediaClip",
      "MediaClip",
      CreatorCheck::Type,
      TypeWrite::AsRead,
      {
          // Strict: /S must be /MCD or /MCS (its absence is checked by the
          // constructor); read first, since it chooses the record.
          Keys::Choice<&C::Subtype>("S", SubtypeNames, 0, KeyWrite::Always, KeyNeed::Strict, "1.5"),
          // Media clip data. /D is a file specification or a form XObject:
          // a reference is resolved to see which.
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::D_FileSpecification>>("D", "1.5",
                                                                                                       true),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::D_Form>>("D", "1.5", true),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::CT>>("CT", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::P>>("P", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::Alt>>("Alt", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::PL>>("PL", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::MH>>("MH", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Data, &Keys::InRecord<&C::data, &DR::BE>>("BE", "1.5"),
          // Media clip section.
          Keys::KindPointer<&C::Subtype, Subtype::Section, &Keys::InRecord<&C::section, &SR::D>>("D", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Section, &Keys::InRecord<&C::section, &SR::Alt>>("Alt", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Section, &Keys::InRecord<&C::section, &SR::MH>>("MH", "1.5"),
          Keys::KindPointer<&C::Subtype, Subtype::Section, &Keys::InRecord<&C::section, &SR::BE>>("BE", "1.5"),
          Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
