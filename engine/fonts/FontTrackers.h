#pragma once
// The font registry of one conversion: one tracker per combination of family,
// size, colour and style, numbered from 2 in the order they are met (0 and 1
// mean no font). Trackers are only ever appended.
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

private:
  template <class Match, class Make> FontID FindOrAppend(Match match, Make make);
  FontID Variant(FontID id, bool strikeOut);

  std::mutex m_mutex;
  std::shared_ptr<FreeType::Library> m_library;
  std::shared_ptr<std::mutex> m_libraryLock;
  double m_lastSize = 12;
  std::vector<std::shared_ptr<FontTracker>> m_trackers;
  // The last GetFontID answer with what it was matched on: glyph after glyph
  // of a run ask for the same tracker. Trackers are appended and never
  // changed, so the first tracker that matched is still the first.
  struct LastFontAsk {
    FontID id = 0;
    double size = 0;
    int32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::wstring family;
  };
  LastFontAsk m_lastAsk;
};

} // namespace WRT
} // namespace Brevanteclor
