// Text of every corpus page through the font programs (cosprobe text)
// against pdftotext -raw: the characters, white space left out, in the same
// order. Rules where the two differ by design:
//  - ligature characters (U+FB00 to U+FB06) count as their letters: pdftotext
//    spells them out, the fonts give the ligature;
//  - accents drawn as glyphs of their own: pdftotext turns them into
//    combining marks beside their letters; both sides leave accents out;
//  - control characters (codes without names shown as themselves) are not text;
//  - glyph names outside the Adobe Glyph List that our lists know
//    (mathematical names such as "negationslash") give their characters,
//    where pdftotext shows the code; and the names the Glyph List lists
//    twice (Delta, Omega, mu) take the smaller value, pdftotext the other;
//    such characters match any character in the same place;
//  - right-to-left text: pdftotext reorders it visually and marks it with
//    embedding marks (U+202B, U+202C); such pages compare their characters
//    regardless of order;
//  - the pages listed in kKnown, each with its reason (pdftotext reads what
//    is not page content, drops what lies outside the page, or cannot read
//    the page at all); there the shorter text must still be contained, in
//    order, in the longer one.
// Each file's figure (pages equal / pages) is printed.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/dal/helpers/GlyphList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace TextCorpusTestDetail {

namespace AT = AdpTestSupport;

struct Known {
  const char* file;
  int page;
  const char* reason;
};
const Known kKnown[] = {
    {"libreoffice-form.pdf", 1, "pdftotext also reads the form fields' appearance streams (not page content)"},
    {"imagemagick-images.pdf", 1, "the text lies outside the 3.84 pt page; pdftotext drops it"},
    {"imagemagick-images.pdf", 2, "the text lies outside the page; pdftotext drops it"},
    {"imagemagick-images.pdf", 3, "the text lies outside the page; pdftotext drops it"},
    {"imagemagick-images.pdf", 4, "the text lies outside the page; pdftotext drops it"},
    {"imagemagick-images.pdf", 5, "the text lies outside the page; pdftotext drops it"},
    {"imagemagick-images.pdf", 6, "the text lies outside the page; pdftotext drops it"},
    {"unreadablemetadata.pdf", 3, "poppler cannot read the damaged page tree's third page"},
    {"google-doc-document.pdf", 1,
     "the ToUnicode CMap maps four flags to private-use values, which pdftotext replaces"},
};

const char* KnownReason(const std::string& path, int page) {
  for (const Known& known : kKnown)
    if (path.size() >= std::strlen(known.file) &&
        path.compare(path.size() - std::strlen(known.file), std::string::npos, known.file) == 0 && known.page == page)
      return known.reason;
  return nullptr;
}

std::u32string U32(const std::string& utf8) {
  std::u32string out;
  try {
    KOB::U8ToU32(KOB::U8String(utf8.begin(), utf8.end()), out);
  } catch (const KOB::Errors&) {
  }
  return out;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 || c == 0x2028 ||
         c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

bool IsAccent(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F && c != 0x0338) || c == 0x02C6 || c == 0x02C7 || c == 0x02DC ||
         (c >= 0x02D8 && c <= 0x02DD) || c == 0x00A8 || c == 0x00AF || c == 0x00B4 || c == 0x00B8 || c == 0x0060;
}

// Characters that may stand where pdftotext has another (see the rules).
bool IsOwnName(char32_t c) {
  static const std::set<char32_t> own = [] {
    std::set<char32_t> values{0x0394, 0x03A9, 0x00B5, 0x03BC, 0x2206, 0x2126};
    for (const auto& entry : DAL::Helpers::GlyphList::ExtraGlyphToUnicodeList().GetEntries())
      values.insert(entry.second);
    for (const auto& entry : DAL::Helpers::GlyphList::SymbolExtrasList().GetEntries())
      values.insert(entry.second);
    return values;
  }();
  return own.count(c) != 0;
}

