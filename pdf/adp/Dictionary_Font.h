#pragma once
// A font dictionary (/Type /Font) of a simple, Type 3 or composite font. The
// values font loading reads most are plain members; the objects a font
// refers to (descriptor, encoding, CMaps, glyph procedures, resources) are
// typed pointers, bound unread where the file gives references.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_CID_Font;
class Dictionary_FontDescriptor;
class Dictionary_Encoding;
class Dictionary_Resource;
class Stream;
class Stream_CMap;
class Stream_Font_ToUnicode;
class Stub;

class Dictionary_Font : public TypedDictionary {
public:
  // The font kind; each enumerator is the PDF name of /Subtype.
  enum Subtype : int32_t { Type1 = 0, MMType1 = 1, TrueType = 2, Type3 = 3, Type0 = 4 };

  Dictionary_Font();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Subtype is a name (its
  // /Type is not tested); "MUZ::ERR_PDF_OBJECT_DAMAGED" when /Subtype is
  // missing or names no font kind above.
  Dictionary_Font(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary whose /Type is absent or /Font (fonts of
  // damaged files often lack /Type; the constructor still needs a /Subtype).
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Subtype SubtypeValue = Type1;
  std::string BaseFont;      // name bytes; empty: not written
  std::string Encoding_Name; // /Encoding given as a name (WinAnsiEncoding ...)
  // ToUnicode CMap stream.
  Memory::SwapablePtr<Stream_Font_ToUnicode> ToUnicode;
  std::string Name; // name bytes; empty: not written
  // Character codes held in 32 bits: a FirstChar of 300 stays 300. Written
  // only together with a non-empty Widths.
  uint32_t FirstChar = 0;
  uint32_t LastChar = 255;
  std::vector<double> Widths; // one width per code from FirstChar on
  Memory::SwapablePtr<Dictionary_FontDescriptor> FontDescriptor;
  // /Encoding given as an encoding dictionary.
  Memory::SwapablePtr<Dictionary_Encoding> Encoding_Dictionary;
  // /Encoding given as an embedded CMap stream.
  Memory::SwapablePtr<Stream_CMap> Encoding_CMap;
  // The CIDFont of a Type 0 font; one element after reading (an array of
  // another count is kept as read). Written only with exactly one element.
  std::vector<Memory::SwapablePtr<Dictionary_CID_Font>> DescendantFonts;
  // Type 3 only: lower-left x, y, upper-right x, y, normalised when read.
  double FontBBox[4] = {0, 0, 0, 0};
  // Type 3 only: glyph space to text space. A Type 3 font without one gets
  // [0.001 0 0 0.001 0 0], never an all-zero matrix.
  double FontMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
  // Type 3 glyph procedures by glyph name, in byte order of the names.
  std::map<std::string, Memory::SwapablePtr<Stream>> CharProcs;
  // Entries of /CharProcs that are no stream, written back after the map.
  UnmodelledEntries CharProcsUnmodelled;
  Memory::SwapablePtr<Dictionary_Resource> Resources; // Type 3 resources
};

typedef Memory::SwapablePtr<Dictionary_Font> Dictionary_FontPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
