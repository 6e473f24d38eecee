#include "pdf/dal/helpers/FontCollector.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Library.h"
#include "pdf/freetype/Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace FontCollectorDetail {

// Case matters here, and a part inside a longer word counts too: "New" is found in "News".
// ScoreRecord has exceptions for such accidents.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Compares byte by byte without regard to case. The cast to unsigned char is needed because
// tolower is undefined for negative values, which bytes above 127 may give.
bool EqualsNoCase(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n)
    return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool InList(const std::string& word, std::initializer_list<const char*> list) {
  for (const char* item : list)
    if (word == item)
      return true;
  return false;
}

// First words that say little about the design: ScoreRecord gives them weight 1 instead of 3, so
// sharing one of them cannot outweigh sharing a real family word.
const std::initializer_list<const char*> kPrefixes = {
    "AE", "AF", "AG",  "AT",  "AZ", "CC",  "CG", "EF",  "F2F", "FF",  "FG",  "FP", "FS", "FTN", "HS",  "HVD", "ITC",
    "LP", "LT", "LTC", "MFC", "MS", "MVB", "OL", "P22", "PF",  "PTL", "RTF", "SF", "TC", "TS",  "URW", "WTC"};
// The same low weight for the last word of a record. A missing "MT" at the end costs 1, a missing
// "Italic" costs 3.
const std::initializer_list<const char*> kSuffixes = {
    "4F", "AE",  "AEF", "AF",  "AOE", "AR",  "AS",  "AT", "BB",  "BE",  "BQ", "BP", "BT",  "BTN", "BV",  "CC", "CG",
    "EF", "F2F", "FB",  "FF",  "FP",  "FS",  "FTN", "GD", "ITC", "JNL", "LP", "LT", "LTC", "MD",  "MS",  "MT", "MVB",
    "ND", "NF",  "OC",  "P22", "PTL", "RTF", "SB",  "SH", "SF",  "TB",  "TH", "TD", "TC",  "UPC", "URW", "WTC"};

// The names that may fill one fallback slot, in order of preference. They are written with spaces,
// in the form SplitName gives to record names.
struct SlotNames {
  const char* exact;
  const char* liberation;
  const char* dejavu;
  // Whether a record may carry the additional word "Regular" and still match.
  bool regular;
};
// The index is the slot number that FillSlots and MapName use literally, so rows must not be
// moved: 0 to 3 Arial styles, 4 and 5 narrow, 6 condensed, 7 to 10 Times, 11 to 14 Courier. Within
// a family the order is plain, bold, italic, bold italic.
const SlotNames kSlots[15] = {
    {"Arial", "Liberation Sans", "Deja Vu Sans", true},
    {"Arial Bold", "Liberation Sans Bold", "Deja Vu Sans Bold", false},
    {"Arial Italic", "Liberation Sans Italic", "Deja Vu Sans Italic", false},
    {"Arial Bold Italic", "Liberation Sans Bold Italic", "Deja Vu Sans Bold Italic", false},
    {"Arial Narrow", "Liberation Sans Narrow", "Deja Vu Sans Condensed", false},
    {"Arial Narrow Bold", "Liberation Sans Narrow Bold", "Deja Vu Sans Condensed Bold", false},
    {"Gill Sans Condensed", "Liberation Sans Narrow", "Deja Vu Sans Condensed", true},
    {"Times New Roman", "Liberation Serif", "Deja Vu Serif", true},
    {"Times New Roman Bold", "Liberation Serif Bold", "Deja Vu Serif Bold", false},
    {"Times New Roman Italic", "Liberation Serif Italic", "Deja Vu Serif Italic", false},
    {"Times New Roman Bold Italic", "Liberation Serif Bold Italic", "Deja Vu Serif Bold Italic", false},
    {"Courier New", "Liberation Mono", "Deja Vu Sans Mono", true},
    {"Courier New Bold", "Liberation Mono Bold", "Deja Vu Sans Mono Bold", false},
    {"Courier New Italic", "Liberation Mono Italic", "Deja Vu Sans Mono Italic", false},
    {"Courier New Bold Italic", "Liberation Mono Bold Italic", "Deja Vu Sans Mono Bold Italic", false}};

