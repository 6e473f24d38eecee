#pragma once
// The /Differences array of a font encoding: [code /name /name ... code ...],
// held as one glyph name per character code and written back in the
// shortest run form (an unchanged array read from a file is written back as
// it was read).
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Array_Font_Encoding_Differences : public ArrayBase {
public:
  Array_Font_Encoding_Differences() {}
  // Names before any code start at 0; a later name for a code replaces the
  // earlier one; after code 255 the run continues at 0. A reference element
  // is followed once (load errors pass unchanged). "MUZ::ERR_PDF_SYNTAX" for
  // an element that is neither a Number nor a Name, and for a code outside
  // 0..255 (data: the code), which would otherwise silently name another
  // character; a code that is not an integer raises as COS::Object::ToInt.
  Array_Font_Encoding_Differences(Document& document, const COS::ConstObjectPtr& object);

  // The array read while the map is unchanged; otherwise an Array in run
  // form: a code before each run of consecutive codes.
  COS::ObjectPtr SaveSerialize() const override;

  // Character code to glyph name (without the slash).
  std::map<uint8_t, std::string> differences;

private:
  COS::ConstObjectPtr m_read; // a copy of the array read (references kept)
  std::map<uint8_t, std::string> m_readDifferences;
};

typedef Memory::SwapablePtr<Array_Font_Encoding_Differences> Array_Font_Encoding_DifferencesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
