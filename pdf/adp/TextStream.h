#pragma once
// A text held as the whole data of a stream (the /JS of a JavaScript action,
// rich text /RC and /RV), decoded as a PDF text string.
#include "pdf/adp/StreamBase.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class TextStream : public StreamBase {
public:
  TextStream() {}
  explicit TextStream(std::u16string text) : text(std::move(text)) {}
  // Decodes the stream data (running its filters) into the text.
  // "MUZ::ERR_PDF_SYNTAX" for another kind and for damaged UTF-16.
  TextStream(Document& document, const COS::ConstObjectPtr& object);

  // While the text is the one read, the stream is written back as it was
  // stored (its filters and bytes); otherwise the data is the encoded text.
  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  std::u16string text;

private:
  // The text as decoded on reading; tells whether the text was changed.
  std::u16string m_readText;
  bool m_fromFile = false;
};

typedef Memory::SwapablePtr<TextStream> TextStreamPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
