#include "pdf/dal/annotations/MediaClip.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaClipSection.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

MediaClip::Ptr MediaClip::Create(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core) {
  switch (dictionary->Subtype) {
  case ADP::Dictionary_MediaClip::Subtype::Data: return std::make_shared<MediaClipData>(dictionary, core);
  case ADP::Dictionary_MediaClip::Subtype::Section: return std::make_shared<MediaClipSection>(dictionary, core);
  }
  MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(dictionary->Subtype));
}

MediaClip::MediaClip(enum ADP::Dictionary_MediaClip::Subtype type, ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core)
    : m_core(std::move(core)), m_dictionary(std::move(dictionary)), m_type(type) {
  if (m_dictionary.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

MediaClip::MediaClip(enum ADP::Dictionary_MediaClip::Subtype type, const std::u16string& name) : m_name(name), m_type(type) {}

MediaClip::~MediaClip() = default;

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
