#include "engine/fonts/CommonFonts.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "pdf/dal/helpers/FontCatalogueCache.h"
#include "pdf/dal/helpers/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <unordered_set>

namespace Brevanteclor {
namespace WRT {

namespace CommonFontsDetail {

struct Row {
  const wchar_t* common;
  const wchar_t* ignorable1;
  const wchar_t* ignorable2;
  const wchar_t* liberation;
  const wchar_t* dejaVu;
};

const Row kRows[21] = {
    {L"Times New Roman", L"MS", L"Regular", L"Liberation Serif", L"Deja Vu Serif"},
    {L"Times New Roman Bold", L"MS", nullptr, L"Liberation Serif Bold", L"Deja Vu Serif Bold"},
    {L"Times New Roman Italic", L"MS", nullptr, L"Liberation Serif Italic", L"Deja Vu Serif Italic"},
    {L"Times New Roman Bold Italic", L"MS", nullptr, L"Liberation Serif Bold Italic", L"Deja Vu Serif Bold Italic"},
    {L"Arial", L"MS", L"Regular", L"Liberation Sans", L"Deja Vu Sans"},
    {L"Arial Bold", L"MS", nullptr, L"Liberation Sans Bold", L"Deja Vu Sans Bold"},
    {L"Arial Italic", L"MS", nullptr, L"Liberation Sans Italic", L"Deja Vu Sans Italic"},
    {L"Arial Bold Italic", L"MS", nullptr, L"Liberation Sans Bold Italic", L"Deja Vu Sans Bold Italic"},
    {L"Arial Narrow", L"MS", nullptr, L"Liberation Sans Narrow", L"Deja Vu Sans Condensed"},
    {L"Arial Narrow Bold", L"MS", L"Regular", L"Liberation Sans Narrow Bold", L"Deja Vu Sans Condensed Bold"},
    {L"Arial Narrow Italic", L"MS", nullptr, L"Liberation Sans Narrow Italic", L"Deja Vu Sans Condensed Italic"},
    {L"Arial Narrow Bold Italic", L"MS", nullptr, L"Liberation Sans Narrow Bold Italic",
     L"Deja Vu Sans Condensed Bold Italic"},
    {L"Arial Unicode MS", L"Regular", nullptr, nullptr, nullptr},
    {L"Courier New", L"MS", nullptr, L"Liberation Mono", L"Deja Vu Sans Mono"},
    {L"Courier New Bold", L"MS", L"Regular", L"Liberation Mono Bold", L"Deja Vu Sans Mono Bold"},
    {L"Courier New Italic", L"MS", nullptr, L"Liberation Mono Italic", L"Deja Vu Sans Mono Italic"},
    {L"Courier New Bold Italic", L"MS", nullptr, L"Liberation Mono Bold Italic", L"Deja Vu Sans Mono Bold Italic"},
    {L"Symbol", L"MS", nullptr, L"Open Symbol", nullptr},
    {L"Wingdings", L"Regular", nullptr, nullptr, nullptr},
    {L"Wingdings 2", L"Regular", nullptr, nullptr, nullptr},
    {L"Wingdings 3", L"Regular", nullptr, nullptr, nullptr}};

const int kFallback[17][16] = {
    {4, 12, 8, 1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16}, {5, 9, 0, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16},
    {6, 10, 0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16}, {7, 11, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16},
    {12, 8, 0, 5, 6, 7, 9, 10, 11, 1, 2, 3, 13, 14, 15, 16}, {9, 1, 4, 6, 7, 8, 10, 11, 12, 0, 2, 3, 13, 14, 15, 16},
    {10, 2, 4, 5, 7, 8, 9, 11, 12, 0, 1, 3, 13, 14, 15, 16}, {11, 3, 4, 5, 6, 8, 9, 10, 12, 0, 1, 2, 13, 14, 15, 16},
    {4, 12, 9, 10, 11, 5, 6, 7, 0, 1, 2, 3, 13, 14, 15, 16}, {5, 1, 8, 10, 11, 4, 6, 7, 12, 0, 2, 3, 13, 14, 15, 16},
    {6, 2, 8, 9, 11, 4, 5, 7, 12, 0, 1, 3, 13, 14, 15, 16},  {7, 3, 8, 9, 10, 4, 5, 6, 12, 0, 1, 2, 13, 14, 15, 16},
    {4, 8, 0, 5, 6, 7, 9, 10, 11, 1, 2, 3, 13, 14, 15, 16},  {14, 15, 16, 0, 4, 8, 12, 1, 2, 3, 5, 6, 7, 9, 10, 11},
    {13, 15, 16, 1, 5, 9, 0, 2, 3, 4, 6, 7, 8, 10, 11, 12},  {13, 14, 16, 2, 6, 10, 0, 1, 3, 4, 5, 7, 8, 9, 11, 12},
    {13, 14, 15, 3, 7, 11, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12}};

struct State {
  std::mutex lock;
  std::vector<std::shared_ptr<FontRecord>> installed;
  std::map<CommonFontType, std::shared_ptr<FontRecord>> table;
  std::map<CommonFontType, CommonFontSource> sources;
  int count = 0;
  SystemFontSource source;
  // Bumped by every SetSystemFontSource, so a build still owed can tell
  // whether the source it was asked with is still the current one.
  uint64_t sourceGeneration = 0;
  // The build an initialisation asked for, done on the first read: most runs
  // never need a substitute font, and the scan and fontconfig set-up are
  // about half of a small document's whole cost.
  bool owed = false;
  SystemFontSource owedSource;
  uint64_t owedGeneration = 0;
};

State& GetState() {
  static State state;
  return state;
}

std::shared_ptr<FontRecord> Entry(State& s, int type) {
  auto it = s.table.find(static_cast<CommonFontType>(type));
  return it == s.table.end() ? nullptr : it->second;
}

// The types with a fontconfig query, and their query.
bool Query(int type, std::string& family, int& weight, int& slant, int& width, bool& mono) {
  if (type < 0 || type > 16 || type == 12)
    return false;
  const int family4 = type < 4 ? 0 : type < 8 ? 1 : type < 12 ? 2 : 3;
  const int style = type < 12 ? type % 4 : (type - 13);
  static const char* const families[] = {"Times New Roman", "Arial", "Arial Narrow", "Courier New"};
  family = families[family4];
  weight = (style & 1) ? 200 : 80;
  slant = (style & 2) ? 100 : 0;
  width = family4 == 2 ? 75 : 100;
  mono = family4 == 3;
  return true;
}

// The first word of a name that no row lets a match skip ("PS", "MT" and
// every row's ignorable words): a record can match a row only when this word
// of its name is the first word of the row's name, so the rows whose first
// word differs are passed over without matching (a few hundred fonts times
// some fifty names).
bool Skippable(const std::wstring& word) {
  return word == L"PS" || word == L"MT" || word == L"MS" || word == L"Regular";
}

const std::wstring& KeyWord(const std::vector<std::wstring>& words) {
  static const std::wstring none;
  for (const std::wstring& w : words)
    if (!Skippable(w))
      return w;
  return none;
}

// The common name's first word, or null when the shortcut cannot hold for it
// (no words, or a first word a match may skip: then every record is matched).
struct RowKey {
  std::wstring word;
  bool usable = false;
};

RowKey KeyOf(const wchar_t* commonName) {
  RowKey key;
  if (!commonName)
    return key;
  const std::wstring name(commonName);
  const size_t from = name.find_first_not_of(L' ');
  if (from == std::wstring::npos)
    return key;
  const size_t to = name.find(L' ', from);
  key.word = name.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from);
  key.usable = !Skippable(key.word);
  return key;
}

bool MayMatch(const RowKey& key, const std::wstring& recordKey) { return !key.usable || key.word == recordKey; }

void SubstitutePass(State& s, bool liberation, const std::vector<int>& types) {
  RowKey keys[21];
  for (int t : types)
    keys[t] = KeyOf(liberation ? kRows[t].liberation : kRows[t].dejaVu);
  for (const auto& record : s.installed) {
    const std::wstring& recordKey = KeyWord(record->words);
    for (int t : types) {
      const Row& row = kRows[t];
      const wchar_t* substitute = liberation ? row.liberation : row.dejaVu;
      if (!substitute || !MayMatch(keys[t], recordKey) || Entry(s, t))
        continue;
      if (record->IsMatch(substitute, row.ignorable1, row.ignorable2)) {
        s.table[static_cast<CommonFontType>(t)] = record;
        s.sources[static_cast<CommonFontType>(t)] =
            liberation ? CommonFontSource::liberation : CommonFontSource::dejaVu;
        break;
      }
    }
  }
}

void RemoveRecords(State& s, const std::wstring& name) {
  auto& list = s.installed;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const std::shared_ptr<FontRecord>& r) { return r->name == name; }),
      list.end());
}

