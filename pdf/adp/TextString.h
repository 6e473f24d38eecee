#pragma once
// A PDF text string (PDFDocEncoding or UTF-16BE with a byte order mark),
// held as UTF-16 code units. While the text is the one read, it is written
// back with the bytes read, so that an unedited string keeps its encoding and
// its language escapes.
#include "pdf/adp/StringBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class TextString : public StringBase {
public:
  TextString() {}
  explicit TextString(std::u16string text) : text(std::move(text)) {}
  // The decoded text of a COS String. "MUZ::ERR_PDF_SYNTAX" for another kind
  // and for damaged UTF-16 (odd length, cut-off language escape).
  TextString(Document& document, const COS::ConstObjectPtr& object);

  // Fills the text from a String or a Reference to one. With throwOnError
  // false a wrong kind or a missing target answers false and keeps the text;
  // damaged UTF-16 answers false with the text empty. Other load failures of
  // a reference are thrown whatever the flag.
  bool Fill(const Document& document, const COS::ConstObjectPtr& object, bool throwOnError);

  // The bytes read while the text is unchanged; otherwise a String holding
  // the encoded text.
  COS::ObjectPtr SaveSerialize() const override;

  std::u16string text;

private:
  bool Decode(const std::string& bytes, bool throwOnError);

  // The bytes the text was last decoded from, and that text.
  std::string m_readBytes;
  std::u16string m_readText;
  bool m_hasRead = false;
};

typedef Memory::SwapablePtr<TextString> TextStringPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
