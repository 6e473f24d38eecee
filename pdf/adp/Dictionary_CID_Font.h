#pragma once
// A CID font, the descendant font of a composite font: the kind of glyph
// program, the base font name, the character collection, the font descriptor
// and the horizontal and vertical metrics by CID. The compact /W and /W2
// arrays are decoded into lists of CID ranges sorted by first CID and encoded
// back on writing. A CID font read without /Type is accepted (other readers
// open such files) and written with /Type /Font.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_CID_SystemInfo;
class Name;
class Stream;
class Dictionary_FontDescriptor;

class Dictionary_CID_Font : public TypedDictionary {
public:
  // The kind of glyph program.
  enum class Subtype : int32_t {
    CIDFontType0 = 0, // CFF-based
    CIDFontType2 = 1  // TrueType-based
  };

  // One horizontal width for the CIDs First to Last (inclusive).
  struct WidthRange {
    uint32_t First = 0;
    uint32_t Last = 0;
    double Width = 0;
  };
  // The vertical metrics of the CIDs First to Last (inclusive).
  struct VerticalMetricsRange {
    uint32_t First = 0;
    uint32_t Last = 0;
    double W1y = 0; // vertical component of the displacement vector
    double Vx = 0;  // position vector
    double Vy = 0;
  };

  Dictionary_CID_Font();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Font,
  // with /Subtype CIDFontType0 or CIDFontType2 and a /BaseFont name.
  Dictionary_CID_Font(Document& document, const COS::ConstObjectPtr& object);

  // A Dictionary whose /Type is absent or /Font.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  enum Subtype Subtype = static_cast<enum Subtype>(0); // a number outside the list writes no /Subtype
  std::string BaseFont;                                // the name's bytes; always written, also empty
  Memory::SwapablePtr<Dictionary_CID_SystemInfo> CIDSystemInfo;
  Memory::SwapablePtr<Dictionary_FontDescriptor> FontDescriptor; // a direct one only with /Type /FontDescriptor
  double DW = 1000;                                              // default width; written when not 1000
  std::vector<WidthRange> W;                                     // sorted by First after reading; written in list order
  double DW2[2] = {880, -1000};         // default vertical position and displacement; written when not these
  std::vector<VerticalMetricsRange> W2; // sorted by First after reading; written in list order
  // /CIDToGIDMap is a stream or a name (Identity); reading fills at most one,
  // and the one the program set last is written.
  Memory::SwapablePtr<Stream> CIDToGIDMap_Stream;
  Memory::SwapablePtr<Name> CIDToGIDMap_Name;
};

typedef Memory::SwapablePtr<Dictionary_CID_Font> Dictionary_CID_FontPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
