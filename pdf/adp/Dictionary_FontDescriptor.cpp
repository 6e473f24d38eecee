#include "pdf/adp/Dictionary_FontDescriptor.h"

#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary_FontDescriptor_CIDFonts_Style.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/adp/String.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_FontDescriptorDetail {
// /Flags is a 32-bit field. Some producers write it as a signed number when
// bit 32 is set; both spellings give the same bits. Anything beyond 32 bits
// is an error, never a wrapped value.
bool ReadFlags(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  int64_t flags = 0;
  if (!GetInteger(document, value, flags, strict))
    return false;
  if (flags < INT32_MIN || flags > static_cast<int64_t>(UINT32_MAX)) {
    if (strict)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  static_cast<Dictionary_FontDescriptor&>(object).FlagsValue = static_cast<uint32_t>(flags);
  return true;
}
COS::ObjectPtr WriteFlags(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSObject(static_cast<const Dictionary_FontDescriptor&>(object).FlagsValue);
}
void ResetFlags(const KeyRule&, TypedDictionary& object) {
  static_cast<Dictionary_FontDescriptor&>(object).FlagsValue = 0;
}

// /FontName: a new descriptor names its font always, the empty name
// included; one read without it stays without it while it has none.
COS::ObjectPtr WriteFontName(const KeyRule&, const TypedDictionary& object) {
  const std::string& name = static_cast<const Dictionary_FontDescriptor&>(object).FontName;
  return name.empty() && object.WasRead() ? nullptr : MakeCOSName(name);
}
KeyRule FontNameRow() {
  KeyRule rule = Keys::NameText<&Dictionary_FontDescriptor::FontName>("FontName");
  rule.write = &WriteFontName;
  return rule;
}
} // namespace Dictionary_FontDescriptorDetail

Dictionary_FontDescriptor::Dictionary_FontDescriptor() { SetDefaults(Table()); }

Dictionary_FontDescriptor::Dictionary_FontDescriptor(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Required, but its absence is a syntax fault of the descriptor. The keys
  // before it never fail the object (a /FontName of the wrong kind is kept as
  // read), so it is told before any key is read; a wrong /Type is told first.
  CheckDictionaryType(document, object, "FontDescriptor", true, true);
  if (!object->dictionary.Get("Flags"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

bool Dictionary_FontDescriptor::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_FontDescriptor::Table() {
  typedef Dictionary_FontDescriptor C;
  using namespace Dictionary_FontDescriptorDetail;
  static const KeyTable table{"Dictionary_FontDescriptor",
                              "FontDescriptor",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Dictionary_FontDescriptorDetail::FontNameRow(),
                                  Keys::Pointer<&C::FontFamily>("FontFamily", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::FontStretch>("FontStretch", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::FontWeight>("FontWeight", KeyNeed::Optional, "1.5"),
                                  Keys::Custom("Flags", &ReadFlags, &WriteFlags, &ResetFlags, KeyNeed::Strict),
                                  Keys::Pointer<&C::FontBBox>("FontBBox"),
                                  Keys::Pointer<&C::ItalicAngle>("ItalicAngle"),
                                  Keys::Pointer<&C::Ascent>("Ascent"),
                                  Keys::Pointer<&C::Descent>("Descent"),
                                  Keys::Pointer<&C::Leading>("Leading"),
                                  Keys::Pointer<&C::CapHeight>("CapHeight"),
                                  Keys::Pointer<&C::XHeight>("XHeight"),
                                  Keys::Pointer<&C::StemV>("StemV"),
                                  Keys::Pointer<&C::StemH>("StemH"),
                                  Keys::Pointer<&C::AvgWidth>("AvgWidth"),
                                  Keys::Pointer<&C::MaxWidth>("MaxWidth"),
                                  Keys::Pointer<&C::MissingWidth>("MissingWidth"),
                                  Keys::Pointer<&C::FontFile>("FontFile"),
                                  Keys::Pointer<&C::FontFile2>("FontFile2", KeyNeed::Optional, "1.1"),
                                  Keys::Pointer<&C::FontFile3>("FontFile3", KeyNeed::Optional, "1.2"),
                                  // One string read into both members.
                                  Keys::Pointer<&C::CharSet_String>("CharSet", KeyNeed::Optional, "1.1", true),
                                  Keys::Pointer<&C::CharSet_ByteString>("CharSet", KeyNeed::Optional, "1.1", true),
                                  Keys::Pointer<&C::Style>("Style", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Lang>("Lang", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::FD>("FD", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::CIDSet>("CIDSet", KeyNeed::Optional, "1.2"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
