/*
 * Chooses an installed font for a document font, by its name or by its descriptor flags. A choice
 * by name tries fixed names of the common styles first, then scores the installed records against
 * the name, then tries a few known families, and at last may keep the original name. The scores
 * are stored in the shared records themselves, so scoring and picking have to happen under one
 * hold of the font lock. That lock is not recursive: code already holding it calls
 * FontEnum_FindBestMatchByName, other code the two functions that take it.
 */
#include "engine/fonts/FontChoice.h"

#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/input/Font.h"

#include <mutex>

namespace Brevanteclor {
namespace WRT {

namespace FontChoiceDetail {

bool Has(const std::wstring& text, const wchar_t* what) { return text.find(what) != std::wstring::npos; }

// The constant result lets a caller serve and return in one statement. When neither the type nor
// its fallbacks have a font, GetCommonFontData raises, so false never stands for that case.
bool Serve(int type, std::wstring& family, std::wstring& face, std::wstring& file) {
  GetCommonFontData(static_cast<CommonFontType>(type), family, face, file);
  return true;
}

bool ServeUnicodeOrArial(std::wstring& family, std::wstring& face, std::wstring& file) {
  return Serve(HasCommonFontRecord(arialUnicodeMS) ? 12 : 4, family, face, file);
}

void Take(const FontRecord& r, std::wstring& family, std::wstring& face, std::wstring& file) {
  family = r.name;
  face = r.faceName;
  file = r.filePath;
}

} // namespace FontChoiceDetail

bool FontEnum_FindBestMatchByName(const std::wstring& name, bool keepOrigNames, std::wstring& family,
                                  std::wstring& face, std::wstring& file) {
  using FontChoiceDetail::Has;
  using FontChoiceDetail::Serve;
  std::wstring n = name;
  const size_t extra = n.find(L"Extra");
  // Blanks of the same length replace the first "Extra", so that a record's word "Extra" finds no
  // match there and counts against the record.
  if (extra != std::wstring::npos && !Has(n, L"MT"))
    n.replace(extra, 5, L"     ");
  if (!keepOrigNames && !n.empty() && Has(n, L"ZapfDingbats"))
    return FontChoiceDetail::ServeUnicodeOrArial(family, face, file);
  if (n == L"Times-Roman")
    return Serve(0, family, face, file);
  if (n == L"Times-Bold")
    return Serve(1, family, face, file);
  if (n == L"Times-Italic")
    return Serve(2, family, face, file);
  if (n == L"Times-BoldItalic")
    return Serve(3, family, face, file);
  // Looked for anywhere in the name, so a prefix before it does not matter. Condensed names go to
  // types 8 to 11, the others to 4 to 7: "Helvetica-Condensed-Bold" gives 9,
  // "Helvetica-BoldOblique" gives 7.
  if (Has(n, L"Helvetica")) {
    if (Has(n, L"Condensed")) {
      const bool bold = Has(n, L"Bold"), oblique = Has(n, L"Oblique");
      return Serve(bold && oblique ? 11 : bold ? 9 : oblique ? 10 : 8, family, face, file);
    }
    const bool bold = Has(n, L"Bold") || Has(n, L"Black"), oblique = Has(n, L"Oblique");
    return Serve(bold && oblique ? 7 : bold ? 5 : oblique ? 6 : 4, family, face, file);
  }
  if (n == L"Courier")
    return Serve(13, family, face, file);
  if (n == L"Courier-Bold")
    return Serve(14, family, face, file);
  if (n == L"Courier-Oblique")
    return Serve(15, family, face, file);
  if (n == L"Courier-BoldOblique")
    return Serve(16, family, face, file);
  if (!keepOrigNames) {
    // The numbered Wingdings have to be tested before the plain name, which is a substring of
    // theirs.
    if (Has(n, L"+Symbol") || n.compare(0, 6, L"Symbol") == 0 || Has(n, L"Wingdings3") || Has(n, L"Wingdings.3") ||
        Has(n, L"Wingdings2") || Has(n, L"Wingdings.2"))
      return FontChoiceDetail::ServeUnicodeOrArial(family, face, file);
    if (Has(n, L"Wingdings"))
      return Serve(12, family, face, file);
    if (Has(n, L"Webdings"))
      return FontChoiceDetail::ServeUnicodeOrArial(family, face, file);
  }
  std::vector<std::shared_ptr<FontRecord>>& list = GetInstalledFontRecords();
  // Every record is scored afresh, because the counts left by an earlier choice belong to another
  // name. A name with "Gothic" is set to zero and so drops out of the pick below.
  for (const auto& r : list) {
    r->Score(n);
    if (Has(r->name, L"Gothic"))
      r->matchedWords = 0;
  }
  const FontRecord* best = nullptr;
  for (const auto& r : list) {
    if (r->matchedWords == 0 || !r->isCandidate)
      continue;
    // More matched words win, then fewer unmatched ones; on a full tie the earlier record stays.
    // For "Arial-BoldMT", "Arial" scores 1 and 0, "Arial Bold" 2 and 0, "Arial Bold Italic" 2 and
    // 1, so "Arial Bold" is taken.
    if (!best || r->matchedWords > best->matchedWords) {
      best = r.get();
    } else if (r->matchedWords == best->matchedWords && r->unmatchedWords < best->unmatchedWords &&
               !(Has(r->name, L"Goudy") && Has(r->name, L"Stout") && Has(n, L"Goudy") && !Has(n, L"Stout"))) {
      best = r.get();
    }
  }
  bool matched = false;
  if (best) {
    bool old = false;
    for (const std::wstring& w : best->words)
      old = old || w == L"Old";
    // One shared word is too weak for a long "Old" name: for "Bookman", the record "Bookman Old
    // Style" has 1 matched and 2 unmatched words and is refused.
    if (!(best->unmatchedWords >= 2 && best->matchedWords == 1 && old)) {
      FontChoiceDetail::Take(*best, family, face, file);
      return true;
    }
  } else if (Has(n, L"FuturaMdCnBT") || Has(n, L"EGEGBF+MyriadMM_700_600_") || Has(n, L"EGEPGJ+MyriadMM_830_600_")) {
    // These families are tried when no record qualified; a best record refused above skips them.
    // The longer Frutiger names come before the shorter ones they contain.
    matched = Serve(5, family, face, file);
  } else if (Has(n, L"Frutiger-BoldItalic")) {
    matched = Serve(7, family, face, file);
  } else if (Has(n, L"Frutiger-Bold")) {
    matched = Serve(5, family, face, file);
  } else if (Has(n, L"Frutiger")) {
    matched = Serve(4, family, face, file);
  } else if (Has(n, L"Sabon")) {
    const bool bold = Has(n, L"Bold"), italic = Has(n, L"Italic");
    matched = Serve(bold && italic ? 3 : italic ? 2 : bold ? 1 : 0, family, face, file);
  }
  if (matched)
    return true;
  if (!keepOrigNames)
    return false;
  // The second pass also tries the symbol names skipped above, and cannot recurse further. Its
  // family and face are overwritten, so what remains of it is the file; if it finds nothing, file
  // keeps the caller's value.
  FontEnum_FindBestMatchByName(n, false, family, face, file);
  family = n;
  face = n;
  return true;
}

bool FontEnum_GetBestMatchByName(const std::wstring& name, bool keepOrigNames, std::wstring& family,
                                 std::wstring& face, std::wstring& file) {
  std::lock_guard<std::mutex> guard(GetFontLock());
  return FontEnum_FindBestMatchByName(name, keepOrigNames, family, face, file);
}

void FontEnum_GetBestMatch(const Font* font, bool useUnicodeFont, std::wstring& family, std::wstring& face,
                           std::wstring& file) {
  using FontChoiceDetail::Serve;
  if (!font)
    WRT_THROW(wrongParam, L"", L"", L"", L"");
  std::lock_guard<std::mutex> guard(GetFontLock());
  const int bold = font->name.find(L"Bold") != std::wstring::npos ? 1 : 0;
  const int italic = font->italic ? 1 : 0;
  if (useUnicodeFont && HasCommonFontRecord(arialUnicodeMS)) {
    Serve(12, family, face, file);
    return;
  }
  if (font->fixedPitch) {
    // Each family's types run regular, bold, italic, bold italic, so bold adds 1 and italic 2: a
    // fixed-pitch bold italic font is 13 + 1 + 2 = 16.
    Serve(13 + bold + 2 * italic, family, face, file);
    return;
  }
  if (font->script) {
    const std::vector<std::shared_ptr<FontRecord>>& list = GetInstalledFontRecords();
    for (const auto& r : list)
      if (EqualsIgnoreCase(r->name, L"Brush Script MT")) {
        FontChoiceDetail::Take(*r, family, face, file);
        return;
      }
    for (const wchar_t* wanted : {L"Freestyle Script", L"Vladimir Script"}) {
      // Here the last record of that name wins, whereas for "Brush Script MT" and the general
      // "Script" search the first one does.
      const FontRecord* last = nullptr;
      for (const auto& r : list)
        if (EqualsIgnoreCase(r->name, wanted))
          last = r.get();
      if (last) {
        FontChoiceDetail::Take(*last, family, face, file);
        return;
      }
    }
    for (const auto& r : list)
      if (r->name.find(L"Script") != std::wstring::npos) {
        FontChoiceDetail::Take(*r, family, face, file);
        return;
      }
    // With no script font installed, an italic Times type stands in, whatever the font's own
    // italic flag says.
    Serve(bold ? 3 : 2, family, face, file);
    return;
  }
  if (font->serif)
    Serve(bold + 2 * italic, family, face, file);
  else
    Serve(4 + bold + 2 * italic, family, face, file);
}

} // namespace WRT
} // namespace Brevanteclor