// The shipped substitutes of the standard 14 (fonts-urw-base35): the same
// designs and metrics, so that text without its font keeps its widths.
const std::pair<const char*, const char*> kStandardFiles[] = {{"Times-Roman", "NimbusRoman-Regular"},
                                                              {"Times-Bold", "NimbusRoman-Bold"},
                                                              {"Times-Italic", "NimbusRoman-Italic"},
                                                              {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
                                                              {"Helvetica", "NimbusSans-Regular"},
                                                              {"Helvetica-Bold", "NimbusSans-Bold"},
                                                              {"Helvetica-Oblique", "NimbusSans-Italic"},
                                                              {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
                                                              {"Courier", "NimbusMonoPS-Regular"},
                                                              {"Courier-Bold", "NimbusMonoPS-Bold"},
                                                              {"Courier-Oblique", "NimbusMonoPS-Italic"},
                                                              {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
                                                              {"Symbol", "StandardSymbolsPS"}};

bool IsStandardName(const std::string& name) {
  for (const auto& standard : kStandardFiles)
    if (name == standard.first)
      return true;
  return false;
}

// Changes the first occurrence only; a text without it stays as it is.
void Replace(std::string& text, const char* from, const char* to) {
  const size_t at = text.find(from);
  if (at != std::string::npos)
    text.replace(at, std::strlen(from), to);
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  // The length test must come first, or the unsigned subtraction would wrap around for a text
  // shorter than the suffix.
  return text.size() >= n && EqualsNoCase(text.substr(text.size() - n), suffix);
}

// Every entry under folder, when it exists, recursively; symbolic links to
// folders are not followed. An error of the walk itself ends it as a
// failure.
template <typename Take> void Walk(const std::filesystem::path& folder, Take take) {
  // The error_code overloads keep a missing or unreadable folder from throwing, so an absent
  // folder just yields nothing.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    return;
  std::filesystem::recursive_directory_iterator walk(folder, error);
  // Folders are handed to take as well as files; the callers filter by file suffix. A failed
  // increment ends the loop, so the error has to be looked at after it.
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error))
    take(walk->path().string());
  if (error)
    MUZ_THROW(ERR_FILE_IO, KOB::U8ToWStr(KOB::U8String(error.message().begin(), error.message().end())));
}

// Font paths are 8-bit system text (UTF-8).
std::wstring WidePath(const std::string& path) { return KOB::U8ToWStr(KOB::U8String(path.begin(), path.end())); }

// "/fonts/NimbusSans-Bold.otf" gives "NimbusSans-Bold", the form kept in kStandardFiles.
std::string FileStem(const std::wstring& path) {
  const std::filesystem::path p(path);
  return p.stem().string();
}

// Score of one record against the requested name.
struct Score {
  // Sum of the weights of the record's words found in the requested name; missed sums those not
  // found. Words of the request that the record lacks are not counted.
  uint64_t matched = 0;
  uint64_t missed = 0;
  // Set when the record's first significant word occurs in the name; without that the record is
  // out, whatever else agrees.
  bool candidate = false;
};

// For the name "Arial-BoldMT" the record "Arial Bold MT" scores 3 + 3 + 1 = 7 matched and 0
// missed, while "Arial Bold Italic MT" also has 7 matched but 3 missed.
Score ScoreRecord(const Fonts::FontRecord& record, const std::string& n) {
  Score score;
  if (n.empty() || record.words.empty() || Contains(n, "NewCenturySchlbk"))
    return score;
  size_t k = 0;
  // A leading MS, MT or MV, and a UI after it, is skipped, so that the family word behind it
  // decides. A record made of nothing else is no candidate.
  if (EqualsNoCase(record.words[0], "MS") || EqualsNoCase(record.words[0], "MT") ||
      EqualsNoCase(record.words[0], "MV")) {
    k = 1;
    if (record.words.size() > 1 && EqualsNoCase(record.words[1], "UI"))
      k = 2;
  }
  if (k >= record.words.size())
    return score;
  const std::string& key = record.words[k];
  if (!Contains(n, key.c_str()))
    return score;
  // First words that would be found by accident inside another word, such as "Berlin" in "Berling"
  // or "New" in "News", do not make a candidate.
  if ((key == "Italic" && !Contains(n, " Italic")) || (key == "RomanC" && Contains(n, "RomanCondensed")) ||
      (key == "Berlin" && Contains(n, "Berling")) ||
      (key == "New" && Contains(n, "News") && !Contains(record.name, "News")))
    return score;
  // The low weight applies only when nothing was skipped. A total of exactly 1 therefore means
  // that just a listed prefix agreed, which MapName relies on when it rejects a match.
  score.matched = (k == 0 && InList(record.words[0], kPrefixes)) ? 1 : 3;
  score.candidate = true;
  for (size_t i = k + 1; i < record.words.size(); ++i) {
    const uint64_t weight = (i + 1 == record.words.size() && InList(record.words[i], kSuffixes)) ? 1 : 3;
    if (Contains(n, record.words[i].c_str()))
      score.matched += weight;
    else
      score.missed += weight;
  }
  return score;
}

} // namespace FontCollectorDetail