void BuildTable(State& s) {
  s.table.clear();
  s.sources.clear();
  for (int t = 0; t <= 20; ++t) {
    s.table[static_cast<CommonFontType>(t)] = nullptr;
    s.sources[static_cast<CommonFontType>(t)] = CommonFontSource::none;
  }
  static const int order[] = {0, 1, 2, 3, 12, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19, 20, 18};
  RowKey keys[21];
  for (int t = 0; t <= 20; ++t)
    keys[t] = KeyOf(kRows[t].common);
  for (const auto& record : s.installed) {
    const std::wstring& recordKey = KeyWord(record->words);
    for (int t : order) {
      const Row& row = kRows[t];
      if (!MayMatch(keys[t], recordKey) || !record->IsMatch(row.common, row.ignorable1, row.ignorable2))
        continue;
      std::shared_ptr<FontRecord>& entry = s.table[static_cast<CommonFontType>(t)];
      if (!(entry && entry->name == row.common)) {
        entry = record;
        s.sources[static_cast<CommonFontType>(t)] = CommonFontSource::installed;
      }
      break;
    }
  }
}

// fontconfig's matches for the types the table still lacks, as the user's
// cache file keeps them while nothing fontconfig read has changed: setting
// fontconfig up parses its whole configuration (some 28 M instructions, half
// of a text conversion's start-up). paths[t] stays empty where nothing
// matches.
void MatchInstalled(State& s, std::wstring (&paths)[21]) {
  using Cache = MUZ::DAL::Helpers::FontCatalogueCache;
  struct Wanted {
    int type;
    std::string family;
    int weight, slant, width;
    bool mono;
    std::string key;
  };
  std::vector<Wanted> wanted;
  std::string key = Cache::EnvironmentKey() + "matches";
  for (int t = 0; t <= 16; ++t) {
    Wanted w;
    if (Entry(s, t) || !Query(t, w.family, w.weight, w.slant, w.width, w.mono))
      continue;
    w.type = t;
    w.key = w.family + "/" + std::to_string(w.weight) + "/" + std::to_string(w.slant) + "/" + std::to_string(w.width) +
            (w.mono ? "/mono" : "");
    key += ";" + w.key;
    wanted.push_back(std::move(w));
  }
  if (wanted.empty())
    return;
  const Cache cache(Cache::DefaultFile("font-matches"), key);
  const Cache::RawList found = cache.Get([&wanted] {
    Cache::Catalogue catalogue;
    FcInit();
    catalogue.watched = Cache::FontconfigInputs();
    for (const Wanted& w : wanted) {
      std::wstring file;
      if (FindSystemFontFile(w.family, file, w.weight, w.slant, w.width, w.mono)) {
        const KOB::U8String bytes = KOB::WStrToU8(file);
        catalogue.fonts.emplace_back(w.key, std::string(bytes.begin(), bytes.end()));
      }
    }
    return catalogue;
  });
  for (const Wanted& w : wanted)
    for (const auto& match : found)
      if (match.first == w.key) {
        KOB::U8ToWStr(KOB::U8String(match.second.begin(), match.second.end()), paths[w.type]);
        break;
      }
}

