#include "pdf/dal/annotations/MediaClipSection.h"

#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

MediaClipSection::MediaClipSection(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core)
    : MediaClip(Type::Section, std::move(dictionary), std::move(core)) {}

MediaClipSection::MediaClipSection(const std::u16string& name, const std::map<KOB::U8String, KOB::U8String>& texts)
    : MediaClip(Type::Section, name) {
  m_texts.reserve(texts.size());
  for (const auto& entry : texts) {
    ADP::Dictionary_MediaClip::AlternateTexts::value_type item;
    item.first = ADP::Memory::SwapablePtr<ADP::String>(new ADP::String(MediaTextDetail::U8ToBytes(entry.first)));
    item.second =
        ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(MediaTextDetail::U8ToBytes(entry.second)));
    m_texts.push_back(std::move(item));
  }
}

KOB::U8String MediaClipSection::GetAlternateTextDesc(const KOB::U8String& language) const {
  const std::string wanted = MediaTextDetail::U8ToBytes(language);
  for (const auto& item : m_texts) {
    if (item.first.IsEmpty() || item.first->bytes != wanted)
      continue;
    return item.second.IsEmpty() ? KOB::U8String() : MediaTextDetail::BytesToU8(item.second->bytes);
  }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
