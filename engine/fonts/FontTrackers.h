#pragma once
// The font registry of one conversion: one tracker per combination of family,
// size, colour and style, numbered from 2 in the order they are met (0 and 1
// mean no font). Trackers are only ever appended, so an id and the tracker it
// names stay valid for the life of the list; every operation holds the list's
// lock for its whole run, as ids may be handed out on the page-drawing thread
// while a writer reads trackers on the conversion thread.
#include "engine/fonts/FontTracker.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Font;
typedef uint32_t FontID;

class FontTrackers {
public:
  FontTrackers();
  ~FontTrackers();
  FontTrackers(const FontTrackers&) = delete;
  FontTrackers& operator=(const FontTrackers&) = delete;

  std::shared_ptr<FontTracker> Get(FontID id);
  std::shared_ptr<FontTracker> GetByName(const std::wstring& name);
  FontID GetMaxFontID();
  FontID GetFontID(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size);
  FontID GetMSWordTableFontID(int32_t color);
  // An empty list gives id back; an id the list never handed out is "WRT::wrongParam".
  FontID GetStrikeOutFontID(FontID id);
  FontID GetUnderlineFontID(FontID id);
  // The same font, size and colour in the bold style (the other styles as
  // id has them), added when missing: the tokenizer makes a character
  // overprinted with an underscore heavier with it.
  FontID GetBoldFontID(FontID id);

private:
  enum Variation : uint8_t { strikeOutVariant, underlineVariant, boldVariant };

  // The position + 2 of the first tracker that matches, else the id of the
  // one made and appended (under the lock).
  template <class Match, class Make> FontID FindOrAppend(Match match, Make make);
  FontID Variant(FontID id, Variation variation);

  std::mutex mutex;
  std::shared_ptr<FreeType::Library> library;
  double lastSize = 12;
  std::vector<std::shared_ptr<FontTracker>> trackers;
};

} // namespace WRT
} // namespace Brevanteclor