// The scan and the table, from the given source; caller holds the lock.
void Build(State& s, const SystemFontSource& source) {
  if (s.installed.capacity() < 200)
    s.installed.reserve(200);
  std::vector<std::pair<std::string, std::wstring>> fonts;
  if (source.scan) {
    source.scan(fonts);
  } else {
    MUZ::DAL::Helpers::Fonts scanner;
    scanner.GetSystemFonts(fonts);
  }
  std::unordered_set<std::wstring> seen;
  for (const auto& r : s.installed)
    seen.insert(r->rawName);
  for (const auto& font : fonts) {
    std::wstring raw = KOB::StrToWStr(font.first, L' ');
    if (!seen.insert(raw).second)
      continue;
    auto record = std::make_shared<FontRecord>();
    record->rawName = std::move(raw);
    record->filePath = font.second;
    record->SplitName();
    s.installed.push_back(record);
  }
  BuildTable(s);
  const std::vector<int> typesWithSubstitutes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
  SubstitutePass(s, true, typesWithSubstitutes);
  SubstitutePass(s, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16});
  std::wstring paths[21];
  if (source.find) {
    for (int t = 0; t <= 16; ++t) {
      std::string family;
      int weight, slant, width;
      bool mono;
      std::wstring file;
      if (!Entry(s, t) && Query(t, family, weight, slant, width, mono) &&
          source.find(family, file, weight, slant, width, mono))
        paths[t] = file;
    }
  } else {
    MatchInstalled(s, paths);
  }
  for (int t = 0; t <= 20; ++t) {
    if (Entry(s, t) || paths[t].empty())
      continue;
    for (const auto& record : s.installed)
      if (record->filePath == paths[t]) {
        s.table[static_cast<CommonFontType>(t)] = record;
        s.sources[static_cast<CommonFontType>(t)] = CommonFontSource::fontconfig;
        break;
      }
  }
  for (const wchar_t* name :
       {L"Symbol", L"Wingdings", L"Wingdings 2", L"Wingdings 3", L"ZapfDingbats", L"Webdings", L"Arial Unicode MS"})
    RemoveRecords(s, name);
}

