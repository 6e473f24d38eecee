#pragma once
// The program's own dictionary of the standard fonts it has put to use in a
// document (catalog key /KembrStdFonts), so that a standard font added once
// is found and shared the next time. Keys are the font names without hyphens.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Font;

class Dictionary_KembrStdFonts : public TypedDictionary {
public:
  // The number of standard fonts; fonts are numbered in member order.
  static const size_t FontCount = 14;

  Dictionary_KembrStdFonts();
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" without /Type, "MUZ::ERR_PDF_SYNTAX" for a
  // /Type other than /KembrStdFonts or an object that is not a Dictionary.
  Dictionary_KembrStdFonts(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary whose /Type is /KembrStdFonts.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // The member of standard font number 0 to 13 (member order);
  // "MUZ::ERR_OUT_OF_RANGE" beyond.
  Memory::SwapablePtr<Dictionary_Font>& GetFont(size_t number);
  // The key of standard font number 0 to 13 ("TimesRoman"); null beyond.
  static const char* GetKey(size_t number);

  Memory::SwapablePtr<Dictionary_Font> TimesRoman;
  Memory::SwapablePtr<Dictionary_Font> TimesBold;
  Memory::SwapablePtr<Dictionary_Font> TimesItalic;
  Memory::SwapablePtr<Dictionary_Font> TimesBoldItalic;
  Memory::SwapablePtr<Dictionary_Font> Helvetica;
  Memory::SwapablePtr<Dictionary_Font> HelveticaBold;
  Memory::SwapablePtr<Dictionary_Font> HelveticaOblique;
  Memory::SwapablePtr<Dictionary_Font> HelveticaBoldOblique;
  Memory::SwapablePtr<Dictionary_Font> Courier;
  Memory::SwapablePtr<Dictionary_Font> CourierBold;
  Memory::SwapablePtr<Dictionary_Font> CourierOblique;
  Memory::SwapablePtr<Dictionary_Font> CourierBoldOblique;
  Memory::SwapablePtr<Dictionary_Font> Symbol;
  Memory::SwapablePtr<Dictionary_Font> ZapfDingbats;
};

typedef Memory::SwapablePtr<Dictionary_KembrStdFonts> Dictionary_KembrStdFontsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
