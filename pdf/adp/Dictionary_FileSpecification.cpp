#include "pdf/adp/Dictionary_FileSpecification.h"

#include "pdf/Raise.h"
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_FileSpecificationDetail {
typedef Dictionary_FileSpecification FileSpec;

// /Filespec, and the two spellings older writers used.
bool IsFileSpecTypeName(const std::string& name) { return name == "Filespec" || name == "F" || name == "FileSpec"; }

// The base of a file specification read from a plain string is an empty
// dictionary: the string itself is kept by the object.
COS::ConstObjectPtr DictionaryPart(const COS::ConstObjectPtr& object) {
  if (object && object->type == COS::Object::Type::String) {
    COS::ObjectPtr empty = std::make_shared<COS::Object>();
    empty->MakeDictionary();
    return empty;
  }
  return object;
}

bool ReadType(const KeyRule&, Document& document, TypedDictionary&, const COS::ConstObjectPtr& value, bool strict) {
  std::string name;
  if (!GetName(document, value, name, strict))
    return false;
  if (!IsFileSpecTypeName(name))
    MUZ_THROW(ERR_PDF_SYNTAX);
  return true;
}
// A /Type read is written back as read while the object is otherwise
// unchanged; new objects get /Filespec.
COS::ObjectPtr WriteType(const KeyRule&, const TypedDictionary&) { return MakeCOSName("Filespec"); }

bool ReadIdentifier(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                    bool strict) {
  std::string pair[2];
  if (!GetArrayOfString(document, value, pair, 2, strict))
    return false;
  FileSpec& spec = static_cast<FileSpec&>(object);
  spec.ID[0] = std::move(pair[0]);
  spec.ID[1] = std::move(pair[1]);
  return true;
}
COS::ObjectPtr WriteIdentifier(const KeyRule&, const TypedDictionary& object) {
  const FileSpec& spec = static_cast<const FileSpec&>(object);
  if (spec.ID[0].empty() && spec.ID[1].empty())
    return nullptr;
  return MakeCOSStringArray(spec.ID, 2);
}
void ResetIdentifier(const KeyRule&, TypedDictionary& object) {
  FileSpec& spec = static_cast<FileSpec&>(object);
  spec.ID[0].clear();
  spec.ID[1].clear();
}

} // namespace Dictionary_FileSpecificationDetail

Dictionary_FileSpecification::Dictionary_FileSpecification() { SetDefaults(Table()); }

Dictionary_FileSpecification::Dictionary_FileSpecification(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, Dictionary_FileSpecificationDetail::DictionaryPart(object)) {
  if (object->type == COS::Object::Type::String) {
    SetDefaults(Table());
    GetString(document, object, F, true);
    m_plainString = object;
    return;
  }
  ReadKeys(document, object, Table());
}

bool Dictionary_FileSpecification::Accepts(Document& document, const COS::Object& object) {
  if (object.type == COS::Object::Type::String)
    return true;
  if (!DictionaryBase::Accepts(document, object))
    return false;
  COS::ConstObjectPtr type = object.dictionary.Get("Type");
  if (!type)
    return true;
  // The creator takes /Filespec alone; the older spellings are read by the
  // constructor (an indirect object bound unchecked).
  std::string name;
  return GetName(document, type, name, false) && name == "Filespec";
}

bool Dictionary_FileSpecification::OnlyFileNameSet() const {
  return FS.empty() && UF.text.empty() && DOS.empty() && Mac.empty() && Unix.empty() && ID[0].empty() &&
         ID[1].empty() && !V && EF.IsEmpty() && RF.IsEmpty() && Desc.text.empty() && Unmodelled.IsEmpty();
}

COS::ObjectPtr Dictionary_FileSpecification::SaveSerialize() const {
  if (m_plainString && !F.empty() && OnlyFileNameSet()) {
    if (F == m_plainString->text)
      return std::make_shared<COS::Object>(*m_plainString);
    return MakeCOSString(F);
  }
  return TypedDictionary::SaveSerialize();
}

const KeyTable& Dictionary_FileSpecification::Table() {
  typedef Dictionary_FileSpecification C;
  using namespace Dictionary_FileSpecificationDetail;
  // /Type is a row of its own rather than the table's type name, because
  // three names are accepted. /CI (collection item) is not modelled: it is
  // kept as read like any other entry.
  static const KeyTable table{
      "Dictionary_FileSpecification",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Custom("Type", &ReadType, &WriteType, nullptr, KeyNeed::Strict, "1.1"),
          Keys::NameText<&C::FS>("FS", KeyNeed::Optional, "1.1"),
          Keys::Bytes<&C::F>("F", KeyNeed::Optional, "1.1"),
          Keys::Text<&C::UF>("UF", KeyNeed::Optional, "1.7"),
          Keys::Bytes<&C::DOS>("DOS", KeyNeed::Optional, "1.1"),
          Keys::Bytes<&C::Mac>("Mac", KeyNeed::Optional, "1.1"),
          Keys::Bytes<&C::Unix>("Unix", KeyNeed::Optional, "1.1"),
          Keys::Custom("ID", &ReadIdentifier, &WriteIdentifier, &ResetIdentifier, KeyNeed::Optional, "1.1"),
          Keys::Flag<&C::V>("V", false, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::EF>("EF", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::RF>("RF", KeyNeed::Optional, "1.3"),
          Keys::Text<&C::Desc>("Desc", KeyNeed::Optional, "1.6"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
