#pragma once
// A font descriptor (/Type /FontDescriptor): the font's name, family,
// flags, bounding box and metrics, its embedded program in one of three
// forms, and the CIDFont extensions (/Style, /Lang, /FD, /CIDSet).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Dictionary_FontDescriptor_CIDFonts_Style;
class Name;
class Number;
class Rectangle;
class Stream;
class Stream_FontFile;
class String;
template <class T> class Dictionary;

class Dictionary_FontDescriptor : public TypedDictionary {
public:
  // The bits of /Flags; the class itself only stores the whole value.
  enum Flags : uint32_t {
    FixedPitch = 1,
    Serif = 2,
    Symbolic = 4,
    Script = 8,
    Nonsymbolic = 32,
    Italic = 64,
    AllCap = 65536,
    SmallCap = 131072,
    ForceBold = 262144
  };

  Dictionary_FontDescriptor();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /FontDescriptor and whose /Flags is present and an integer.
  Dictionary_FontDescriptor(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary whose /Type is absent or /FontDescriptor
  // (a descriptor given inline without /Type still carries its font's
  // embedded program, which the peers draw with).
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  std::string FontName; // name bytes; a descriptor read without it is written without it while empty
  Memory::SwapablePtr<ByteString> FontFamily;
  Memory::SwapablePtr<Name> FontStretch;
  Memory::SwapablePtr<Number> FontWeight;
  uint32_t FlagsValue = 0; // bits of Flags; always written
  Memory::SwapablePtr<Rectangle> FontBBox;
  Memory::SwapablePtr<Number> ItalicAngle;
  Memory::SwapablePtr<Number> Ascent;
  Memory::SwapablePtr<Number> Descent;
  Memory::SwapablePtr<Number> Leading;
  Memory::SwapablePtr<Number> CapHeight;
  Memory::SwapablePtr<Number> XHeight;
  Memory::SwapablePtr<Number> StemV;
  Memory::SwapablePtr<Number> StemH;
  Memory::SwapablePtr<Number> AvgWidth;
  Memory::SwapablePtr<Number> MaxWidth;
  Memory::SwapablePtr<Number> MissingWidth;
  // Embedded font programs (Type 1, TrueType, by the stream's subtype); the
  // typed font file stream does not exist yet.
  Memory::SwapablePtr<Stream_FontFile> FontFile;
  Memory::SwapablePtr<Stream_FontFile> FontFile2;
  Memory::SwapablePtr<Stream_FontFile> FontFile3;
  // /CharSet read twice, as bytes of both kinds.
  Memory::SwapablePtr<String> CharSet_String;
  Memory::SwapablePtr<ByteString> CharSet_ByteString;
  Memory::SwapablePtr<Dictionary_FontDescriptor_CIDFonts_Style> Style;
  Memory::SwapablePtr<Name> Lang;
  // Per glyph class of a CIDFont, a descriptor overriding this one.
  Memory::SwapablePtr<Dictionary<Memory::SwapablePtr<Dictionary_FontDescriptor>>> FD;
  Memory::SwapablePtr<Stream> CIDSet;
};

typedef Memory::SwapablePtr<Dictionary_FontDescriptor> Dictionary_FontDescriptorPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
