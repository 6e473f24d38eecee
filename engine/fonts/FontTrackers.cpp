#include "engine/fonts/FontTrackers.h"

#include "engine/Raise.h"
#include "engine/fonts/FreeTypeLibrary.h"
#include "engine/input/Font.h"

namespace Brevanteclor {
namespace WRT {

namespace {

// Call states of every registry come from one count, so no two registries
// (nor one registry made where an earlier one stood) ever show the same.
uint64_t NewCallState() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

FontTrackers::FontTrackers()
    : library(std::make_shared<FreeType::Library>()), m_libraryLock(std::make_shared<std::mutex>()),
      m_callState(NewCallState()) {
  trackers.reserve(10);
}

FontTrackers::FontTrackers(std::shared_ptr<FreeType::Library> library, std::shared_ptr<std::mutex> libraryLock)
    : library(std::move(library)), m_libraryLock(std::move(libraryLock)), m_callState(NewCallState()) {
  trackers.reserve(10);
}

FontTrackers::CallKey FontTrackers::CallKey::Of(const Font& font, int32_t color, bool useUnicodeFont, double size) {
  CallKey key;
  key.color = color;
  key.useUnicodeFont = useUnicodeFont;
  key.size = size;
  key.hasSize = font.isOutlineFont;
  key.italic = font.italic;
  key.underline = font.underline;
  key.substituteSets = font.GetSubstituteSets();
  return key;
}

void FontTrackers::ForgetCall() {
  m_repeated.font.reset();
  m_callState.store(NewCallState(), std::memory_order_release);
}

FontTrackers::~FontTrackers() {}

std::shared_ptr<FontTrackers> FontTrackers::MakePageRegistry(FontTrackers& shared, std::function<double()> sizeBefore) {
  std::shared_ptr<FontTrackers> page(new FontTrackers(shared.library, shared.m_libraryLock));
  page->m_isPage = true;
  page->m_lastSizeKnown = false;
  page->m_sizeBefore = std::move(sizeBefore);
  return page;
}

std::unique_lock<std::mutex> FontTrackers::Lock() {
  return m_isPage ? std::unique_lock<std::mutex>(mutex, std::defer_lock) : std::unique_lock<std::mutex>(mutex);
}

double FontTrackers::GetLastSize() {
  const std::unique_lock<std::mutex> guard = Lock();
  return lastSize;
}

void FontTrackers::Record(AskKind kind, const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont,
                          double size, FontID source, FontID answer) {
  ForgetCall();
  // The same ask again changes nothing: it finds what the first one found
  // or appended, and leaves the last size as that one left it.
  if (!m_asks.empty()) {
    const Ask& last = m_asks.back();
    if (last.kind == kind && last.font == font && last.color == color && last.useUnicodeFont == useUnicodeFont &&
        last.size == size && last.source == source && last.answer == answer)
      return;
  }
  Ask ask;
  ask.kind = kind;
  ask.font = font;
  ask.color = color;
  ask.useUnicodeFont = useUnicodeFont;
  ask.size = size;
  ask.source = source;
  ask.answer = answer;
  m_asks.push_back(std::move(ask));
}

std::vector<FontID> FontTrackers::PutAsksTo(FontTrackers& shared) {
  std::vector<Ask> asks;
  size_t count = 0;
  {
    const std::unique_lock<std::mutex> guard = Lock();
    asks.swap(m_asks);
    ForgetCall();
    count = trackers.size();
  }
  std::vector<FontID> ids(count + 2, 0);
  ids[1] = 1;
  for (const Ask& ask : asks) {
    FontID id = 0;
    switch (ask.kind) {
    case fontAsk: id = shared.GetFontID(ask.font, ask.color, ask.useUnicodeFont, ask.size); break;
    case strikeOutAsk:
    case underlineAsk:
    case boldAsk: id = shared.Variant(ids[ask.source], ask.kind); break;
    case wordTableAsk: id = shared.GetMSWordTableFontID(ask.color); break;
    }
    if (ask.answer < ids.size())
      ids[ask.answer] = id;
  }
  return ids;
}

template <class Match, class Make> FontID FontTrackers::FindOrAppend(Match match, Make make) {
  for (size_t i = 0; i < trackers.size(); ++i)
    if (match(*trackers[i]))
      return static_cast<FontID>(i + 2);
  trackers.push_back(make());
  return static_cast<FontID>(trackers.size() + 1);
}

std::shared_ptr<FontTracker> FontTrackers::Get(FontID id) {
  const std::unique_lock<std::mutex> guard = Lock();
  if (id < 2 || id - 2 >= trackers.size())
    return nullptr;
  return trackers[id - 2];
}

std::shared_ptr<FontTracker> FontTrackers::GetByName(const std::wstring& name) {
  const std::unique_lock<std::mutex> guard = Lock();
  for (const auto& t : trackers)
    if (t->GetName() == name)
      return t;
  return nullptr;
}

FontID FontTrackers::GetMaxFontID() {
  const std::unique_lock<std::mutex> guard = Lock();
  return static_cast<FontID>(trackers.size() + 1);
}

FontID FontTrackers::GetFontID(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size) {
  return GetFontID(font, color, useUnicodeFont, size, nullptr);
}

FontID FontTrackers::GetFontID(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size,
                               uint64_t* callState) {
  if (!font)
    WRT_THROW(wrongParam);
  const std::unique_lock<std::mutex> guard = Lock();
  // The state as this call leaves it, under the lock.
  struct StateOnReturn {
    const std::atomic<uint64_t>& state;
    uint64_t* out;
    ~StateOnReturn() {
      if (out)
        *out = state.load(std::memory_order_relaxed);
    }
  } onReturn{m_callState, callState};
  if (m_repeated.font == font && m_repeated.key == CallKey::Of(*font, color, useUnicodeFont, size))
    return m_repeated.id;
  const double askedSize = size;
  if (font->isOutlineFont) {
    if (size < 1) {
      if (!m_lastSizeKnown) {
        lastSize = m_sizeBefore ? m_sizeBefore() : lastSize;
        m_lastSizeKnown = true;
      }
      size = lastSize;
    } else {
      lastSize = size;
      m_lastSizeKnown = true;
    }
  } else {
    size = 8;
    lastSize = 8;
    m_lastSizeKnown = true;
  }
  const Font::Substitute& substitute = font->GetSubstitute();
  const std::wstring& family = substitute.matchText1[useUnicodeFont ? 1 : 0];
  LastFontAsk& last = m_lastAsk;
  if (last.id != 0 && last.size == size && last.color == color && last.bold == substitute.bold &&
      last.italic == font->italic && last.underline == font->underline && last.family == family) {
    if (m_isPage)
      Record(fontAsk, font, color, useUnicodeFont, askedSize, 0, last.id);
    RememberCall(font, color, useUnicodeFont, askedSize, last.id);
    return last.id;
  }
  const FontID id = FindOrAppend(
      [&](const FontTracker& t) {
        return t.GetSize() == size && t.GetColor() == color && t.IsBold() == substitute.bold &&
               t.IsItalic() == font->italic && !t.IsStrikeOut() && t.IsUnderline() == font->underline &&
               t.GetName() == family;
      },
      [&]() {
        return std::make_shared<FontTracker>(library, m_libraryLock, family, substitute.matchText2[0], substitute.matchText3[0],
                                             color, size, substitute.bold, font->italic, false, font->underline);
      });
  last.id = id;
  last.size = size;
  last.color = color;
  last.bold = substitute.bold;
  last.italic = font->italic;
  last.underline = font->underline;
  last.family = family;
  if (m_isPage)
    Record(fontAsk, font, color, useUnicodeFont, askedSize, 0, id);
  RememberCall(font, color, useUnicodeFont, askedSize, id);
  return id;
}

void FontTrackers::RememberCall(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size,
                                FontID id) {
  m_repeated.font = font;
  m_repeated.key = CallKey::Of(*font, color, useUnicodeFont, size);
  m_repeated.id = id;
  m_callState.store(NewCallState(), std::memory_order_release);
}

FontID FontTrackers::GetMSWordTableFontID(int32_t color) {
  const std::unique_lock<std::mutex> guard = Lock();
  ForgetCall();
  const FontID id = FindOrAppend(
      [&](const FontTracker& t) { return t.GetColor() == color && t.GetName() == L"MSWordTableFont"; },
      [&]() {
        return std::make_shared<FontTracker>(library, m_libraryLock, L"MSWordTableFont", L"MSWordTableFont", L"",
                                             color, 8, false, false, false, false);
      });
  if (m_isPage)
    Record(wordTableAsk, nullptr, color, false, 0, 0, id);
  return id;
}

FontID FontTrackers::Variant(FontID id, AskKind kind) {
  const std::unique_lock<std::mutex> guard = Lock();
  ForgetCall();
  if (trackers.empty())
    return id;
  if (id < 2 || id - 2 >= trackers.size())
    WRT_THROW(wrongParam, id);
  const std::shared_ptr<FontTracker> source = trackers[id - 2];
  // A bold variant keeps the source's decoration; a decoration variant
  // keeps its weight and takes exactly one of the two lines.
  const bool bold = kind == boldAsk || source->IsBold();
  const bool strikeOut = kind == boldAsk ? source->IsStrikeOut() : kind == strikeOutAsk;
  const bool underline = kind == boldAsk ? source->IsUnderline() : kind == underlineAsk;
  const FontID answer = FindOrAppend(
      [&](const FontTracker& t) {
        return t.GetSize() == source->GetSize() && t.GetColor() == source->GetColor() &&
               t.GetName() == source->GetName() && t.IsBold() == bold && t.IsItalic() == source->IsItalic() &&
               t.IsStrikeOut() == strikeOut && t.IsUnderline() == underline;
      },
      [&]() {
        return std::make_shared<FontTracker>(library, m_libraryLock, source->GetName(), source->GetFaceName(),
                                             source->GetFilePath(), source->GetColor(), source->GetSize(), bold,
                                             source->IsItalic(), strikeOut, underline);
      });
  if (m_isPage)
    Record(kind, nullptr, 0, false, 0, id, answer);
  return answer;
}

FontID FontTrackers::GetStrikeOutFontID(FontID id) { return Variant(id, strikeOutAsk); }

FontID FontTrackers::GetUnderlineFontID(FontID id) { return Variant(id, underlineAsk); }

FontID FontTrackers::GetBoldFontID(FontID id) { return Variant(id, boldAsk); }

} // namespace WRT
} // namespace Brevanteclor
