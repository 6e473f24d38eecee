#pragma once
// A media clip section (/S /MCS): a part of another clip. Of a section read
// from a document nothing but its kind is used; a new section carries
// alternate texts by language.
#include "pdf/dal/annotations/MediaClip.h"

#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class MediaClipSection : public MediaClip {
public:
  typedef std::shared_ptr<MediaClipSection> Ptr;

  // Its alternate texts stay empty.
  MediaClipSection(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core);
  // A new section with texts by language (UTF-8), in byte order of the
  // languages.
  MediaClipSection(const std::u16string& name, const std::map<KOB::U8String, KOB::U8String>& texts);

  // The text of the first pair whose language is exactly language (no case
  // folding). "MUZ::ERR_OBJECT_NOT_FOUND" when none is.
  KOB::U8String GetAlternateTextDesc(const KOB::U8String& language) const;

private:
  ADP::Dictionary_MediaClip::AlternateTexts m_texts;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