void BuildOwed(State& s) {
  if (!s.owed)
    return;
  s.owed = false;
  const SystemFontSource source = s.owedSource;
  s.owedSource = SystemFontSource();
  Build(s, source);
}

} // namespace CommonFontsDetail

std::mutex& GetFontLock() { return CommonFontsDetail::GetState().lock; }

void SetSystemFontSource(const SystemFontSource& source) {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  s.source = source;
  ++s.sourceGeneration;
  // Records of another source must not mix with the new one's; a build still
  // owed would only have been cleared here.
  if (s.count == 0) {
    s.owed = false;
    s.owedSource = SystemFontSource();
    s.installed.clear();
    s.table.clear();
    s.sources.clear();
  }
}

std::vector<std::shared_ptr<FontRecord>>& GetInstalledFontRecords() {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  CommonFontsDetail::BuildOwed(s);
  return s.installed;
}

void RemoveFontRecords(const std::wstring& name) {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  CommonFontsDetail::BuildOwed(s);
  CommonFontsDetail::RemoveRecords(s, name);
}

void FontEnum_RemoveFont(const std::wstring& name) {
  std::lock_guard<std::mutex> guard(GetFontLock());
  RemoveFontRecords(name);
}

void InitializeCommonFonts() {
  namespace D = CommonFontsDetail;
  D::State& s = D::GetState();
  D::BuildOwed(s);
  D::BuildTable(s);
}

void BuildOwedCommonFonts() {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.owed)
    return;
  const SystemFontSource source = s.owedSource;
  try {
    CommonFontsDetail::BuildOwed(s);
  } catch (...) {
    // Still owed: the first reader builds again and its page reports the
    // failure, as it would have without the build ahead.
    s.owed = true;
    s.owedSource = source;
    throw;
  }
}

