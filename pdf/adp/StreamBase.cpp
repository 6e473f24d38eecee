#include "pdf/adp/StreamBase.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace StreamBaseDetail {
// The keys that describe how the data is stored; they follow the data, not
// the typed members.
bool IsDataKey(const std::string& key) {
  return key == "Length" || key == "Filter" || key == "DecodeParms" || key == "DL";
}
} // namespace StreamBaseDetail

StreamBase::StreamBase() : CommonProperties(Bulky) {}

StreamBase::StreamBase(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Bulky, document, object) {
  if (object->type != COS::Object::Type::Stream)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // The stream as stored (decrypted, still filtered): an unchanged stream is
  // written back as it was, and unfiltered data is read from it directly.
  // An object nobody else holds is kept as it is (its data may be
  // megabytes); one that others hold could change under us and is copied.
  m_stored = object.use_count() == 1 ? object : std::make_shared<const COS::Object>(*object);
  if (object->dictionary.Contains("Filter")) {
    m_cos = document.GetCOSDocumentPtr();
    m_decoded = false;
  }
}

StreamBase::~StreamBase() {}

bool StreamBase::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Stream;
}

const std::string& StreamBase::GetData() const {
  if (m_stored && !m_stored->dictionary.Contains("Filter"))
    return m_stored->text;
  if (!m_decoded) {
    std::shared_ptr<COS::Document> cos = m_cos.lock();
    if (!cos)
      MUZ_THROW(ERR_FILE_NOT_OPEN);
    // Decode into a copy: a failure leaves the stored bytes as they were.
    COS::Object copy(*m_stored);
    cos->DecodeIndirectObject(copy);
    const COS::ConstObjectPtr bits = copy.dictionary.Get("BitsPerComponent");
    if (bits && bits->type == COS::Object::Type::Number && bits->ToInt() >= 1 && bits->ToInt() <= 16)
      m_decodedBits = static_cast<uint8_t>(bits->ToInt());
    m_data = std::move(copy.text);
    m_decoded = true;
  }
  return m_data;
}

void StreamBase::RebindDecoder(const std::shared_ptr<COS::Document>& cos) noexcept {
  // Decoded data may be dropped again (ForgetDecodedData): the decoder must
  // be the live one either way.
  if (m_stored && m_stored->dictionary.Contains("Filter"))
    m_cos = cos;
}

void StreamBase::ForgetDecodedData() const {
  if (!m_stored || !m_decoded || !m_stored->dictionary.Contains("Filter"))
    return;
  std::string().swap(m_data);
  m_decoded = false;
}

void StreamBase::SetData(std::string data) {
  m_data = std::move(data);
  m_decoded = true;
  m_decodedBits = 0;
  m_stored.reset();
  m_cos.reset();
}

uint64_t StreamBase::GetMemoryFootprint() const {
  return m_data.capacity() + (m_stored ? m_stored->text.capacity() : 0);
}

COS::ObjectPtr StreamBase::SerializeStreamPart() const {
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  if (m_stored) {
    result->MakeStream(m_stored->text);
    for (const char* key : {"Filter", "DecodeParms", "DL"})
      if (COS::ConstObjectPtr value = m_stored->dictionary.Get(key))
        result->dictionary.Set(key, std::make_shared<COS::Object>(*value));
  } else {
    result->MakeStream(m_data);
  }
  return result;
}

COS::ObjectPtr StreamBase::SaveSerialize() const {
  COS::ObjectPtr result = SerializeStreamPart();
  Unmodelled.AppendTo(result->dictionary);
  return result;
}

void StreamBase::KeepUnmodelled(const COS::Object& object, std::initializer_list<const char*> modelled) {
  UnmodelledEntries all;
  all.KeepAllBut(object.dictionary, modelled);
  for (const COS::DicItem& item : all.GetEntries())
    if (!StreamBaseDetail::IsDataKey(item.key))
      Unmodelled.Keep(item.key, item.value);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
