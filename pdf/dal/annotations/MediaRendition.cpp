#include "pdf/dal/annotations/MediaRendition.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Media_Permissions.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters_MH_BE.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/String.h"
#include "pdf/dal/annotations/MediaClipData.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

MediaRendition::MediaRendition(ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core)
    : Rendition(Type::Media, std::move(dictionary), std::move(core)) {
  m_clip = m_dictionary->C;
  const auto& sp = m_dictionary->SP;
  if (!sp.IsEmpty() && !sp->BE.IsEmpty() && !sp->BE->W.IsEmpty()) {
    const int64_t w = sp->BE->W->value;
    // Values a later PDF version may add read as the default window.
    m_windowType = w >= 0 && w <= 3 ? static_cast<WindowType>(w) : Floating;
  }
}

MediaRendition::MediaRendition(const std::u16string& name, WindowType windowType, MediaClip::Ptr clip)
    : Rendition(Type::Media, name), m_windowType(windowType) {
  if (!clip)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (windowType < Floating || windowType > NoWindow)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(windowType));
  ADP::Dictionary_MediaClipPtr made;
  made.New();
  made->Subtype = ADP::Dictionary_MediaClip::Subtype::Data;
  if (const auto data = std::dynamic_pointer_cast<MediaClipData>(clip)) {
    const std::string type = data->GetContentType();
    made->data.CT = ADP::Memory::SwapablePtr<ADP::String>(
        new ADP::String(KOB::U8ToStr(KOB::U8String(type.begin(), type.end()), 0)));
    made->data.P.New();
    made->data.P->TempFile = static_cast<ADP::Dictionary_Media_Permissions::TF>(data->GetMediaPermission());
    made->data.D_FileSpecification = data->GetFileSpecification();
  }
  m_clip = made;
}

MediaClip::Ptr MediaRendition::GetMediaClip() const {
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
  return MediaClip::Create(m_clip, m_core);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