// The lock is held during construction, so concurrent first callers wait for the one instance. If
// the constructor throws, instance stays empty and the next call tries again.
std::shared_ptr<Fonts::FontCollector> Fonts::FontCollector::GetInstance() {
  static std::mutex mutex;
  static std::shared_ptr<FontCollector> instance;
  std::lock_guard<std::mutex> lock(mutex);
  if (!instance)
    instance = std::make_shared<FontCollector>();
  return instance;
}

// Reads the system folders first and the resource folders after them; FindStandard and the exact
// names in FillSlots let the later record win, so this order gives resource fonts precedence
// there.
Fonts::FontCollector::FontCollector() : m_library(std::make_shared<FreeType::Library>()) {
  using FontCollectorDetail::EndsWithNoCase;
  using FontCollectorDetail::WidePath;
  for (const char* folder : {"/usr/X11R6/lib/X11/fonts/", "/usr/share/fonts/"})
    FontCollectorDetail::Walk(folder, [this](const std::string& file) {
      if (!EndsWithNoCase(file, ".ttf") && !EndsWithNoCase(file, ".otf") && !EndsWithNoCase(file, ".tte"))
        return;
      FontRecord record;
      // A system font that cannot be read or has no usable name is passed over, whereas
      // AddResourceFont throws for a resource font.
      if (ReadFontRecord(WidePath(file), record))
        m_records.push_back(std::move(record));
    });
  std::vector<std::wstring> dirs;
  // The resource folders are known only once COS is initialized. Since GetInstance keeps its
  // object, a first call before that leaves the resource fonts out of it for good.
  if (COS::IsInitialized())
    COS::GetResourceDirs(dirs);
  for (const std::wstring& dir : dirs)
    FontCollectorDetail::Walk(std::filesystem::path(dir) / "Fonts" / "", [this](const std::string& file) {
      // ZAPFDING.TTF serves ZapfDingbats only, through its resource path.
      if ((EndsWithNoCase(file, ".ttf") || EndsWithNoCase(file, ".pfb")) &&
          file.find("ZAPFDING.TTF") == std::string::npos)
        AddResourceFont(WidePath(file));
    });
  Finish();
}

// Takes PostScript names already known, so the named files are not opened here; only the resource
// fonts are read through FreeType. An entry whose name yields no word is left out.
Fonts::FontCollector::FontCollector(const std::vector<std::pair<std::string, std::wstring>>& named,
                                    const std::vector<std::wstring>& resourceFonts)
    : m_library(std::make_shared<FreeType::Library>()) {
  for (const auto& font : named) {
    FontRecord record;
    record.path = font.second;
    if (SplitName(record, font.first))
      m_records.push_back(std::move(record));
  }
  for (const std::wstring& path : resourceFonts)
    AddResourceFont(path);
  Finish();
}

void Fonts::FontCollector::AddResourceFont(const std::wstring& path) {
  FontRecord record;
  if (!ReadFontRecord(path, record))
    MUZ_THROW(ERR_RESOURCE_DAMAGED, path);
  m_records.push_back(std::move(record));
}

void Fonts::FontCollector::Finish() {
  // Erasing keeps the order of the remaining records. It must precede FillSlots, or a dropped face
  // could still be answered through a slot.
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                 [](const FontRecord& r) { return r.name.find("Gothic") != std::string::npos; }),
                  m_records.end());
  // After this check there is at least one record, which is what MapName's last resort depends on.
  if (m_records.empty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  FillSlots();
  // ReadFontRecord opens faces with this library, so no record can be read after this point;
  // Finish has to be the constructors' last step.
  m_library.reset();
}

// False means the record is not to be used, though its path may already be set. Errors thrown
// while opening the face are turned into false, leaving the caller to decide how serious that is.
bool Fonts::FontCollector::ReadFontRecord(const std::wstring& path, FontRecord& record) const {
  if (path.empty())
    return false;
  record.path = path;
  std::string postScriptName;
  try {
    FreeType::Face face(m_library, path);
    if (face.GetFTFace()->num_faces <= 0)
      return false;
    postScriptName = face.GetPostScriptName();
  } catch (const KOB::Errors&) {
    return false;
  }
  if (postScriptName.empty())
    return false;
  return SplitName(record, postScriptName);
}

