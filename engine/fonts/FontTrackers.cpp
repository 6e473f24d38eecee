/*
 * Hands out numeric ids for fonts by searching a list of trackers front to back and appending a
 * new one when none matches. Each public lookup takes the list's lock once and leaves the search
 * to a helper that does not lock, so a font met before gets its old id back. Variants start from a
 * tracker already in the list and copy everything but the style. The trackers made here share one
 * FreeType library.
 */
#include "engine/fonts/FontTrackers.h"

#include "engine/Raise.h"
#include "engine/fonts/FreeTypeLibrary.h"
#include "engine/input/Font.h"

namespace Brevanteclor {
namespace WRT {

FontTrackers::FontTrackers() : library(std::make_shared<FreeType::Library>()) { trackers.reserve(10); }

FontTrackers::~FontTrackers() {}

// Takes no lock itself: the caller must already hold mutex, which is not recursive. make runs only
// when nothing matched, and if it throws the list is unchanged. The first tracker gets id 2, the
// third id 4.
template <class Match, class Make> FontID FontTrackers::FindOrAppend(Match match, Make make) {
  for (size_t i = 0; i < trackers.size(); ++i)
    if (match(*trackers[i]))
      return static_cast<FontID>(i + 2);
  trackers.push_back(make());
  return static_cast<FontID>(trackers.size() + 1);
}

std::shared_ptr<FontTracker> FontTrackers::Get(FontID id) {
  std::lock_guard<std::mutex> guard(mutex);
  // Testing id < 2 first keeps the unsigned id - 2 from wrapping round. With three trackers, ids 2
  // to 4 pass and 5 gives null.
  if (id < 2 || id - 2 >= trackers.size())
    return nullptr;
  return trackers[id - 2];
}

std::shared_ptr<FontTracker> FontTrackers::GetByName(const std::wstring& name) {
  std::lock_guard<std::mutex> guard(mutex);
  for (const auto& t : trackers)
    if (t->GetName() == name)
      return t;
  return nullptr;
}

// An empty list gives 1, one below the first id, so a loop from 2 up to this value runs zero
// times.
FontID FontTrackers::GetMaxFontID() {
  std::lock_guard<std::mutex> guard(mutex);
  return static_cast<FontID>(trackers.size() + 1);
}

FontID FontTrackers::GetFontID(const std::shared_ptr<Font>& font, int32_t color, bool useUnicodeFont, double size) {
  // Nothing of a missing font can be read; the list is left as it was.
  if (!font)
    WRT_THROW(wrongParam);
  std::lock_guard<std::mutex> guard(mutex);
  if (font->isOutlineFont) {
    // A size below 1 takes the last one used: 10.5 followed by 0 gives 10.5 twice. After a font
    // without outlines, such a size gives 8.
    if (size < 1)
      size = lastSize;
    else
      lastSize = size;
  } else {
    size = 8;
    lastSize = 8;
  }
  const Font::Substitute& substitute = font->GetSubstitute();
  const std::wstring& family = substitute.matchText1[useUnicodeFont ? 1 : 0];
  return FindOrAppend(
      [&](const FontTracker& t) {
        // Face name and file path take no part in the match, so a tracker keeps those of the first
        // font that made it.
        return t.GetSize() == size && t.GetColor() == color && t.IsBold() == substitute.bold &&
               t.IsItalic() == font->italic && !t.IsStrikeOut() && t.IsUnderline() == font->underline &&
               t.GetName() == family;
      },
      [&]() {
        return std::make_shared<FontTracker>(library, family, substitute.matchText2[0], substitute.matchText3[0], color,
                                             size, substitute.bold, font->italic, false, font->underline);
      });
}

FontID FontTrackers::GetMSWordTableFontID(int32_t color) {
  std::lock_guard<std::mutex> guard(mutex);
  // A variant shares both colour and name, but it is appended after its source, so the
  // front-to-back search meets the source first.
  return FindOrAppend(
      [&](const FontTracker& t) { return t.GetColor() == color && t.GetName() == L"MSWordTableFont"; },
      [&]() {
        return std::make_shared<FontTracker>(library, L"MSWordTableFont", L"MSWordTableFont", L"", color, 8, false,
                                             false, false, false);
      });
}

FontID FontTrackers::Variant(FontID id, Variation variation) {
  std::lock_guard<std::mutex> guard(mutex);
  if (trackers.empty())
    return id;
  if (id < 2 || id - 2 >= trackers.size())
    WRT_THROW(wrongParam, id);
  const std::shared_ptr<FontTracker> source = trackers[id - 2];
  // A bold variant keeps the source's decoration; a decoration variant
  // keeps its weight and takes exactly one of the two lines.
  const bool bold = variation == boldVariant || source->IsBold();
  const bool strikeOut = variation == boldVariant ? source->IsStrikeOut() : variation == strikeOutVariant;
  const bool underline = variation == boldVariant ? source->IsUnderline() : variation == underlineVariant;
  // A source that already has the wanted style matches here, so asking again adds nothing.
  return FindOrAppend(
      [&](const FontTracker& t) {
        return t.GetSize() == source->GetSize() && t.GetColor() == source->GetColor() &&
               t.GetName() == source->GetName() && t.IsBold() == bold && t.IsItalic() == source->IsItalic() &&
               t.IsStrikeOut() == strikeOut && t.IsUnderline() == underline;
      },
      [&]() {
        return std::make_shared<FontTracker>(library, source->GetName(), source->GetFaceName(), source->GetFilePath(),
                                             source->GetColor(), source->GetSize(), bold, source->IsItalic(),
                                             strikeOut, underline);
      });
}

FontID FontTrackers::GetStrikeOutFontID(FontID id) { return Variant(id, strikeOutVariant); }

FontID FontTrackers::GetUnderlineFontID(FontID id) { return Variant(id, underlineVariant); }

FontID FontTrackers::GetBoldFontID(FontID id) { return Variant(id, boldVariant); }

} // namespace WRT
} // namespace Brevanteclor
