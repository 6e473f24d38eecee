#include "pdf/adp/Dictionary_Font.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_Encoding.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_CMap.h"
#include "pdf/adp/Stream_Font_ToUnicode.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/cos/Object.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_FontDetail {
typedef Dictionary_Font F;

const char* const SubtypeNames[] = {"Type1", "MMType1", "TrueType", "Type3", "Type0"};
const double DefaultMatrix[] = {0.001, 0, 0, 0.001, 0, 0};

F& Font(TypedDictionary& object) { return static_cast<F&>(object); }
const F& Font(const TypedDictionary& object) { return static_cast<const F&>(object); }

bool Refuse(const KeyRule& rule, bool strict) {
  if (strict)
    KeyRulesSupport::RaiseWrongKind(rule.key);
  return false;
}

// /Subtype is the one key a font cannot do without. The empty name stands
// for TrueType (written so by some producers); a name of no font kind (a
// CIDFont's CIDFontType0 among them) fails the object.
bool ReadSubtype(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::string name;
  GetName(document, value, name, true);
  if (name.empty()) {
    Font(object).SubtypeValue = F::TrueType;
    return true;
  }
  for (size_t number = 0; number < sizeof(SubtypeNames) / sizeof(SubtypeNames[0]); ++number)
    if (name == SubtypeNames[number]) {
      Font(object).SubtypeValue = static_cast<F::Subtype>(number);
      return true;
    }
  MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
}

KeyRule SubtypeRow() {
  KeyRule rule =
      Keys::Choice<&F::SubtypeValue>("Subtype", SubtypeNames, F::Type1, KeyWrite::Always, KeyNeed::Required, "1.0");
  rule.read = &ReadSubtype;
  return rule;
}

// /Encoding as a dictionary or as a CMap stream: the value (a reference
// resolved at once) must be of the member's own kind, so that reading fills
// at most one of the three /Encoding members.
template <auto M>
bool ReadEncodingDictionary(const KeyRule& rule, Document& document, TypedDictionary& object,
                            const COS::ConstObjectPtr& value, bool strict) {
  const COS::ConstObjectPtr target = ResolveCOSObjectUndecoded(document, value, false);
  if (!target || target->type != COS::Object::Type::Dictionary)
    return Refuse(rule, strict);
  return KeyRulesSupport::ReadPointer<M>(rule, document, object, value, strict);
}

template <auto M>
bool ReadEncodingCMap(const KeyRule& rule, Document& document, TypedDictionary& object,
                      const COS::ConstObjectPtr& value, bool strict) {
  const COS::ConstObjectPtr target = ResolveCOSObjectUndecoded(document, value, false);
  if (!target || target->type != COS::Object::Type::Stream ||
      !CheckDictionaryType(document, *target, "CMap", false, false))
    return Refuse(rule, strict);
  return KeyRulesSupport::ReadPointer<M>(rule, document, object, value, strict);
}

template <auto M> KeyRule PointerOfKind(const char* key, KeyRule::ReadFunction read) {
  KeyRule rule = Keys::Pointer<M>(key, KeyNeed::Optional, "1.0", true);
  rule.read = read;
  return rule;
}

// FirstChar and LastChar: any code that fits 32 bits; negative values and
// values beyond are refused. They mean something only with /Widths and are
// written only with it (a font read with them and without /Widths writes
// them back as read while nobody changes them).
template <auto M>
bool ReadCode(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  uint32_t code = 0;
  if (!GetInteger(document, value, code, strict))
    return false;
  KeyRulesSupport::Member<M>(object) = code;
  return true;
}
template <auto M> COS::ObjectPtr WriteCode(const KeyRule&, const TypedDictionary& object) {
  if (Font(object).Widths.empty())
    return nullptr;
  return MakeCOSObject(static_cast<uint32_t>(KeyRulesSupport::Member<M>(object)));
}
template <auto M> void ResetCode(const KeyRule& rule, TypedDictionary& object) {
  KeyRulesSupport::Member<M>(object) = static_cast<uint32_t>(rule.integer);
}
template <auto M> KeyRule CodeRow(const char* key, int32_t defaultValue) {
  KeyRule rule = Keys::Custom(key, &ReadCode<M>, &WriteCode<M>, &ResetCode<M>, KeyNeed::Optional, "1.0");
  rule.integer = defaultValue;
  return rule;
}

// /DescendantFonts: a one-element array. Other counts are refused (kept as
// read): a Type 0 font has exactly one descendant.
bool ReadDescendants(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                     bool strict) {
  const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, false);
  if (!array || TypedContainerSupport::ArraySize(array) != 1)
    return Refuse(rule, strict);
  typedef std::decay_t<decltype(F::DescendantFonts)>::value_type Pointer;
  Pointer descendant(document, TypedContainerSupport::ArrayElement(array, 0), false);
  if (descendant.IsEmpty())
    return Refuse(rule, strict);
  Font(object).DescendantFonts.assign(1, std::move(descendant));
  return true;
}
COS::ObjectPtr WriteDescendants(const KeyRule&, const TypedDictionary& object) {
  const auto& descendants = Font(object).DescendantFonts;
  if (descendants.size() != 1)
    return nullptr;
  COS::ObjectPtr array = TypedContainerSupport::NewArray(1);
  TypedContainerSupport::AppendValue(*array, descendants.front());
  return array;
}
void ResetDescendants(const KeyRule&, TypedDictionary& object) { Font(object).DescendantFonts.clear(); }
void WalkDescendants(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  for (const auto& descendant : Font(object).DescendantFonts)
    WalkPointer(walker, descendant);
}