bool SamePlaces(const std::u32string& ours, const std::u32string& theirs) {
  if (ours.size() != theirs.size())
    return false;
  for (size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != theirs[i] && !IsOwnName(ours[i]))
      return false;
  return true;
}

std::u32string Normalise(const std::u32string& text) {
  static const std::map<char32_t, const char32_t*> ligatures = {{0xFB00, U"ff"},  {0xFB01, U"fi"},  {0xFB02, U"fl"},
                                                                {0xFB03, U"ffi"}, {0xFB04, U"ffl"}, {0xFB05, U"st"},
                                                                {0xFB06, U"st"}};
  std::u32string out;
  for (char32_t c : text) {
    if (IsSpace(c) || IsAccent(c) || c < 0x20)
      continue;
    const auto ligature = ligatures.find(c);
    if (ligature != ligatures.end())
      out += ligature->second;
    else
      out += c;
  }
  return out;
}

// The "text" values of cosprobe's lines for one page, joined.
std::string TextOfProbe(const std::string& output) {
  std::string text;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t at = line.find("\"text\":\"");
    if (at == std::string::npos)
      continue;
    for (size_t i = at + 8; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] != '\\') {
        text += line[i];
        continue;
      }
      const char next = line[++i];
      if (next == 'u') {
        text += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
        i += 4;
      } else {
        text += next;
      }
    }
  }
  return text;
}

bool IsSubsequence(const std::u32string& shorter, const std::u32string& longer) {
  size_t j = 0;
  for (size_t i = 0; i < longer.size() && j < shorter.size(); ++i)
    if (longer[i] == shorter[j])
      ++j;
  return j == shorter.size();
}

int PageCount(const std::string& path, const std::string& password) {
  std::string info;
  AT::Run("pdfinfo " + (password.empty() ? std::string() : "-upw " + password + " ") + "'" + path + "' 2>/dev/null",
          &info);
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

TEST(TextCorpus, CharactersAgreeWithPdftotextOnEveryPage) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (!std::filesystem::exists(probe))
    GTEST_SKIP() << "cosprobe not built";
  if (AT::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  const std::vector<std::string> files = AT::CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    const std::string password = path.find("password") != std::string::npos ? "openpassword" : "";
    const int pages = PageCount(path, password);
    int equal = 0;
    for (int page = 1; page <= pages; ++page) {
      std::string ours, theirs;
      AT::Run("'" + probe + "' text '" + path + "' --page " + std::to_string(page) +
                  (password.empty() ? std::string() : " --password " + password),
              &ours);
      AT::Run("pdftotext -raw -f " + std::to_string(page) + " -l " + std::to_string(page) +
                  (password.empty() ? std::string() : " -upw " + password) + " '" + path + "' - 2>/dev/null",
              &theirs);
      std::u32string a = Normalise(U32(TextOfProbe(ours)));
      std::u32string b = Normalise(U32(theirs));
      if (b.find(U'\u202B') != std::u32string::npos) {
        b.erase(std::remove_if(b.begin(), b.end(), [](char32_t c) { return c == 0x202B || c == 0x202C; }), b.end());
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
      }
      if (a == b || SamePlaces(a, b)) {
        ++equal;
        continue;
      }
      const char* reason = KnownReason(path, page);
      EXPECT_TRUE(reason) << path << " page " << page << ": " << a.size() << " characters, pdftotext " << b.size();
      if (reason && a.size() != b.size()) {
        // Private-use values stand for characters pdftotext spells otherwise.
        a.erase(
            std::remove_if(a.begin(), a.end(), [](char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000; }),
            a.end());
        const bool contained = a.size() < b.size() ? IsSubsequence(a, b) : IsSubsequence(b, a);
        EXPECT_TRUE(contained) << path << " page " << page << " (" << reason << ")";
      }
    }
    std::printf("text %-40s %d of %d pages equal\n", std::filesystem::path(path).filename().c_str(), equal, pages);
  }
}

} // namespace TextCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
