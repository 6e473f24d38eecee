#include "pdf/dal/annotations/MediaClipSection.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

MediaClipSection::MediaClipSection(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core)
    : MediaClip(ADP::Dictionary_MediaClip::Subtype::Section, std::move(dictionary), std::move(core)) {}

MediaClipSection::MediaClipSection(const std::u16string& name, const std::map<KOB::U8String, KOB::U8String>& texts)
    : MediaClip(ADP::Dictionary_MediaClip::Subtype::Section, name) {
  m_texts.reserve(texts.size());
  for (const auto& entry : texts) {
    ADP::Dictionary_MediaClip::AlternateTexts::value_type item;
    item.first = ADP::Memory::SwapablePtr<ADP::String>(new ADP::String(KOB::U8ToStr(entry.first, 0)));
    item.second =
        ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(KOB::U8ToStr(entry.second, 0)));
    m_texts.push_back(std::move(item));
  }
}

KOB::U8String MediaClipSection::GetAlternateTextDesc(const KOB::U8String& language) const {
  for (const auto& item : m_texts) {
    if (item.first.IsEmpty())
      continue;
    if (item.first->bytes != KOB::U8ToStr(language, 0))
      continue;
    return item.second.IsEmpty() ? KOB::U8String() : KOB::StrToU8(item.second->bytes, 0);
  }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
