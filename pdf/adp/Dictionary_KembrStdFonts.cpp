#include "pdf/adp/Dictionary_KembrStdFonts.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_KembrStdFonts::Dictionary_KembrStdFonts() { SetDefaults(Table()); }

Dictionary_KembrStdFonts::Dictionary_KembrStdFonts(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_KembrStdFonts::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_KembrStdFonts::Table() {
  typedef Dictionary_KembrStdFonts C;
  static const KeyTable table{"Dictionary_KembrStdFonts",
                              "KembrStdFonts",
                              CreatorCheck::RequiredType,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::TimesRoman>("TimesRoman"),
                                  Keys::Pointer<&C::TimesBold>("TimesBold"),
                                  Keys::Pointer<&C::TimesItalic>("TimesItalic"),
                                  Keys::Pointer<&C::TimesBoldItalic>("TimesBoldItalic"),
                                  Keys::Pointer<&C::Helvetica>("Helvetica"),
                                  Keys::Pointer<&C::HelveticaBold>("HelveticaBold"),
                                  Keys::Pointer<&C::HelveticaOblique>("HelveticaOblique"),
                                  Keys::Pointer<&C::HelveticaBoldOblique>("HelveticaBoldOblique"),
                                  Keys::Pointer<&C::Courier>("Courier"),
                                  Keys::Pointer<&C::CourierBold>("CourierBold"),
                                  Keys::Pointer<&C::CourierOblique>("CourierOblique"),
                                  Keys::Pointer<&C::CourierBoldOblique>("CourierBoldOblique"),
                                  Keys::Pointer<&C::Symbol>("Symbol"),
                                  Keys::Pointer<&C::ZapfDingbats>("ZapfDingbats"),

                              }};
  return table;
}

namespace Dictionary_KembrStdFontsDetail {
typedef Memory::SwapablePtr<Dictionary_Font> Dictionary_KembrStdFonts::*FontMember;
const FontMember Members[Dictionary_KembrStdFonts::FontCount] = {
    &Dictionary_KembrStdFonts::TimesRoman,       &Dictionary_KembrStdFonts::TimesBold,
    &Dictionary_KembrStdFonts::TimesItalic,      &Dictionary_KembrStdFonts::TimesBoldItalic,
    &Dictionary_KembrStdFonts::Helvetica,        &Dictionary_KembrStdFonts::HelveticaBold,
    &Dictionary_KembrStdFonts::HelveticaOblique, &Dictionary_KembrStdFonts::HelveticaBoldOblique,
    &Dictionary_KembrStdFonts::Courier,          &Dictionary_KembrStdFonts::CourierBold,
    &Dictionary_KembrStdFonts::CourierOblique,   &Dictionary_KembrStdFonts::CourierBoldOblique,
    &Dictionary_KembrStdFonts::Symbol,           &Dictionary_KembrStdFonts::ZapfDingbats};
} // namespace Dictionary_KembrStdFontsDetail

Memory::SwapablePtr<Dictionary_Font>& Dictionary_KembrStdFonts::GetFont(size_t number) {
  if (number >= FontCount)
    MUZ_THROW(ERR_OUT_OF_RANGE, static_cast<uint64_t>(number));
  return this->*Dictionary_KembrStdFontsDetail::Members[number];
}

const char* Dictionary_KembrStdFonts::GetKey(size_t number) {
  return number < FontCount ? Table().rules[number].key : nullptr;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
