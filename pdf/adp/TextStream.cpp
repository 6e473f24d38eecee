/*
 * Decodes the whole data of a stream into text and, on saving, picks the stored stream or a newly
 * encoded one.
 */
#include "pdf/adp/TextStream.h"

#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

TextStream::TextStream(Document& document, const COS::ConstObjectPtr& object) : StreamBase(document, object) {
  KeepUnmodelled(*object, {});
  COS::TextStringDecode(GetData(), text, true);
  m_readText = text;
  m_fromFile = true;
}

COS::ObjectPtr TextStream::SaveSerialize() const {
  COS::ObjectPtr result;
  // The text is compared by value, so an edit that was undone still keeps the stored stream.
  if (m_fromFile && !IsDataChanged() && text == m_readText) {
    result = SerializeStreamPart();
  } else {
    result = std::make_shared<COS::Object>();
    result->MakeStream(COS::TextStringEncode(text));
  }
  // Needed for both branches.
  Unmodelled.AppendTo(result->dictionary);
  return result;
}

uint64_t TextStream::GetMemoryFootprint() const {
  return StreamBase::GetMemoryFootprint() + (text.capacity() + m_readText.capacity()) * sizeof(char16_t);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