// Type 3 bounding box: four numbers, normalised so that the first corner is
// the lower left. Written for Type 3 fonts only (other kinds take it from the
// descriptor).
bool ReadBox(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
             bool strict) {
  double box[4] = {0, 0, 0, 0};
  if (!GetArrayOfDouble(document, value, box, 4, strict))
    return false;
  double* member = Font(object).FontBBox;
  member[0] = std::min(box[0], box[2]);
  member[1] = std::min(box[1], box[3]);
  member[2] = std::max(box[0], box[2]);
  member[3] = std::max(box[1], box[3]);
  return true;
}
COS::ObjectPtr WriteBox(const KeyRule&, const TypedDictionary& object) {
  if (Font(object).SubtypeValue != F::Type3)
    return nullptr;
  return MakeCOSArray(Font(object).FontBBox, 4);
}

// Type 3 matrix: six numbers. A value of another form is refused and the
// member keeps its default, never a half-read matrix.
bool ReadMatrix(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  double matrix[6] = {0, 0, 0, 0, 0, 0};
  if (!GetArrayOfDouble(document, value, matrix, 6, strict))
    return false;
  std::copy(matrix, matrix + 6, Font(object).FontMatrix);
  return true;
}
COS::ObjectPtr WriteMatrix(const KeyRule&, const TypedDictionary& object) {
  if (Font(object).SubtypeValue != F::Type3)
    return nullptr;
  return MakeCOSArray(Font(object).FontMatrix, 6);
}

// Type 3 glyph procedures. An entry that is no stream is left out of the map
// and kept as read beside it.
bool ReadProcedures(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                    bool strict) {
  const COS::ConstObjectPtr dictionary = TypedContainerSupport::FollowContainer(document, value, false, false);
  if (!dictionary)
    return Refuse(rule, strict);
  auto& procedures = Font(object).CharProcs;
  const uint64_t count = TypedContainerSupport::DictionarySize(dictionary);
  for (uint64_t i = 0; i < count; ++i) {
    Memory::SwapablePtr<Stream> procedure(document, TypedContainerSupport::DictionaryValue(dictionary, i), false);
    const std::string& name = TypedContainerSupport::DictionaryKey(dictionary, i);
    if (procedure.IsEmpty()) {
      TypedContainerSupport::KeepItem(Font(object).CharProcsUnmodelled, dictionary, i);
      continue;
    }
    Font(object).CharProcsUnmodelled.Forget(name);
    procedures[name] = std::move(procedure);
  }
  return true;
}
COS::ObjectPtr WriteProcedures(const KeyRule&, const TypedDictionary& object) {
  const auto& procedures = Font(object).CharProcs;
  if (procedures.empty() && Font(object).CharProcsUnmodelled.IsEmpty())
    return nullptr;
  COS::ObjectPtr dictionary = TypedContainerSupport::NewDictionary();
  for (const auto& entry : procedures)
    SetDictionaryValue(*dictionary, entry.first, entry.second);
  TypedContainerSupport::AppendUnmodelled(*dictionary, Font(object).CharProcsUnmodelled);
  return dictionary;
}
void ResetProcedures(const KeyRule&, TypedDictionary& object) {
  Font(object).CharProcs.clear();
  Font(object).CharProcsUnmodelled = UnmodelledEntries();
}
void WalkProcedures(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  for (const auto& entry : Font(object).CharProcs)
    WalkPointer(walker, entry.second);
}

void ResetBox(const KeyRule&, TypedDictionary& object) {
  std::fill(Font(object).FontBBox, Font(object).FontBBox + 4, 0.0);
}
void ResetMatrix(const KeyRule&, TypedDictionary& object) {
  std::copy(DefaultMatrix, DefaultMatrix + 6, Font(object).FontMatrix);
}
} // namespace Dictionary_FontDetail

Dictionary_Font::Dictionary_Font() { SetDefaults(Table()); }

Dictionary_Font::Dictionary_Font(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Font::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Font::Table() {
  typedef Dictionary_Font C;
  using namespace Dictionary_FontDetail;
  static const KeyTable table{
      "Dictionary_Font",
      "Font",
      // A direct font dictionary without /Type is a font still: writers leave
      // it out, and dropping it would lose the text that every reader draws.
      CreatorCheck::TypeInCreatorOnly,
      TypeWrite::AsRead,
      {
          SubtypeRow(),
          Keys::NameText<&C::BaseFont>("BaseFont"),
          // Three members of one key, each taking only its own kind.
          Keys::NameText<&C::Encoding_Name>("Encoding"),
          PointerOfKind<&C::Encoding_Dictionary>("Encoding", &ReadEncodingDictionary<&C::Encoding_Dictionary>),
          PointerOfKind<&C::Encoding_CMap>("Encoding", &ReadEncodingCMap<&C::Encoding_CMap>),
          Keys::Pointer<&C::ToUnicode>("ToUnicode", KeyNeed::Optional, "1.2"),
          Keys::NameText<&C::Name>("Name"),
          CodeRow<&C::FirstChar>("FirstChar", 0),
          CodeRow<&C::LastChar>("LastChar", 255),
          Keys::RealList<&C::Widths>("Widths", nullptr, 0, KeyWrite::WhenSet),
          Keys::Pointer<&C::FontDescriptor>("FontDescriptor"),
          Keys::Custom("DescendantFonts", &ReadDescendants, &WriteDescendants, &ResetDescendants, KeyNeed::Optional,
                       "1.2", &WalkDescendants),
          Keys::Custom("FontBBox", &ReadBox, &WriteBox, &ResetBox),
          Keys::Custom("FontMatrix", &ReadMatrix, &WriteMatrix, &ResetMatrix),
          Keys::Custom("CharProcs", &ReadProcedures, &WriteProcedures, &ResetProcedures, KeyNeed::Optional, "1.0",
                       &WalkProcedures),
          Keys::Pointer<&C::Resources>("Resources", KeyNeed::Optional, "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
