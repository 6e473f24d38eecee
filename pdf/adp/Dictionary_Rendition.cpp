#include "pdf/adp/Dictionary_Rendition.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_MediaClip.h"
#include "pdf/adp/Dictionary_Media_PlayParameters.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters.h"
#include "pdf/adp/Dictionary_Rendition_MH_BE.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_RenditionDetail {
typedef Dictionary_Rendition::Subtype Kind;

Kind KindOf(const TypedDictionary& object) { return static_cast<const Dictionary_Rendition&>(object).S; }

// /S must be the name /MR or /SR: anything else fails the rendition.
bool ReadSubtype(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::string name;
  GetName(document, value, name, true);
  Kind& kind = static_cast<Dictionary_Rendition&>(object).S;
  if (name == "MR")
    kind = Kind::Media;
  else if (name == "SR")
    kind = Kind::Selector;
  else
    MUZ_THROW(ERR_PDF_SYNTAX);
  return true;
}

COS::ObjectPtr WriteSubtype(const KeyRule&, const TypedDictionary& object) {
  switch (KindOf(object)) {
  case Kind::Media: return MakeCOSName("MR");
  case Kind::Selector: return MakeCOSName("SR");
  }
  return nullptr;
}

void ResetSubtype(const KeyRule&, TypedDictionary& object) {
  static_cast<Dictionary_Rendition&>(object).S = Kind::Media;
}

// Keys that belong to one kind of rendition: read and written only for it;
// for the other kinds they are kept as read.
template <auto M, Kind K>
bool ReadKindKey(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                 bool strict) {
  if (KindOf(object) != K)
    return false;
  return KeyRulesSupport::ReadPointer<M>(rule, document, object, value, strict);
}

template <auto M, Kind K> COS::ObjectPtr WriteKindKey(const KeyRule& rule, const TypedDictionary& object) {
  if (KindOf(object) != K)
    return nullptr;
  return KeyRulesSupport::WritePointer<M>(rule, object);
}

template <auto M, Kind K> KeyRule KindPointer(const char* key) {
  KeyRule rule = Keys::Pointer<M>(key, KeyNeed::Optional, "1.5");
  rule.read = &ReadKindKey<M, K>;
  rule.write = &WriteKindKey<M, K>;
  return rule;
}
} // namespace Dictionary_RenditionDetail

Dictionary_Rendition::Dictionary_Rendition() { SetDefaults(Table()); }

Dictionary_Rendition::Dictionary_Rendition(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // The kind is refused here, after the /Type test and before any member is
  // built, with the code alone.
  CheckDictionaryType(document, object, "Rendition", true, true);
  const COS::ConstObjectPtr subtype = object->dictionary.Get("S");
  if (!subtype)
    MUZ_THROW(ERR_PDF_SYNTAX);
  std::string name;
  GetName(document, subtype, name, true);
  if (name != "MR" && name != "SR")
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
  if (S == Subtype::Selector && !object->dictionary.Get("R"))
    MUZ_THROW(ERR_PDF_SYNTAX);
}

Dictionary_Rendition::~Dictionary_Rendition() {}

bool Dictionary_Rendition::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Rendition::Table() {
  typedef Dictionary_Rendition C;
  using namespace Dictionary_RenditionDetail;
  static const KeyTable table{"Dictionary_Rendition",
                              "Rendition",
                              CreatorCheck::Type,
                              // A dictionary read without /Type is written without it (nothing
                              // unedited changes); new ones carry it.
                              TypeWrite::AsRead,
                              {
                                  // Strict: a value that is not a name fails the rendition; its
                                  // absence is checked by the constructor.
                                  Keys::Custom("S", &ReadSubtype, &WriteSubtype, &ResetSubtype, KeyNeed::Strict, "1.5"),
                                  KindPointer<&C::C, Kind::Media>("C"),
                                  KindPointer<&C::P, Kind::Media>("P"),
                                  KindPointer<&C::SP, Kind::Media>("SP"),
                                  KindPointer<&C::R, Kind::Selector>("R"),
                                  Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::MH>("MH", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::BE>("BE", KeyNeed::Optional, "1.5"),
                              },
                              // The keys of both kinds are read before those of the subtype.
                              {0, 5, 6, 7, 4, 1, 2, 3}};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
