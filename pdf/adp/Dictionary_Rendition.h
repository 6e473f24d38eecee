#pragma once
// A rendition: a media rendition (a media clip with play and screen
// parameters) or a selector rendition (alternative renditions in order of
// preference), with its name and must-honour / best-effort criteria.
//
// The subtype chooses which keys are read and written: /C, /P and /SP belong
// to media renditions, /R to selector renditions. Keys of the other kind are
// kept as read. A rendition whose /S names another kind is refused.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_MediaClip;
class Dictionary_Media_PlayParameters;
class Dictionary_Media_ScreenParameters;
class Dictionary_Rendition_MH_BE;
class TextString;

class Dictionary_Rendition : public TypedDictionary {
public:
  enum class Subtype : int32_t {
    Media = 0,   // /MR
    Selector = 1 // /SR
  };

  Dictionary_Rendition();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /Rendition, whose /S is /MR or /SR, and which has /R when /S is /SR.
  Dictionary_Rendition(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Rendition() override;

  // For typed pointers: a Dictionary whose /Type is absent or /Rendition.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // A value other than Media and Selector writes no /S and none of the keys
  // of either kind.
  Subtype S = Subtype::Media;
  Memory::SwapablePtr<TextString> N;
  Memory::SwapablePtr<Dictionary_Rendition_MH_BE> MH;
  Memory::SwapablePtr<Dictionary_Rendition_MH_BE> BE;
  // Media renditions: the media clip, the play and the screen parameters.
  Memory::SwapablePtr<Dictionary_MediaClip> C;
  Memory::SwapablePtr<Dictionary_Media_PlayParameters> P;
  Memory::SwapablePtr<Dictionary_Media_ScreenParameters> SP;
  // Selector renditions: the alternatives; an element no rendition takes
  // keeps its place.
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Rendition>>> R;
};

typedef Memory::SwapablePtr<Dictionary_Rendition> Dictionary_RenditionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
