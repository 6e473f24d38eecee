#pragma once
// A floating window parameters dictionary (/F of media screen parameters):
// size, position, off-screen behaviour, title bar, close control, resizing
// and title of the window a rendition is shown in. Nothing is interpreted and
// no PDF default is filled in.
#include "pdf/adp/Array.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class ByteString;
class Integer;
class String;

class Dictionary_FloatingWindowParameters : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Integer>> SizeList;
  // Title texts: pairs of a language and a text.
  typedef FixedArray2<Memory::SwapablePtr<String>, Memory::SwapablePtr<ByteString>> TitleTexts;

  Dictionary_FloatingWindowParameters();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /FWParams.
  Dictionary_FloatingWindowParameters(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_FloatingWindowParameters() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<SizeList> D;    // width and height in pixels
  Memory::SwapablePtr<Integer> RT;    // window the position refers to
  Memory::SwapablePtr<Integer> P;     // position
  Memory::SwapablePtr<Integer> O;     // what to do off screen
  Memory::SwapablePtr<Boolean> T;     // title bar
  Memory::SwapablePtr<Boolean> UC;    // close control
  Memory::SwapablePtr<Integer> R;     // resizing
  Memory::SwapablePtr<TitleTexts> TT; // title texts
};

typedef Memory::SwapablePtr<Dictionary_FloatingWindowParameters> Dictionary_FloatingWindowParametersPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
