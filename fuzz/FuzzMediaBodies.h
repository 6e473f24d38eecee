#pragma once
// What the document-model fuzz target reads of a movie or a screen: the
// movie's settings and embedded bytes, the screen's rendition action with its
// rendition and media clip. Nothing is played or run, and nothing is written
// to disk. A KOB::Errors ending is a clean refusal.
#include "common/Errors.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaClipSection.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/annotations/Screen.h"

#include <memory>

namespace Brevanteclor {
namespace FuzzMediaBodies {

inline void WalkMedia(const std::shared_ptr<MUZ::DAL::Annotation>& annotation) {
  if (const auto movie = std::dynamic_pointer_cast<MUZ::DAL::Movie>(annotation)) {
    const auto each = [](auto step) {
      try {
        step();
      } catch (const KOB::Errors&) {
      }
    };
    each([&] { (void)movie->GetMovieTitle(); });
    each([&] { (void)movie->GetRate(); });
    each([&] { (void)movie->GetVolume(); });
    each([&] { (void)movie->GetPlayMode(); });
    each([&] { (void)movie->GetMovieStreamContent(); });
    return;
  }
  const auto screen = std::dynamic_pointer_cast<MUZ::DAL::Screen>(annotation);
  if (!screen)
    return;
  const auto action = std::dynamic_pointer_cast<MUZ::DAL::RenditionAction>(screen->GetAction());
  if (!action)
    return;
  (void)action->GetJavaScript();
  (void)action->MakeADPObject();
  const auto media = std::dynamic_pointer_cast<MUZ::DAL::MediaRendition>(action->GetRendition());
  if (!media)
    return;
  (void)media->GetName();
  const auto clip = media->GetMediaClip();
  if (const auto data = std::dynamic_pointer_cast<MUZ::DAL::MediaClipData>(clip)) {
    (void)data->GetSuggestedFileName();
    (void)data->GetFileName();
    (void)data->GetEmbededFileStream();
  }
}

} // namespace FuzzMediaBodies
} // namespace Brevanteclor
