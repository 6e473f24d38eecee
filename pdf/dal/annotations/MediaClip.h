#pragma once
// What a media rendition plays: a media clip, read from a clip dictionary of
// the document (Create) or made free-standing for a new rendition, which
// copies it into a clip dictionary of its own. Clips never change after they
// are made; the media is kept, never played.
//
// Texts of clips are UTF-8 or UTF-16 here and bytes of the system's 8-bit
// encoding in the document; a text that cannot cross is "KOB::wrongFormat"
// (no replacement).
#include "common/StringTypes.h"
#include "pdf/adp/Dictionary_MediaClip.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class MediaClip {
public:
  typedef std::shared_ptr<MediaClip> Ptr;

  // A MediaClipData for /S /MCD, a MediaClipSection for /S /MCS.
  // An empty dictionary fails where it is read ("MUZ::ERR_MM_GENERAL_FAILURE");
  // failures of the kinds' constructors pass through.
  static Ptr Create(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core);

  virtual ~MediaClip();
  MediaClip(const MediaClip&) = delete;
  MediaClip& operator=(const MediaClip&) = delete;

  enum ADP::Dictionary_MediaClip::Subtype GetMediaClipType() const { return m_type; }
  // The name a new clip was made with; empty for a clip read from a document.
  std::u16string GetName() const { return m_name; }

protected:
  // Over a dictionary: "MUZ::ERR_WRONG_PARAM" for an empty dictionary, then
  // for an empty core.
  MediaClip(enum ADP::Dictionary_MediaClip::Subtype type, ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core);
  // A new clip: no dictionary, no core.
  MediaClip(enum ADP::Dictionary_MediaClip::Subtype type, const std::u16string& name);

  Core::Ptr m_core;
  ADP::Dictionary_MediaClipPtr m_dictionary;
  std::u16string m_name;
  enum ADP::Dictionary_MediaClip::Subtype m_type;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
