// Document's font operations: standard fonts, the listing of a document's
// fonts and the system fonts.
#include "pdf/dal/Document.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array_KembrSysFonts.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/DocumentFontList.h"
#include "pdf/dal/helpers/Fonts.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentFontsDetail {

// Forms nested deeper than this are damaged or hostile; their fonts are
// not listed rather than the stack run out.
const int MaxFormDepth = 256;

// Compares with the pointers' own ==, by linear search. The lists built here serve both as the
// ordered result and as the record of what was already met.
template <class Ptr> bool Contains(const std::vector<Ptr>& list, const Ptr& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Appends the fonts of one level before going down into its forms, so a page's own fonts come
// ahead of those its forms add. The caller's lists are extended and not cleared, which is what
// carries the duplicate check from one page to the next.
void Collect(const ADP::Dictionary_ResourcePtr& resources, std::vector<ADP::Dictionary_FontPtr>& fonts,
             std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>>& forms, int depth) {
  if (!resources)
    return;
  // Lives until the function returns, because both loops, and the recursion inside the second,
  // hold references into this dictionary's maps.
  ADP::Memory::AutoLockPtr pin(resources);
  for (const auto& entry : resources->Font.items) {
    const ADP::Dictionary_FontPtr& font = entry.second;
    // Direct fonts are passed over. A font shared by three pages is listed once, at the place
    // where it was first met.
    if (font && font.IsIndirect() && !Contains(fonts, font))
      fonts.push_back(font);
  }
  // Tested after the font loop: resources at depth 256 still give their fonts, and only the forms
  // below them are left out.
  if (depth >= MaxFormDepth)
    return;
  for (const auto& entry : resources->XObject.items3) {
    const auto& form = entry.second;
    if (!form || Contains(forms, form))
      continue;
    ADP::Memory::AutoLockPtr formPin(form);
    // Recorded before the descent. If form A draws B and B draws A, A is already in forms when B's
    // resources are read, so the walk turns back there and does not circle until the depth limit.
    forms.push_back(form);
    Collect(form->Resources, fonts, forms, depth + 1);
  }
}

// Searches the system fonts the catalog already records. An empty result covers a missing catalog,
// a missing list and no match alike, and the callers then turn to the installed fonts. match is
// called only for items that have a font.
template <class Match> Font::Ptr FindRegistered(const Core::Ptr& core, Match match) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = core->GetCatalog();
  if (!catalog || !catalog->KembrSysFonts)
    return Font::Ptr();
  ADP::Dictionary_FontPtr found;
  // The last matching entry wins.
  for (const auto& item : catalog->KembrSysFonts->fonts)
    if (item.font && match(item))
      found = item.font;
  // Wraps the dictionary in a new Font on each call, so two lookups of one font give different
  // handles to the same dictionary.
  return found ? std::make_shared<Font>(core, found) : Font::Ptr();
}

} // namespace DocumentFontsDetail

void CollectFonts(const ADP::Dictionary_ResourcePtr& resources, std::vector<ADP::Dictionary_FontPtr>& fonts,
                  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>>& forms) {
  DocumentFontsDetail::Collect(resources, fonts, forms, 0);
}

Font::Ptr Document::AddStandardFont(StandardFont font) {
  return std::make_shared<Font>(m_core, m_core->AddStdFontResADP(font));
}

// Lists page fonts first, then those of KembrStdFonts, then those of KembrSysFonts; a font found
// in several of them keeps its first place. out is cleared at the start, so it is empty if a
// missing page raises the error.
void Document::GetDocumentFonts(std::vector<Font::Ptr>& out) const {
  out.clear();
  std::vector<ADP::Dictionary_FontPtr> fonts;
  {
    // One list for all pages: a form drawn on pages 1 and 5 is walked for page 1 only, its fonts
    // being in the list by then.
    std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>> forms;
    for (const auto& page : m_core->GetPages()) {
      if (!page)
        MUZ_THROW(ERR_INCONSISTENCY);
      ADP::Memory::SwapablePtr<ADP::Dictionary_Page> held = page;
      CollectFonts(held->Resources, fonts, forms);
    }
  }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
  if (catalog && catalog->KembrStdFonts) {
    ADP::Dictionary_KembrStdFontsPtr standard = catalog->KembrStdFonts;
    for (size_t i = 0; i < ADP::Dictionary_KembrStdFonts::FontCount; ++i) {
      const ADP::Dictionary_FontPtr font = standard->GetFont(i);
      // Unlike the page walk, the two catalog lists are not filtered by IsIndirect.
      if (font && !DocumentFontsDetail::Contains(fonts, font))
        fonts.push_back(font);
    }
  }
  if (catalog && catalog->KembrSysFonts) {
    for (const auto& item : catalog->KembrSysFonts->fonts)
      if (item.font && !DocumentFontsDetail::Contains(fonts, item.font))
        fonts.push_back(item.font);
  }
  // Wrapped last, since the duplicate check must compare dictionaries; separately made Font
  // handles would differ even for the same font.
  for (const auto& font : fonts)
    out.push_back(std::make_shared<Font>(m_core, font));
}

void Document::GetSystemFonts(std::vector<std::pair<std::string, std::wstring>>& fonts) const {
  Helpers::Fonts collector;
  collector.GetSystemFonts(fonts);
}

// Reuses a recorded font before adding one. embed is part of the match: a file recorded with embed
// false does not answer a request with embed true, which goes on to AddSysFontResADP. The path
// must equal the listed one exactly.
Font::Ptr Document::AddSystemFont(const std::wstring& path, bool embed) {
  Font::Ptr registered = DocumentFontsDetail::FindRegistered(m_core, [&](const ADP::Array_KembrSysFonts::Item& item) {
    return item.fontFile == path && item.embedded == embed;
  });
  if (registered)
    return registered;
  std::vector<std::pair<std::string, std::wstring>> installed;
  GetSystemFonts(installed);
  // The first installed match is taken here, whereas FindRegistered keeps the last.
  for (const auto& font : installed)
    if (font.second == path)
      return std::make_shared<Font>(m_core, m_core->AddSysFontResADP(font.first, font.second, embed));
  MUZ_THROW(ERR_OBJECT_NOT_FOUND, path);
}

Font::Ptr Document::AddSystemFont(const std::string& name, bool embed) {
  Font::Ptr registered = DocumentFontsDetail::FindRegistered(m_core, [&](const ADP::Array_KembrSysFonts::Item& item) {
    return item.fontName == name && item.embedded == embed;
  });
  if (registered)
    return registered;
  std::vector<std::pair<std::string, std::wstring>> installed;
  GetSystemFonts(installed);
  for (const auto& font : installed)
    if (font.first == name)
      return std::make_shared<Font>(m_core, m_core->AddSysFontResADP(font.first, font.second, embed));
  // The error takes wide text, so the name is widened one char at a time.
  std::wstring wide(name.begin(), name.end());
  MUZ_THROW(ERR_OBJECT_NOT_FOUND, wide);
}

void Document::DeleteSystemFont(Font::Ptr font) {
  if (!font || !font->GetFontADP())
    MUZ_THROW(ERR_WRONG_PARAM);
  m_core->DelSysFontRes(font->GetFontADP());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
