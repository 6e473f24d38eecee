#pragma once
// A graphics state parameter dictionary (/Type /ExtGState): the values a
// content stream installs with the gs operator. A key whose value may be of
// several kinds has one member per kind (TR_Function, TR_Array, TR_Name);
// reading fills at most one of them.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Dictionary_Font;
class Function;
class Integer;
class Name;
class Number;
class Dictionary_SoftMask;
class Halftone;
template <class T> class Array;
template <class T1, class T2> class FixedArray2;

class Dictionary_GraphicsStateParameter : public TypedDictionary {
public:
  typedef FixedArray2<Memory::SwapablePtr<Array<Memory::SwapablePtr<Number>>>, Memory::SwapablePtr<Number>> DashPairs;
  typedef FixedArray2<Memory::SwapablePtr<Dictionary_Font>, Memory::SwapablePtr<Number>> FontPairs;

  Dictionary_GraphicsStateParameter();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /ExtGState.
  Dictionary_GraphicsStateParameter(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary whose /Type is absent or /ExtGState.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Number> LW;  // line width
  Memory::SwapablePtr<Integer> LC; // line cap style
  Memory::SwapablePtr<Integer> LJ; // line join style
  Memory::SwapablePtr<Number> ML;  // miter limit
  // Dash pattern as (dash array, phase) pairs; a direct value without a
  // complete pair is not written.
  Memory::SwapablePtr<DashPairs> D;
  Memory::SwapablePtr<Name> RI;        // rendering intent
  Memory::SwapablePtr<Boolean> OP;     // overprint for stroking
  Memory::SwapablePtr<Boolean> op;     // overprint for other painting
  Memory::SwapablePtr<Integer> OPM;    // overprint mode
  Memory::SwapablePtr<FontPairs> Font; // (font, size) pairs
  Memory::SwapablePtr<Function> BG;    // black generation
  Memory::SwapablePtr<Function> BG2_Function;
  Memory::SwapablePtr<Name> BG2_Name;
  Memory::SwapablePtr<Function> UCR; // undercolour removal
  Memory::SwapablePtr<Function> UCR2_Function;
  Memory::SwapablePtr<Name> UCR2_Name;
  Memory::SwapablePtr<Function> TR_Function; // transfer
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Function>>> TR_Array;
  Memory::SwapablePtr<Name> TR_Name;
  Memory::SwapablePtr<Function> TR2_Function;
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Function>>> TR2_Array;
  Memory::SwapablePtr<Name> TR2_Name;
  Memory::SwapablePtr<Halftone> HT_Halftone; // halftone dictionary or stream
  Memory::SwapablePtr<Name> HT_Name;
  Memory::SwapablePtr<Number> FL;  // flatness tolerance
  Memory::SwapablePtr<Number> SM;  // smoothness tolerance
  Memory::SwapablePtr<Boolean> SA; // stroke adjustment
  // Blend mode names (without the slash) in order of preference: one name is
  // written as a name, more as an array.
  std::vector<std::string> BM;
  Memory::SwapablePtr<Dictionary_SoftMask> SMask_Dictionary;
  Memory::SwapablePtr<Name> SMask_Name;
  Memory::SwapablePtr<Number> CA;   // stroking alpha
  Memory::SwapablePtr<Number> ca;   // non-stroking alpha
  Memory::SwapablePtr<Boolean> AIS; // alpha is shape
  Memory::SwapablePtr<Boolean> TK;  // text knockout
};

typedef Memory::SwapablePtr<Dictionary_GraphicsStateParameter> Dictionary_GraphicsStateParameterPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