// Goes from the standard name to a file stem and looks for that stem among the records, with case
// respected. The record is left untouched when nothing is found.
bool Fonts::FontCollector::FindStandard(const std::string& name, FontRecord& record) const {
  const char* stem = nullptr;
  for (const auto& standard : FontCollectorDetail::kStandardFiles)
    if (name == standard.first)
      stem = standard.second;
  if (!stem)
    return false;
  // Of several files of that name (the resource folders come after the
  // system's) the last in collection order serves, as in the whole
  // collection.
  bool found = false;
  for (const FontRecord& candidate : m_records) {
    if (FontCollectorDetail::FileStem(candidate.path) != stem)
      continue;
    record = candidate;
    found = true;
  }
  return found;
}

// Works in two ways. With record.name already set, it is cut at spaces and the PostScript name is
// ignored; otherwise the PostScript name is cut at changes of letter case and at separators, and
// the name is rebuilt from the words. "TimesNewRomanPSMT" becomes "Times New Roman PS MT". False
// means no word came out.
bool Fonts::FontCollector::SplitName(FontRecord& record, const std::string& postScriptName) {
  if (!record.name.empty()) {
    size_t i = 0;
    const std::string& name = record.name;
    while (i < name.size()) {
      while (i < name.size() && name[i] == ' ')
        ++i;
      size_t j = i;
      while (j < name.size() && name[j] != ' ')
        ++j;
      if (j > i)
        record.words.push_back(name.substr(i, j - i));
      i = j;
    }
    return !record.words.empty();
  }
  // Names that the rules below would cut into meaningless pieces: "JCsmPC" would give "J", "Csm"
  // and "PC". They get one whole word instead.
  static const std::pair<const char*, const char*> kWhole[] = {{"JCsmPC", "PCMyungjo"},
                                                               {"SIL-Hei-Med-Jian", "Hei"},
                                                               {"SIL-Kai-Reg-Jian", "Kai"},
                                                               {"JCfg", "PilGi"},
                                                               {"JCHEadA", "HeadLineA"}};
  for (const auto& whole : kWhole) {
    if (postScriptName == whole.first) {
      record.name = whole.second;
      record.words.assign(1, whole.second);
      return true;
    }
  }
  // Kind of the last character that was not a digit. Digits leave it alone, so in "P22Foo" the F
  // still counts as following a capital and the result is "P22" and "Foo".
  enum Class { Start, Upper, Lower, Separator } previous = Start;
  std::vector<std::string> words;
  std::string word;
  auto emit = [&]() {
    if (!word.empty())
      words.push_back(word);
    word.clear();
  };
  for (char c : postScriptName) {
    if (c >= 'A' && c <= 'Z') {
      // A capital after a small letter starts a new word; a capital after a capital extends the
      // run, whose end is settled by the next small letter.
      if (!word.empty() && previous != Upper) {
        emit();
        word = c;
      } else {
        word += c;
      }
      // These pairs end a word as soon as they are complete; otherwise "PSMT" would stay one word
      // and the ignore lists of MatchesWords would not recognise it.
      if (word == "MT" || word == "MS" || word == "PS" || word == "MV" || word == "UI" || word == "GK" ||
          word == "CY") {
        emit();
        previous = Separator;
      } else {
        previous = Upper;
      }
    } else if (c >= 'a' && c <= 'z') {
      // The last capital of a run belongs to the word that follows: "ITCFranklin" reaches "ITCF",
      // then gives "ITC" and goes on with "Fr".
      if (previous == Upper && word.size() > 1) {
        const char last = word.back();
        word.pop_back();
        emit();
        word = last;
      }
      word += c;
      previous = Lower;
    } else if (c >= '0' && c <= '9') {
      // Digits normally stay with their word, but after these three they stand alone. "Wingdings3"
      // becomes "Wingdings 3", the spelling MapName asks for.
      if (word == "Wingdings" || word == "Pinpoint" || word == "Outline") {
        emit();
        word = c;
      } else {
        word += c;
      }
    } else {
      // Any other byte, such as a hyphen or a space, ends the word and is dropped; several in a
      // row add no empty words because emit skips them.
      emit();
      previous = Separator;
    }
  }
  emit();
  // "Li" is joined to the word after it, so "Li" and "Song" become "LiSong"; at the end of a name
  // it stays alone.
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "Li") {
      words[i] += words[i + 1];
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }
  record.words = words;
  // From here on the record carries the spaced name, not the PostScript name; GetSystemFonts and
  // MapName hand out this form.
  record.name.clear();
  for (size_t i = 0; i < words.size(); ++i)
    record.name += (i ? " " : "") + words[i];
  return !record.words.empty();
}

