#pragma once
// The font registry of one conversion: one tracker per combination of family,
// size, colour and style, numbered from 2 in the order they are met (0 and 1
// mean no font). Trackers are only ever appended.
//
// A page registry stands in for the conversion's while one page is tokenised
// beside others: it answers every ask as the conversion's would (one tracker,
// hence one id, per combination), in ids of its own, and keeps the asks that
// may append. Put to the conversion's registry in the pages' order, they give
// the ids one drawing thread would have given, and the page's ids are turned
// into those. A page registry is used only by the thread that tokenises its
// page, so it takes no lock: the conversion's takes its lock for every ask,
// and a page asks once per glyph.
#include "engine/fonts/FontTracker.h"

#include <atomic>
#include <cstdint>
#include <functional>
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
  // The same, with the state of the last call as *callState. A state is a
  // number no other state of any registry has: while GetCallState() reads
  // the one a call gave, nothing has been asked since, so the same call again
  // (on the font as it was) would give the same id and change nothing, and
  // the caller may keep the answer instead.
  FontID GetFontID(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size,
                   uint64_t* callState);
  uint64_t GetCallState() const { return m_callState.load(std::memory_order_acquire); }
  // A GetFontID call as made, with what its answer reads of the font: two
  // equal calls on one font get the same answer.
  struct CallKey {
    int32_t color = 0;
    bool useUnicodeFont = false;
    double size = 0;
    bool hasSize = false, italic = false, underline = false;
    unsigned substituteSets = 0;
    static CallKey Of(const Font& font, int32_t color, bool useUnicodeFont, double size);
    bool operator==(const CallKey& o) const {
      return color == o.color && useUnicodeFont == o.useUnicodeFont && size == o.size && hasSize == o.hasSize &&
             italic == o.italic && underline == o.underline && substituteSets == o.substituteSets;
    }
  };
  FontID GetMSWordTableFontID(int32_t color);
  // An empty list gives id back; an id the list never handed out is "WRT::wrongParam".
  FontID GetStrikeOutFontID(FontID id);
  FontID GetUnderlineFontID(FontID id);
  // The same font, size and colour in the bold style (the other styles as
  // id has them), added when missing.
  FontID GetBoldFontID(FontID id);
  // The size an ask without one of its own takes.
  double GetLastSize();

  // A page registry beside shared (whose face library its trackers use).
  // sizeBefore gives the shared registry's last size as it stands once the
  // pages before this one have put their asks; it is asked for only when an
  // ask needs it before the page has given a size of its own.
  static std::shared_ptr<FontTrackers> MakePageRegistry(FontTrackers& shared, std::function<double()> sizeBefore);
  // A page registry's asks put to shared in their order: the shared id of
  // each of the page's ids (by index; 0 and 1 stay).
  std::vector<FontID> PutAsksTo(FontTrackers& shared);

private:
  enum AskKind : uint8_t { fontAsk, strikeOutAsk, underlineAsk, wordTableAsk, boldAsk };
  struct Ask {
    AskKind kind = fontAsk;
    std::shared_ptr<Font> font;
    int32_t color = 0;
    bool useUnicodeFont = false;
    double size = 0;
    // The variant's source and the answer, in the page's ids.
    FontID source = 0;
    FontID answer = 0;
  };

  FontTrackers(std::shared_ptr<FreeType::Library> library, std::shared_ptr<std::mutex> libraryLock);
  // The registry's lock, held by the conversion's registry, not by a page's.
  std::unique_lock<std::mutex> Lock();
  // Keeps a page registry's ask (with its answer).
  void Record(AskKind kind, const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size,
              FontID source, FontID answer);

  // Keeps the GetFontID call just answered (under the lock).
  void RememberCall(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size, FontID id);
  template <class Match, class Make> FontID FindOrAppend(Match match, Make make);
  // kind: strikeOutAsk, underlineAsk or boldAsk.
  FontID Variant(FontID id, AskKind kind);

  std::mutex mutex;
  std::shared_ptr<FreeType::Library> library;
  std::shared_ptr<std::mutex> m_libraryLock;
  double lastSize = 12;
  std::vector<std::shared_ptr<FontTracker>> trackers;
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
  // The last GetFontID call as it was made, with what the answer read of the
  // font, and its answer: the glyphs of a run make the same call one after
  // another, and while nothing else has been asked in between and the font
  // is as it was, the same call again changes nothing and gives the same id.
  // Cleared by every other ask.
  struct RepeatedCall {
    std::shared_ptr<Font> font;
    CallKey key;
    FontID id = 0;
  };
  RepeatedCall m_repeated;
  // Moves to a new number at every change of m_repeated (under the lock).
  std::atomic<uint64_t> m_callState;
  void ForgetCall();
  // A page registry's: its asks, and where its last size comes from until it
  // has one.
  bool m_isPage = false;
  bool m_lastSizeKnown = true;
  std::function<double()> m_sizeBefore;
  std::vector<Ask> m_asks;
};

} // namespace WRT
} // namespace Brevanteclor
