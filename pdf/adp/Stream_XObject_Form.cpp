#include "pdf/adp/Stream_XObject_Form.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_GroupAttributes.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_OPI_Version.h"
#include "pdf/adp/Dictionary_PagePiece.h"
#include "pdf/adp/Dictionary_Reference.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/XObjectKeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_XObject_FormDetail {
const char* const TypeNames[2] = {"XObject", "Xobject"};
const char* const SubtypeNames[2] = {"Form", nullptr};
const double Identity[6] = {1, 0, 0, 1, 0, 0};

// The dictionary test shared by the constructor and Accepts.
bool PassesKindTest(Document& document, const COS::Object& object, bool throwOnError) {
  if (!CheckDictionaryType(document, object, "XObject", false, true) &&
      !CheckDictionaryType(document, object, "Xobject", false, true)) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX, "Type");
    return false;
  }
  return CheckDictionaryNameValue(document, object, "Subtype", "Form", throwOnError, true);
}
} // namespace Stream_XObject_FormDetail

Stream_XObject_Form::Stream_XObject_Form() { SetDefaults(Table()); }

Stream_XObject_Form::Stream_XObject_Form(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  Stream_XObject_FormDetail::PassesKindTest(document, *object, true);
  m_noType = m_noSubtype = m_noBBox = true;
  ReadStreamKeys(document, object, Table());
}

Stream_XObject_Form::~Stream_XObject_Form() {}

bool Stream_XObject_Form::Accepts(Document& document, const COS::Object& object) {
  return object.type == COS::Object::Type::Stream && Stream_XObject_FormDetail::PassesKindTest(document, object, false);
}

const KeyTable& Stream_XObject_Form::Table() {
  typedef Stream_XObject_Form C;
  using namespace Stream_XObject_FormDetail;
  static const KeyTable table{
      "Stream_XObject_Form",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          XObjectKeys::FixedName<&C::m_noType>("Type", TypeNames),
          XObjectKeys::FixedName<&C::m_noSubtype>("Subtype", SubtypeNames),
          Keys::Pointer<&C::FormType>("FormType"),
          XObjectKeys::Box<&C::BBox, &C::m_noBBox>("BBox"),
          Keys::RealArray<&C::Matrix>("Matrix", KeyWrite::UnlessDefault, KeyNeed::Optional, "1.0", Identity, 6),
          Keys::Pointer<&C::Resources>("Resources", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Group>("Group", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Ref>("Ref", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Metadata>("Metadata", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::PieceInfo>("PieceInfo", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::LastModified>("LastModified", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::StructParent>("StructParent", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::StructParents>("StructParents", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::OPI>("OPI", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::OC_Group>("OC", KeyNeed::Optional, "1.5", true),
          Keys::Pointer<&C::OC_Membership>("OC", KeyNeed::Optional, "1.5", true),
          Keys::Pointer<&C::Name>("Name"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
