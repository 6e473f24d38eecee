#include "engine/fonts/FontTrackers.h"

#include "engine/Raise.h"
#include "engine/fonts/FreeTypeLibrary.h"
#include "engine/input/Font.h"

namespace Brevanteclor {
namespace WRT {

FontTrackers::FontTrackers()
    : m_library(std::make_shared<FreeType::Library>()), m_libraryLock(std::make_shared<std::mutex>()) {
  m_trackers.reserve(10);
}

FontTrackers::~FontTrackers() {}

template <class Match, class Make> FontID FontTrackers::FindOrAppend(Match match, Make make) {
  for (size_t i = 0; i < m_trackers.size(); ++i)
    if (match(*m_trackers[i]))
      return static_cast<FontID>(i + 2);
  m_trackers.push_back(make());
  return static_cast<FontID>(m_trackers.size() + 1);
}

std::shared_ptr<FontTracker> FontTrackers::Get(FontID id) {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (id < 2 || id - 2 >= m_trackers.size())
    return nullptr;
  return m_trackers[id - 2];
}

std::shared_ptr<FontTracker> FontTrackers::GetByName(const std::wstring& name) {
  std::lock_guard<std::mutex> guard(m_mutex);
  for (const auto& t : m_trackers)
    if (t->GetName() == name)
      return t;
  return nullptr;
}

FontID FontTrackers::GetMaxFontID() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return static_cast<FontID>(m_trackers.size() + 1);
}

FontID FontTrackers::GetFontID(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size) {
  if (!font)
    WRT_THROW(wrongParam);
  std::lock_guard<std::mutex> guard(m_mutex);
  if (font->hasSize) {
    if (size < 1)
      size = m_lastSize;
    else
      m_lastSize = size;
  } else {
    size = 8;
    m_lastSize = 8;
  }
  const Font::Substitute& substitute = font->GetSubstitute();
  const std::wstring& family = useUnicodeFont ? substitute.unicodeFamily : substitute.family;
  LastFontAsk& last = m_lastAsk;
  if (last.id != 0 && last.size == size && last.color == color && last.bold == substitute.bold &&
      last.italic == font->italic && last.underline == font->underline && last.family == family)
    return last.id;
  const FontID id = FindOrAppend(
      [&](const FontTracker& t) {
        return t.GetSize() == size && t.GetColor() == color && t.IsBold() == substitute.bold &&
               t.IsItalic() == font->italic && !t.IsStrikeOut() && t.IsUnderline() == font->underline &&
               t.GetName() == family;
      },
      [&]() {
        return std::make_shared<FontTracker>(m_library, m_libraryLock, family, substitute.faceName, substitute.filePath,
                                             color, size, substitute.bold, font->italic, false, font->underline);
      });
  last.id = id;
  last.size = size;
  last.color = color;
  last.bold = substitute.bold;
  last.italic = font->italic;
  last.underline = font->underline;
  last.family = family;
  return id;
}

FontID FontTrackers::GetMSWordTableFontID(int32_t color) {
  std::lock_guard<std::mutex> guard(m_mutex);
  return FindOrAppend(
      [&](const FontTracker& t) { return t.GetColor() == color && t.GetName() == L"MSWordTableFont"; },
      [&]() {
        return std::make_shared<FontTracker>(m_library, m_libraryLock, L"MSWordTableFont", L"MSWordTableFont", L"",
                                             color, 8, false, false, false, false);
      });
}

FontID FontTrackers::Variant(FontID id, bool strikeOut) {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_trackers.empty())
    return id;
  if (id < 2 || id - 2 >= m_trackers.size())
    WRT_THROW(wrongParam, id);
  const std::shared_ptr<FontTracker> source = m_trackers[id - 2];
  return FindOrAppend(
      [&](const FontTracker& t) {
        return t.GetSize() == source->GetSize() && t.GetColor() == source->GetColor() &&
               t.GetName() == source->GetName() && t.IsBold() == source->IsBold() &&
               t.IsItalic() == source->IsItalic() && t.IsStrikeOut() == strikeOut && t.IsUnderline() == !strikeOut;
      },
      [&]() {
        return std::make_shared<FontTracker>(m_library, m_libraryLock, source->GetName(), source->GetFaceName(),
                                             source->GetFilePath(), source->GetColor(), source->GetSize(),
                                             source->IsBold(), source->IsItalic(), strikeOut, !strikeOut);
      });
}

FontID FontTrackers::GetStrikeOutFontID(FontID id) { return Variant(id, true); }

FontID FontTrackers::GetUnderlineFontID(FontID id) { return Variant(id, false); }

} // namespace WRT
} // namespace Brevanteclor
