#include "pdf/adp/Dictionary_Page.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_AdditionalActions.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Bead.h"
#include "pdf/adp/Dictionary_BoxColorInformation.h"
#include "pdf/adp/Dictionary_GroupAttributes.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_NavigationNode.h"
#include "pdf/adp/Dictionary_PagePiece.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Dictionary_Separation.h"
#include "pdf/adp/Dictionary_Transition.h"
#include "pdf/adp/Dictionary_Viewport.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

struct Dictionary_PageAccess {
  static bool ReadWithoutType(const Dictionary_Page& page) { return page.m_readWithoutType; }
};

namespace Dictionary_PageDetail {

// /Type has no member: IsPage tested it, and a page is written as one.
bool ReadType(const KeyRule&, Document&, TypedDictionary&, const COS::ConstObjectPtr&, bool) { return true; }
COS::ObjectPtr WriteType(const KeyRule&, const TypedDictionary& object) {
  return Dictionary_PageAccess::ReadWithoutType(static_cast<const Dictionary_Page&>(object)) ? nullptr
                                                                                             : MakeCOSName("Page");
}

} // namespace Dictionary_PageDetail

Dictionary_Page::Dictionary_Page() { SetDefaults(Table()); }

Dictionary_Page::Dictionary_Page(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  if (!IsPage(document, *object))
    MUZ_THROW(ERR_INCONSISTENCY);
  m_readWithoutType = !object->dictionary.Contains("Type");
  ReadKeys(document, object, Table());
}

Dictionary_Page* Dictionary_Page::ReadGeometry(Document& document, const COS::ConstObjectPtr& object) {
  if (!object)
    MUZ_THROW(ERR_WRONG_PARAM);
  return new Dictionary_Page(document, object, GeometryOnly());
}

Dictionary_Page::Dictionary_Page(Document& document, const COS::ConstObjectPtr& object, GeometryOnly)
    : TypedDictionary(document, object), m_geometryOnly(true) {
  if (!IsPage(document, *object))
    MUZ_THROW(ERR_INCONSISTENCY);
  m_readWithoutType = !object->dictionary.Contains("Type");
  ReadKeys(document, object, GeometryTable());
}

bool Dictionary_Page::IsPage(Document& document, const COS::Object& object) {
  if (object.type != COS::Object::Type::Dictionary)
    return false;
  switch (GetDictionaryType(document, object, DictionaryTypeGroup_PageTree)) {
  case DictionaryType_Page: return true;
  case DictionaryType_PageTreeNode: return false;
  default: break;
  }
  // A named /Type of another kind of object is not a page. Without a usable
  // /Type (absent, or not a name), the keys tell: kids make a tree node.
  if (const COS::ConstObjectPtr type = object.dictionary.Get("Type")) {
    const COS::ConstObjectPtr resolved = ResolveCOSObjectUndecoded(document, type, false);
    if (resolved && resolved->type == COS::Object::Type::Name)
      return false;
  }
  return !object.dictionary.Contains("Kids");
}

bool Dictionary_Page::Accepts(Document& document, const COS::Object& object) {
  try {
    return IsPage(document, object);
  } catch (const KOB::Errors&) {
    return false; // a /Type that cannot be loaded: not a page we can use
  }
}

const KeyTable& Dictionary_Page::Table() {
  typedef Dictionary_Page C;
  using namespace Dictionary_PageDetail;
  static const KeyTable table{
      "Dictionary_Page",
      nullptr, // /Type is told by IsPage, not by one name
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Custom("Type", &ReadType, &WriteType, nullptr),
          Keys::Pointer<&C::Parent>("Parent"),
          Keys::Pointer<&C::LastModified>("LastModified", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Resources>("Resources"),
          Keys::Pointer<&C::MediaBox>("MediaBox"),
          Keys::Pointer<&C::CropBox>("CropBox"),
          Keys::Pointer<&C::BleedBox>("BleedBox", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::TrimBox>("TrimBox", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::ArtBox>("ArtBox", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::BoxColorInfo>("BoxColorInfo", KeyNeed::Optional, "1.4"),
          // One stream or an array of them: a reference is read to tell which.
          Keys::Pointer<&C::Contents_Stream>("Contents", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::Contents_Array>("Contents", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::Rotate>("Rotate"),
          Keys::Pointer<&C::Group>("Group", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Thumb>("Thumb"),
          Keys::Pointer<&C::B>("B", KeyNeed::Optional, "1.1"),
          Keys::Pointer<&C::Dur>("Dur", KeyNeed::Optional, "1.1"),
          Keys::Pointer<&C::Trans>("Trans", KeyNeed::Optional, "1.1"),
          Keys::Pointer<&C::Annots>("Annots"),
          Keys::Pointer<&C::AA>("AA", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Metadata>("Metadata", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::PieceInfo>("PieceInfo", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::StructParents>("StructParents", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::ID>("ID", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::PZ>("PZ", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::SeparationInfo>("SeparationInfo", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Tabs>("Tabs", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::TemplateInstantiated>("TemplateInstantiated", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::PresSteps>("PresSteps", KeyNeed::Optional, "1.5"),
          Keys::Real<&C::UserUnit>("UserUnit", 1.0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.6"),
          Keys::Pointer<&C::VP>("VP", KeyNeed::Optional, "1.6"),
      }};
  return table;
}

const KeyTable& Dictionary_Page::GeometryTable() {
  static const KeyTable table = [] {
    static const char* const kGeometry[] = {"Type", "Parent", "MediaBox", "CropBox", "Rotate", "UserUnit"};
    KeyTable geometry = Table();
    geometry.className = "Dictionary_Page";
    geometry.rules.clear();
    for (const KeyRule& rule : Table().rules)
      for (const char* key : kGeometry)
        if (std::strcmp(rule.key, key) == 0)
          geometry.rules.push_back(rule);
    return geometry;
  }();
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