// The name must be in the spaced form, as it is cut at spaces only. An empty name throws; one of
// nothing but spaces matches no record by words.
bool Fonts::FontCollector::IsExactMatch(const FontRecord& record, const std::string& name, const char* ignore1,
                                        const char* ignore2, const char* ignore3, const char* ignore4) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (name == record.name)
    return true;
  FontRecord wanted;
  wanted.name = name;
  if (!SplitName(wanted, std::string()))
    return false;
  return MatchesWords(record, wanted.words, ignore1, ignore2, ignore3, ignore4);
}

// The record must hold all wanted words in their order, and any additional word must be one of the
// ignored ones. "Arial MT" matches "Arial" when "MT" is ignored; "Arial Bold MT" does not, because
// of "Bold". Null ignore entries are skipped.
bool Fonts::FontCollector::MatchesWords(const FontRecord& record, const std::vector<std::string>& wanted,
                                        const char* ignore1, const char* ignore2, const char* ignore3,
                                        const char* ignore4) {
  if (record.words.empty())
    return false;
  size_t j = 0;
  for (const std::string& word : record.words) {
    if (j < wanted.size() && word == wanted[j]) {
      ++j;
      continue;
    }
    bool ignorable = false;
    for (const char* ignore : {ignore1, ignore2, ignore3, ignore4})
      ignorable = ignorable || (ignore && word == ignore);
    if (!ignorable)
      return false;
  }
  return j == wanted.size();
}

// Exact names are settled over all records first, then Liberation names, then DejaVu names fill
// what is still empty, so a DejaVu face never takes a slot for which a Liberation face exists.
void Fonts::FontCollector::FillSlots() {
  using FontCollectorDetail::kSlots;
  // Each slot's three names split once, not once for every record.
  struct Wanted {
    std::string name;
    std::vector<std::string> words;
  };
  auto split = [](const char* name) {
    FontRecord wanted;
    wanted.name = name;
    SplitName(wanted, std::string());
    return Wanted{name, std::move(wanted.words)};
  };
  // Indexed by slot, then by 0 for the exact, 1 for the Liberation and 2 for the DejaVu name.
  std::vector<std::array<Wanted, 3>> names;
  names.reserve(15);
  for (const auto& slot : kSlots)
    names.push_back({split(slot.exact), split(slot.liberation), split(slot.dejavu)});
  auto test = [](const FontRecord& record, const Wanted& wanted, bool regular) {
    return wanted.name == record.name || (!wanted.words.empty() && MatchesWords(record, wanted.words, "PS", "MT", "MS",
                                                                                regular ? "Regular" : nullptr));
  };
  for (const FontRecord& record : m_records) {
    // An exact match overwrites an earlier one, so the last such record in collection order holds
    // the slot. The break ends only this group; the record is still tried on the next.
    for (int32_t slot : {0, 4, 5})
      if (test(record, names[slot][0], kSlots[slot].regular)) {
        m_slots[slot] = record;
        break;
      }
    for (int32_t slot : {6, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14})
      if (test(record, names[slot][0], kSlots[slot].regular)) {
        m_slots[slot] = record;
        break;
      }
  }
  // Here the first matching record keeps the slot. There is no break after a hit because one face
  // may serve several slots: "Liberation Sans Narrow" fills both 4 and 6.
  for (int pass = 0; pass < 2; ++pass) {
    for (const FontRecord& record : m_records) {
      for (int32_t slot : {0, 4, 5, 6, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14}) {
        if (m_slots.count(slot))
          continue;
        // Slot 6 accepts "Regular" for its exact name only, not for the substitutes.
        if (test(record, names[slot][pass == 0 ? 1 : 2], kSlots[slot].regular && slot != 6))
          m_slots[slot] = record;
      }
    }
  }
}

// An empty slot returns false and leaves the record alone, which lets MapName chain alternatives
// with || and answer with the first that is filled.
bool Fonts::FontCollector::Slot(int32_t slot, FontRecord& record) const {
  const auto found = m_slots.find(slot);
  if (found == m_slots.end())
    return false;
  record = found->second;
  return true;
}

