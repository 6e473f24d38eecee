#include "pdf/dal/annotations/MediaClip.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/String.h"
#include "pdf/cos/TextString.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaClipSection.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace MediaTextDetail {

std::u16string BytesToU16(const std::string& bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (unsigned char byte : bytes) {
    char16_t unit = 0;
    if (!COS::PDFDocDecodeByte(byte, unit))
      KOB_THROW(KOB::wrongFormat);
    text += unit;
  }
  return text;
}

KOB::U8String BytesToU8(const std::string& bytes) {
  KOB::U8String text;
  KOB::U16ToU8(BytesToU16(bytes), text);
  return text;
}

std::string U8ToBytes(const KOB::U8String& text) {
  std::u16string units;
  KOB::U8ToU16(text, units);
  std::string bytes;
  bytes.reserve(units.size());
  for (char16_t unit : units) {
    unsigned char byte = 0;
    if (!COS::PDFDocEncodeChar(unit, byte))
      KOB_THROW(KOB::wrongFormat);
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

} // namespace MediaTextDetail

MediaClip::Ptr MediaClip::Create(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core) {
  if (dictionary.IsEmpty())
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  switch (dictionary->Subtype) {
  case Type::Data: return std::make_shared<MediaClipData>(dictionary, core);
  case Type::Section: return std::make_shared<MediaClipSection>(dictionary, core);
  }
  MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(dictionary->Subtype));
}

MediaClip::MediaClip(Type type, ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core)
    : m_core(std::move(core)), m_dictionary(std::move(dictionary)), m_type(type) {
  if (m_dictionary.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

MediaClip::MediaClip(Type type, const std::u16string& name) : m_name(name), m_type(type) {}

MediaClip::~MediaClip() = default;

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