void InitializeCommonFontsWithLinuxSubstitues(bool) {
  namespace D = CommonFontsDetail;
  D::State& s = D::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.count > 0) {
    ++s.count;
    return;
  }
  // A build still owed from a source replaced since is done now, as it would
  // have been at its initialisation: its records stay in the catalogue.
  if (s.owed && s.owedGeneration != s.sourceGeneration)
    D::BuildOwed(s);
  s.owed = true;
  s.owedSource = s.source;
  s.owedGeneration = s.sourceGeneration;
  ++s.count;
}

void UnInitializeCommonFonts() {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.count > 0)
    --s.count;
}

void GetCommonFontData(CommonFontType type, std::wstring& family, std::wstring& face, std::wstring& file) {
  namespace D = CommonFontsDetail;
  D::State& s = D::GetState();
  auto serve = [&](const std::shared_ptr<FontRecord>& r) {
    family = r->name;
    face = r->faceName;
    file = r->filePath;
  };
  const unsigned t = static_cast<unsigned>(type);
  if (t > 20)
    WRT_THROW(inconsistency, static_cast<int>(type));
  D::BuildOwed(s);
  if (auto r = D::Entry(s, static_cast<int>(t))) {
    serve(r);
    return;
  }
  if (t <= 16) {
    for (int f : D::kFallback[t])
      if (auto r = D::Entry(s, f)) {
        serve(r);
        return;
      }
  } else {
    for (int f = 0; f <= 20; ++f)
      if (auto r = D::Entry(s, f)) {
        serve(r);
        return;
      }
  }
  WRT_THROW(notInitialized, static_cast<int>(type));
}

bool HasCommonFontRecord(CommonFontType type) {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  CommonFontsDetail::BuildOwed(s);
  return static_cast<unsigned>(type) <= 20 && CommonFontsDetail::Entry(s, type) != nullptr;
}

std::vector<CommonFontEntry> GetCommonFontTable() {
  namespace D = CommonFontsDetail;
  D::State& s = D::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  D::BuildOwed(s);
  std::vector<CommonFontEntry> out;
  for (int t = 0; t <= 20; ++t) {
    const CommonFontType type = static_cast<CommonFontType>(t);
    auto src = s.sources.find(type);
    out.push_back({type, D::Entry(s, t), src == s.sources.end() ? CommonFontSource::none : src->second});
  }
  return out;
}

std::vector<FontRecord> GetInstalledFonts() {
  CommonFontsDetail::State& s = CommonFontsDetail::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  CommonFontsDetail::BuildOwed(s);
  std::vector<FontRecord> out;
  for (const auto& r : s.installed)
    out.push_back(*r);
  return out;
}

bool FindSystemFontFile(const std::string& family, std::wstring& file, int weight, int slant, int width,
                        bool monospace) {
  FcPattern* pattern = FcPatternCreate();
  FcPattern* match = nullptr;
  bool ok = false;
  try {
    if (pattern && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())) &&
        FcPatternAddInteger(pattern, FC_WEIGHT, weight) && FcPatternAddInteger(pattern, FC_WIDTH, width) &&
        FcPatternAddInteger(pattern, FC_SLANT, slant) &&
        (!monospace || FcPatternAddInteger(pattern, FC_SPACING, FC_MONO)) &&
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern) && FcConfigSubstitute(nullptr, pattern, FcMatchFont)) {
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      match = FcFontMatch(nullptr, pattern, &result);
      FcChar8* path = nullptr;
      if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // Converted aside: a path that is not UTF-8 gives false and leaves the
        // caller's path as it was.
        const std::string p(reinterpret_cast<const char*>(path));
        std::wstring converted;
        KOB::U8ToWStr(KOB::U8String(p.begin(), p.end()), converted);
        file.swap(converted);
        ok = true;
      }
    }
  } catch (...) {
    ok = false;
  }
  if (match)
    FcPatternDestroy(match);
  if (pattern)
    FcPatternDestroy(pattern);
  return ok;
}

} // namespace WRT
} // namespace Brevanteclor