void Fonts::FontCollector::GetSystemFonts(std::vector<std::pair<std::string, std::wstring>>& fonts) const {
  fonts.clear();
  for (const FontRecord& record : m_records)
    fonts.emplace_back(record.name, record.path);
}

// The results are cleared before the font is checked, so no stale answer remains when a null font
// throws.
void Fonts::FontCollector::GetFontMapping(ADP::Dictionary_FontPtr font, std::string& name, std::wstring& path) const {
  name.clear();
  path.clear();
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::AutoLockPtr pin(font);
  uint32_t flags = 0;
  try {
    if (font->FontDescriptor)
      flags = font->FontDescriptor->FlagsValue;
  } catch (const KOB::Errors& errors) {
    // A descriptor that cannot be read says nothing of the font's style; the
    // font still maps by its name, as any optional entry refused.
    flags = 0;
    ADP::Warn("font " + BasicFont::GetBaseFontName(font) + ": font descriptor not read (" +
              (errors.empty() ? std::string("error") : errors.back().GetCode()) + "), mapped without its flags");
  }
  MapName(BasicFont::GetBaseFontName(font), flags, name, path, IsCJKCollection(font), __PRETTY_FUNCTION__);
}

// True for a Type0 font with exactly one descendant whose system info names Adobe and one of four
// orderings. An ordering such as Identity says nothing of the script and gives false, as does a
// descendant that cannot be read.
bool Fonts::FontCollector::IsCJKCollection(const ADP::Dictionary_FontPtr& font) {
  if (font->SubtypeValue != ADP::Dictionary_Font::Type0 || font->DescendantFonts.size() != 1 ||
      !font->DescendantFonts[0])
    return false;
  try {
    const auto& descendant = font->DescendantFonts[0];
    ADP::Memory::AutoLockPtr pin(descendant);
    if (!descendant->CIDSystemInfo)
      return false;
    const std::string& ordering = descendant->CIDSystemInfo->Ordering;
    return descendant->CIDSystemInfo->Registry == "Adobe" &&
           (ordering == "GB1" || ordering == "CNS1" || ordering == "Japan1" || ordering == "Korea1");
  } catch (const KOB::Errors&) {
    return false;
  }
}

// Each stage returns as soon as it has an answer, so their order is the order of preference. The
// parameter n is a copy that gets rewritten along the way; place is the caller's name for the
// error report.
void Fonts::FontCollector::MapName(std::string n, uint32_t flags, std::string& name, std::wstring& path,
                                   bool cjk, const char* place) const {
  using FontCollectorDetail::Contains;
  name.clear();
  path.clear();
  auto answer = [&](const FontRecord& record) {
    name = record.name;
    path = record.path;
  };
  // Keeps the requested name before any rewriting, less a six-character subset tag:
  // "ABCDEF+Helvetica" gives "Helvetica". The standard substitutes are chosen by it. The tag stays
  // in n, so the equality tests below apply to untagged names, while Contains sees past it.
  std::string plain = n;
  if (plain.size() > 7 && plain[6] == '+')
    plain = plain.substr(7);
  // Blanks the word out so that it cannot match a record's "Extra": "ExtraBold" is then scored as
  // "Bold".
  if (Contains(n, "Extra") && !Contains(n, "MT"))
    FontCollectorDetail::Replace(n, "Extra", "     ");
  if (n == "Times-Roman")
    n = "Times New Roman";
  else if (n == "Times-Bold")
    n = "Times New Roman Bold";
  else if (n == "Times-Italic")
    n = "Times New Roman Italic";
  else if (n == "Times-BoldItalic")
    n = "Times New Roman Bold Italic";
  FontRecord record;
  // Helvetica is looked up as Arial with its style spelled out in words:
  // "Helvetica-Condensed-BoldOblique" becomes "Arial Narrow Bold Italic". The whole name is
  // replaced, any subset tag included.
  if (Contains(n, "Helvetica")) {
    if (Contains(n, "UltraCompressed") && (Slot(6, record) || Slot(4, record)))
      return answer(record);
    std::string arial = "Arial";
    if (Contains(n, "Cond") || Contains(n, "Narrow") || Contains(n, "Thin") || Contains(n, "Compressed"))
      arial += " Narrow";
    if (Contains(n, "Bold") || Contains(n, "Black"))
      arial += " Bold";
    if (Contains(n, "Oblique"))
      arial += " Italic";
    n = arial;
  }
  if (n == "Courier")
    n = "Courier New";
  else if (n == "Courier-Bold")
    n = "Courier New Bold";
  else if (n == "Courier-Oblique")
    n = "Courier New Italic";
  else if (n == "Courier-BoldOblique")
    n = "Courier New Bold Italic";
  if (Contains(n, "+Symbol") || n.compare(0, 6, "Symbol") == 0)
    n = "Symbol";
  // The numbered fonts are tested first, since the plain name is contained in theirs.
  if (Contains(n, "Wingdings3") || Contains(n, "Wingdings.3"))
    n = "Wingdings 3";
  else if (Contains(n, "Wingdings2") || Contains(n, "Wingdings.2"))
    n = "Wingdings 2";
  else if (Contains(n, "Wingdings"))
    n = "Wingdings";
  // Styles known only from the descriptor are added to the name, so that they count in the scoring
  // like written ones.
  const bool flagItalic = (flags & ADP::Dictionary_FontDescriptor::Italic) != 0;
  const bool flagBold = (flags & ADP::Dictionary_FontDescriptor::ForceBold) != 0;
  if (!Contains(n, "Italic") && flagItalic)
    n += " Italic";
  if (!Contains(n, "Bold") && !Contains(n, "bold") && flagBold)
    n += " Bold";
  // With both words present "Black" decides the weight, so "Bold" is taken out before it can
  // favour a bold face. The later bold test still holds through "Black".
  if (Contains(n, "Bold") && Contains(n, "Black"))
    FontCollectorDetail::Replace(n, "Bold", "");

  // Answered from the resource file directly, before scoring, because the constructor keeps that
  // file out of the records. There is no fallback: a failure gets the file name added and is
  // thrown on.
  if (Contains(n, "ZapfDingbats")) {
    try {
      path = COS::GetResourceFullPath(L"Fonts/ZAPFDING.TTF", false);
      name = "ZapfDingbats";
      return;
    } catch (KOB::Errors& errors) {
      errors.Add(KOB::ErrorCode(GetErrorName(ERR_MISSING_RESOURCE)), place, __LINE__,
                 std::wstring(L"ZAPFDING.TTF"));
      throw;
    }
  }

  const FontRecord* best = nullptr;
  FontCollectorDetail::Score bestScore;
  bool anyCandidate = false;
  // When a Goudy without "Stout" is asked for, a Goudy Stout face may not win a tie merely by
  // having fewer missed words.
  const bool goudyPlain = Contains(n, "Goudy") && !Contains(n, "Stout");
  for (const FontRecord& candidate : m_records) {
    const FontCollectorDetail::Score score = FontCollectorDetail::ScoreRecord(candidate, n);
    anyCandidate = anyCandidate || score.candidate;
    if (!score.candidate || score.matched == 0)
      continue;
    // More matched weight wins, then less missed weight; a full tie keeps the earlier record. For
    // "Arial Bold", "Arial MT" has 3 matched, "Arial Bold MT" 6 with 1 missed, and "Arial Bold
    // Italic MT" 6 with 4 missed, so the second is taken.
    if (!best || score.matched > bestScore.matched) {
      best = &candidate;
      bestScore = score;
    } else if (score.matched == bestScore.matched && score.missed < bestScore.missed &&
               !(goudyPlain && Contains(candidate.name, "Goudy") && Contains(candidate.name, "Stout"))) {
      best = &candidate;
      bestScore = score;
    }
  }
  bool rejected = false;
  if (best) {
    const bool old = std::find(best->words.begin(), best->words.end(), "Old") != best->words.end();
    // A record with "Old" that shares nothing but a listed prefix is too weak a match. Any other
    // best record is the answer, so the code below runs only when no record fits or this one was
    // refused.
    if (bestScore.missed > 1 && bestScore.matched == 1 && old)
      rejected = true;
    else
      return answer(*best);
  }
  const bool bold = Contains(n, "Bold") || Contains(n, "Black") || flagBold;
  const bool italic = Contains(n, "Italic") || flagItalic;
  {
    // A standard font whose renamed family is not installed keeps its own
    // design and advances through the shipped substitute, in the style the
    // name and the flags ask for: the slots would give Times, Courier and
    // Symbol a sans face whose wider letters overrun the file's widths, and
    // even a slot's Liberation face of the same family has advances rounded
    // to 1/2048 em, not the published widths (space 278, not 277.83) that
    // every reader places the font's text by: edited and aligned text would
    // be written with adjustments the readers place otherwise.
    std::string standard;
    // IsStandardName needs the exact name, so "Helvetica-Condensed" does not qualify and goes on
    // to the narrow slots. "Times-Roman" with both the bold and italic flags becomes
    // "Times-BoldItalic" and is served by NimbusRoman-BoldItalic.
    if (plain.compare(0, 9, "Helvetica") == 0 && FontCollectorDetail::IsStandardName(plain))
      standard = bold && italic ? "Helvetica-BoldOblique"
                 : bold         ? "Helvetica-Bold"
                 : italic       ? "Helvetica-Oblique"
                                : "Helvetica";
    else if (plain.compare(0, 5, "Times") == 0 && FontCollectorDetail::IsStandardName(plain))
      standard = bold && italic ? "Times-BoldItalic" : bold ? "Times-Bold" : italic ? "Times-Italic" : "Times-Roman";
    else if (plain.compare(0, 7, "Courier") == 0 && FontCollectorDetail::IsStandardName(plain))
      standard = bold && italic ? "Courier-BoldOblique" : bold ? "Courier-Bold" : italic ? "Courier-Oblique" : "Courier";
    else if (plain == "Symbol")
      standard = plain;
    if (!standard.empty() && FindStandard(standard, record))
      return answer(record);
  }
  if (cjk) {
    // Chinese, Japanese and Korean text that embeds no program and has no
    // installed font of its name draws with the shipped CJK face: the slots'
    // Latin faces would show only boxes.
    try {
      path = COS::GetResourceFullPath(L"Fonts/DroidSansFallbackFull.ttf", false);
      name = "DroidSansFallbackFull";
      return;
    } catch (const KOB::Errors&) {
      // Unlike ZapfDingbats, a missing CJK file is no failure; the path is cleared and the search
      // goes on with the slots.
      path.clear();
    }
  }
  if (!rejected && !anyCandidate) {
    if (Contains(n, "Futura")) {
      if (Contains(n, "Condensed") && ((Contains(n, "Bold") && Slot(1, record)) || Slot(6, record) || Slot(4, record)))
        return answer(record);
      if (Slot(1, record))
        return answer(record);
    }
    if (Contains(n, "MyriadMM") && Slot(5, record))
      return answer(record);
    if (Contains(n, "Frutiger")) {
      const bool heavy = Contains(n, "Bold") || Contains(n, "Black");
      if (Contains(n, "Light") && Slot(4, record))
        return answer(record);
      if (Contains(n, "Italic") && ((heavy && Slot(3, record)) || Slot(2, record)))
        return answer(record);
      if ((heavy && Slot(1, record)) || Slot(0, record))
        return answer(record);
    }
  }
  const bool fixed = (flags & ADP::Dictionary_FontDescriptor::FixedPitch) != 0;
  const bool serif = (flags & ADP::Dictionary_FontDescriptor::Serif) != 0;
  // A narrow or condensed sans font keeps its narrow letters: its text would
  // otherwise overrun the widths the file gives it.
  const bool narrow =
      Contains(n, "Narrow") || Contains(n, "Condensed") || Contains(n, "Cond") || Contains(n, "Compressed");
  // Width comes before slant and weight: a narrow italic sans gets an upright narrow face when
  // slot 4 is filled, and a bold one takes slot 4 if 5 is empty.
  if (narrow && !fixed && !serif && ((bold && Slot(5, record)) || Slot(4, record)))
    return answer(record);
  // From here the style is relaxed step by step: bold italic, italic, bold, plain. At each step a
  // fixed-pitch face is tried first, then serif or sans; a bold serif font that is not fixed takes
  // slot 8, and slot 7 if 8 is empty.
  if (bold && italic && ((fixed && Slot(14, record)) || Slot(serif ? 10 : 3, record)))
    return answer(record);
  if (italic && ((fixed && Slot(13, record)) || Slot(serif ? 9 : 2, record)))
    return answer(record);
  if (bold && ((fixed && Slot(12, record)) || Slot(serif ? 8 : 1, record)))
    return answer(record);
  if ((fixed && Slot(11, record)) || Slot(serif ? 7 : 0, record))
    return answer(record);
  // Reached when even the plain slots are empty: any font is better than none, so the first record
  // answers.
  if (!m_records.empty())
    answer(m_records.front());
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
