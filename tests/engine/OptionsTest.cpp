/*
 * Checks the engine's option set, with its OCR and R2V records, from key definitions up to files
 * on disk. Key-list macros are expanded with local check macros, and what they yield is compared
 * with a documented list, while hand-written tests cover setters, enumeration words, number texts
 * and applicability. The tree tests build property nodes by hand or through Save, pass them
 * through XML where needed and give them to Load. Failures are compared as ordered lists of error
 * entries, so a test fixes the cause and the loaders that wrapped it. Loading works in place from
 * the defaults, and several tests depend on that to tell what a failed call leaves behind.
 */
#include "tests/engine/EngineTestSupport.h"

#include "common/StringConversions.h"
#include "engine/options/Options.h"
#include "engine/properties/Property.h"
#include "engine/properties/PropertyFiles.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <locale>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace OptionsKeysTest {

using namespace EngineTest;

// The entries of what body threw, oldest first: code and Data1.
struct Entry {
  // Equality takes in both fields, so comparing two vectors of entries fixes the error codes,
  // their texts and their order at once.
  std::string code;
  std::wstring data1;
  bool operator==(const Entry& o) const { return code == o.code && data1 == o.data1; }
};
// The test framework calls this when a comparison fails. It prints the length of data1 instead of
// the text, because a narrow stream has no inserter for a wide string.
std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << e.code << "(" << e.data1.size() << ")"; }

// An empty result means that body threw nothing. An exception of another type is not caught here
// and leaves the helper, so it fails the calling test instead of looking like an empty list.
template <class Body> std::vector<Entry> Thrown(Body body) {
  std::vector<Entry> entries;
  try {
    body();
  } catch (const KOB::Errors& errors) {
    for (const auto& e : errors)
      entries.push_back({e.GetCode(), e.GetData1()});
  }
  return entries;
}

// A node without children, the form in which a value key is saved.
Property Leaf(const std::wstring& name, const std::wstring& value) {
  Property p;
  p.name = name;
  p.value = value;
  return p;
}

// The root is named Options even when the tree goes to the OCR or R2V loader. Those loads succeed
// in the tests below, so the loaders look at the children and not at the name of the node handed
// to them.
Property Tree(const std::vector<Property>& children) {
  Property p;
  p.name = L"Options";
  p.subs.assign(children.begin(), children.end());
  return p;
}

// Two uses share this code: the entry for a name or text that cannot be taken, which carries that
// text, and the closing entry a loader adds, which carries an empty text.
const std::string wrongFormatCode = "WRT::wrongFormat";

// One step past a limit in the key's own type; false where the limit is the
// type's own end (nothing lies beyond it).
template <class T> bool StepBeyond(T limit, bool below, T& out) {
  // The step goes through int32_t because an enumeration has no arithmetic of its own. A lower
  // limit of 0 gives -1, a value without an enumerator, which the setter has to refuse.
  if constexpr (std::is_enum<T>::value) {
    out = static_cast<T>(static_cast<int32_t>(limit) + (below ? -1 : 1));
    return true;
  } else if constexpr (std::is_floating_point<T>::value) {
    // The neighbouring representable double is the tightest possible probe. From 0 downwards it is
    // the smallest negative denormal, and from the largest finite double upwards it is infinity,
    // so even the widest limits have something beyond them.
    out = std::nextafter(limit, below ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity());
    return true;
  } else {
    // Without this check an unsigned limit would wrap: 0 - 1 in uint32_t is 4294967295, which
    // could lie within the limits and be accepted. For a uint8_t key with an upper limit of 255
    // there is likewise nothing to try.
    if (limit == (below ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max()))
      return false;
    // For the narrow types limit + 1 is computed as int and cast back. The check above has made
    // sure that the result still fits T.
    out = static_cast<T>(below ? limit - 1 : limit + 1);
    return true;
  }
}

// Every limited key, from the key description: the default, both limits
// kept, one step outside either refused with the value kept.
template <class Rec, class T, class Get, class Set>
void CheckLimitedKey(const char* name, Get get, Set set, T lo, T hi, T def) {
  SCOPED_TRACE(name);
  Rec rec;
  EXPECT_TRUE(get(rec) == def);
  // These two lines test the documented numbers themselves. They use negated less-than because T
  // may be an enumeration or a double, and they still allow lo, def and hi to coincide.
  EXPECT_FALSE(hi < lo);
  EXPECT_FALSE(def < lo || hi < def) << "default outside the limits";
  set(rec, lo);
  EXPECT_TRUE(get(rec) == lo);
  set(rec, hi);
  EXPECT_TRUE(get(rec) == hi);
  // Stays unset when StepBeyond returns false, so it is read only inside the branches below. The
  // record holds hi at this point, and both refusals are checked against that value, which also
  // shows that a failed setter wrote nothing.
  T beyond;
  if (StepBeyond(lo, true, beyond)) {
    EXPECT_EQ(ThrownCode([&] { set(rec, beyond); }), "WRT::outOfRange");
    EXPECT_TRUE(get(rec) == hi);
  }
  if (StepBeyond(hi, false, beyond)) {
    EXPECT_EQ(ThrownCode([&] { set(rec, beyond); }), "WRT::outOfRange");
    EXPECT_TRUE(get(rec) == hi);
  }
  if constexpr (std::is_floating_point<T>::value) {
    // A NaN is below no limit and above none: it is stored, and the record
    // holding it equals no record, not even itself.
    EXPECT_EQ(ThrownCode([&] { set(rec, std::numeric_limits<T>::quiet_NaN()); }), "");
    EXPECT_TRUE(std::isnan(get(rec)));
    EXPECT_FALSE(rec == rec);
    // The record still holds the NaN here, so an infinity that slipped through would show as a
    // value that is no longer NaN. The check needs isnan because a comparison with NaN is false
    // whatever is stored.
    for (T infinity : {std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity()}) {
      EXPECT_EQ(ThrownCode([&] { set(rec, infinity); }), "WRT::outOfRange");
      EXPECT_TRUE(std::isnan(get(rec)));
    }
  }
  // The same value again is kept without complaint.
  set(rec, hi);
  // For a double key this also shows the way back from NaN: an ordinary value within the limits
  // replaces it.
  EXPECT_TRUE(get(rec) == hi);
}

// The option keys as their documentation lists them (tests/engine/OptionLimits.txt):
// the record under test is held to that list, never to the key table that
// defines it, so a limit or default mistyped in the table shows here.
struct DocumentedKey {
  // The six columns as text, in file order. They stay unparsed because the type to read them with
  // is known only to the check registered for the key.
  std::string record, key, type, min, max, def;
};

// If the file cannot be opened, the expectation fails and the loop reads nothing. The caller then
// gets an empty list, and its count check fails as well.
std::vector<DocumentedKey> ReadDocumentedKeys() {
  std::ifstream in(TOVI_SOURCE_DIR "/tests/engine/OptionLimits.txt");
  EXPECT_TRUE(in.good()) << "tests/engine/OptionLimits.txt";
  std::vector<DocumentedKey> keys;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream fields(line);
    DocumentedKey k;
    // Columns are split at white space, so a quoted default must not contain a blank. A line with
    // fewer than six columns leaves the stream failed, which the next line reports together with
    // the line itself.
    fields >> k.record >> k.key >> k.type >> k.min >> k.max >> k.def;
    EXPECT_FALSE(fields.fail()) << line;
    keys.push_back(k);
  }
  return keys;
}

// Maps a key's C++ type to the word used in the documentation. Enumerations share one word
// whatever their underlying type, and a type outside the list yields a question mark, so the
// comparison with the documented word shows it.
template <class T> const char* TypeWord() {
  if (std::is_enum<T>::value)
    return "enum";
  if (std::is_same<T, double>::value)
    return "double";
  if (std::is_same<T, uint32_t>::value)
    return "uint32";
  if (std::is_same<T, uint16_t>::value)
    return "uint16";
  if (std::is_same<T, uint8_t>::value)
    return "uint8";
  return "?";
}

// A documented value in the key's own type ("max" the largest finite double).
template <class T> T DocumentedValue(const std::string& text) {
  // The branches are chosen at compile time, since a cast that suits an enumeration and a parse
  // that suits a double would not both serve for one T.
  if constexpr (std::is_floating_point<T>::value) {
    if (text == "max" || text == "-max")
      return text[0] == '-' ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
    std::istringstream in(text);
    // The classic locale makes the point the decimal separator whatever global locale the test
    // process runs under.
    in.imbue(std::locale::classic());
    T value = 0;
    in >> value;
    EXPECT_FALSE(in.fail()) << text;
    return value;
  } else if constexpr (std::is_enum<T>::value) {
    return static_cast<T>(std::stol(text));
  } else {
    // The unsigned 64-bit reading has room for 4294967295, the largest uint32_t, before the cast
    // narrows the value to the key's type.
    return static_cast<T>(std::stoull(text));
  }
}

// The quotes let the file show an empty default as a column of its own, since "" is still a token
// while nothing at all would shift the columns. Characters are widened one by one.
std::wstring DocumentedText(const std::string& quoted) {
  EXPECT_TRUE(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') << quoted;
  return std::wstring(quoted.begin() + 1, quoted.end() - 1);
}

// Key name to the check for that key. The check receives the documented line, so the map can be
// filled before the file is read.
typedef std::map<std::string, std::function<void(const DocumentedKey&)>> KeyChecks;

// These macros are handed to the key lists and expect two names where the list is expanded: a type
// Rec and a map called checks. The lambdas capture nothing, because the record type and the pasted
// key name are fixed at compile time. A boolean has no limits, so the check flips the value away
// from its default, expects the record to differ, and expects SetDefaults to undo it.
#define DOC_KEY_BOOL(K, ...)                                                                                           \
  checks[KOB::WStrToU8Sys(Rec::K##Name())] = [](const DocumentedKey& d) {                                              \
    SCOPED_TRACE(#K);                                                                                                  \
    EXPECT_EQ(d.type, "bool");                                                                                         \
    ASSERT_TRUE(d.def == "true" || d.def == "false") << d.def;                                                         \
    const bool def = d.def == "true";                                                                                  \
    Rec rec;                                                                                                           \
    EXPECT_EQ(rec.Get##K(), def);                                                                                      \
    rec.Set##K(!def);                                                                                                  \
    EXPECT_EQ(rec.Get##K(), !def);                                                                                     \
    EXPECT_FALSE(rec == Rec());                                                                                        \
    rec.SetDefaults();                                                                                                 \
    EXPECT_TRUE(rec == Rec());                                                                                         \
  };
// Two sources are compared here. The record's own Min, Max and Default must equal the documented
// values, and CheckLimitedKey then drives the setter with the documented ones. T comes from the
// Min function, so the type column is held against the real type of the key.
#define DOC_KEY_LIMITED(K, ...)                                                                                        \
  checks[KOB::WStrToU8Sys(Rec::K##Name())] = [](const DocumentedKey& d) {                                              \
    typedef decltype(Rec::K##Min()) T;                                                                                 \
    SCOPED_TRACE(#K);                                                                                                  \
    EXPECT_EQ(d.type, TypeWord<T>());                                                                                  \
    const T lo = DocumentedValue<T>(d.min), hi = DocumentedValue<T>(d.max), def = DocumentedValue<T>(d.def);           \
    EXPECT_TRUE(Rec::K##Min() == lo) << d.min;                                                                         \
    EXPECT_TRUE(Rec::K##Max() == hi) << d.max;                                                                         \
    EXPECT_TRUE(Rec::K##Default() == def) << d.def;                                                                    \
    CheckLimitedKey<Rec>(                                                                                              \
        #K, [](const Rec& r) { return r.Get##K(); }, [](Rec& r, T v) { r.Set##K(v); }, lo, hi, def);                   \
  };
// Only the default is compared. Which texts a setter keeps or refuses differs from key to key and
// is covered by the TextSetters test.
#define DOC_KEY_TEXT(K, ...)                                                                                           \
  checks[KOB::WStrToU8Sys(Rec::K##Name())] = [](const DocumentedKey& d) {                                              \
    SCOPED_TRACE(#K);                                                                                                  \
    EXPECT_EQ(d.type, "wstring");                                                                                      \
    EXPECT_EQ(Rec().Get##K(), DocumentedText(d.def));                                                                  \
  };
// A key that holds a record has no single default or limit to compare, so the type word is the
// whole check. Its children are separate keys with lines of their own, or are counted in the tree
// tests.
#define DOC_KEY_PAGES(K)                                                                                               \
  checks[KOB::WStrToU8Sys(Rec::K##Name())] = [](const DocumentedKey& d) { EXPECT_EQ(d.type, "record") << #K; };
#define DOC_KEY_RECORD(K, T) DOC_KEY_PAGES(K)

// Each block below has its own scope because the macros need Rec and checks to mean something
// different for each record. The limited macro is passed twice, as the lists take separate macros
// for two kinds of limited key and both are checked alike here.
TEST(EngineOptionsKeys, EveryKeyHasItsDefaultAndLimits) {
  std::map<std::string, KeyChecks> records;
  {
    typedef Options::_OCR Rec;
    KeyChecks& checks = records["OCR"];
    WRT_OPTIONS_OCR_KEYS(DOC_KEY_BOOL, DOC_KEY_LIMITED, DOC_KEY_LIMITED, DOC_KEY_TEXT, DOC_KEY_PAGES, DOC_KEY_RECORD)
  }
  {
    typedef Options::_R2V Rec;
    KeyChecks& checks = records["R2V"];
    WRT_OPTIONS_R2V_KEYS(DOC_KEY_BOOL, DOC_KEY_LIMITED, DOC_KEY_LIMITED, DOC_KEY_TEXT, DOC_KEY_PAGES, DOC_KEY_RECORD)
  }
  {
    typedef Options Rec;
    KeyChecks& checks = records["Options"];
    WRT_OPTIONS_KEYS(DOC_KEY_BOOL, DOC_KEY_LIMITED, DOC_KEY_LIMITED, DOC_KEY_TEXT, DOC_KEY_PAGES, DOC_KEY_RECORD)
  }
  // Every documented key is a key of its record, checked once; every key of
  // a record is documented.
  std::map<std::string, std::set<std::string>> seen;
  const std::vector<DocumentedKey> documented = ReadDocumentedKeys();
  // 145 keys of the main set, 14 of OCR and 4 of R2V, the same counts that KeyCountsAndNames
  // expects from the key lists. A new key has to change both tests and the documentation file.
  EXPECT_EQ(documented.size(), 163u);
  for (const DocumentedKey& d : documented) {
    SCOPED_TRACE(d.record + " " + d.key);
    // Stops the test before the subscript on the next line, which would otherwise insert an empty
    // map for an unknown record name and hide the mistake.
    ASSERT_EQ(records.count(d.record), 1u);
    const KeyChecks& checks = records[d.record];
    const auto check = checks.find(d.key);
    // An unknown key is reported and skipped, so the remaining lines are still checked in the same
    // run.
    if (check == checks.end()) {
      ADD_FAILURE() << "documented, but no key of its record";
      continue;
    }
    EXPECT_TRUE(seen[d.record].insert(d.key).second) << "documented twice";
    check->second(d);
  }
  // The reverse direction: a key present in the code but absent from the file. If a whole record
  // was left out, the subscript on seen creates an empty set and each key of that record is
  // reported.
  for (const auto& record : records)
    for (const auto& check : record.second)
      EXPECT_EQ(seen[record.first].count(check.first), 1u) << record.first << " " << check.first << " undocumented";
}

// Counts by value type over the three records.
struct TypeCounts {
  // One counter per kind of value: booleans, doubles, enumerations, the three unsigned widths,
  // texts and records. A type that Count does not know raises no counter, so a total would come
  // out too low.
  int b = 0, d = 0, e = 0, u32 = 0, u16 = 0, u8 = 0, s = 0, r = 0;
  template <class T> void Count() {
    if (std::is_enum<T>::value)
      ++e;
    else if (std::is_same<T, double>::value)
      ++d;
    else if (std::is_same<T, uint32_t>::value)
      ++u32;
    else if (std::is_same<T, uint16_t>::value)
      ++u16;
    else if (std::is_same<T, uint8_t>::value)
      ++u8;
  }
};

TEST(EngineOptionsKeys, KeyCountsAndNames) {
  TypeCounts c;
  std::vector<std::wstring> main, ocr, r2v;
// The comma operator keeps the expansion a single expression with one semicolon. As with the check
// macros, Rec and names must be in scope where a list is expanded, while c is shared by the three
// expansions and adds up over them.
#define COUNT_B(K, ...) ++c.b, names.push_back(Rec::K##Name());
#define COUNT_N(K, ...) c.Count<decltype(Rec::K##Default())>(), names.push_back(Rec::K##Name());
#define COUNT_S(K, ...) ++c.s, names.push_back(Rec::K##Name());
#define COUNT_P(K) ++c.r, names.push_back(Rec::K##Name());
#define COUNT_R(K, T) ++c.r, names.push_back(Rec::K##Name());
  {
    typedef Options Rec;
    std::vector<std::wstring>& names = main;
    WRT_OPTIONS_KEYS(COUNT_B, COUNT_N, COUNT_N, COUNT_S, COUNT_P, COUNT_R)
  }
  {
    typedef Options::_OCR Rec;
    std::vector<std::wstring>& names = ocr;
    WRT_OPTIONS_OCR_KEYS(COUNT_B, COUNT_N, COUNT_N, COUNT_S, COUNT_P, COUNT_R)
  }
  {
    typedef Options::_R2V Rec;
    std::vector<std::wstring>& names = r2v;
    WRT_OPTIONS_R2V_KEYS(COUNT_B, COUNT_N, COUNT_N, COUNT_S, COUNT_P, COUNT_R)
  }
  EXPECT_EQ(main.size(), 145u);
  EXPECT_EQ(ocr.size(), 14u);
  EXPECT_EQ(r2v.size(), 4u);
  // The eight totals add up to 163, the number of documented keys: 97 + 27 + 15 + 12 + 3 + 1 + 4 +
  // 4. A key that changes its type moves one unit between two lines without changing that sum.
  EXPECT_EQ(c.b, 97);
  EXPECT_EQ(c.d, 27);
  EXPECT_EQ(c.e, 15);
  EXPECT_EQ(c.u32, 12);
  EXPECT_EQ(c.u8, 3);
  EXPECT_EQ(c.u16, 1);
  EXPECT_EQ(c.s, 4);
  EXPECT_EQ(c.r, 4);
  // The checks by position fix the order of the list, and saving writes the children in that
  // order, as SaveAllAndChanged shows. A key inserted before one of these positions shifts it and
  // fails here.
  EXPECT_EQ(main.front(), L"Name");
  EXPECT_EQ(main.back(), L"R2V");
  EXPECT_EQ(main[13], L"DefPageRangePropForRange");
  EXPECT_EQ(main[55], L"OCR");
  EXPECT_EQ(main[114], L"Impove1TokRowPosExcel");
  EXPECT_EQ(ocr.back(), L"CalcVLs");
  // Names are compared within one record only. Across records they may repeat: ForceSpaces is a
  // key of the main set and of OCR, and both sub-records have a Mode.
  for (auto* names : {&main, &ocr, &r2v})
    for (size_t i = 0; i < names->size(); ++i)
      for (size_t j = i + 1; j < names->size(); ++j)
        EXPECT_NE((*names)[i], (*names)[j]);
}

TEST(EngineOptionsKeys, DefaultsTheEngineReadsAndTextKeys) {
  const Options o;
  // Values settled for this system over the earlier record.
  EXPECT_EQ(o.GetCustVLineHitTokenRate(), 20u);
  EXPECT_EQ(o.GetHeaderSize(), 36.0);
  EXPECT_EQ(o.GetFooterSize(), 36.0);
  EXPECT_EQ(o.GetHeaderLineSpacing(), 12.0);
  EXPECT_EQ(o.GetMaxHeadFootFontSize(), 20.0);
  EXPECT_TRUE(o.GetStrikeInRTF());
  EXPECT_TRUE(o.GetMSWordTablesExtended());
  EXPECT_EQ(o.GetImageSPI(), 150u);
  // The value check above would also pass for a wider or signed type, so the type is compared too.
  // The extra parentheses keep the comma of the template arguments from splitting the macro call.
  EXPECT_TRUE((std::is_same<decltype(o.GetImageSPI()), uint32_t>::value));
  EXPECT_EQ(o.GetName(), L"");
  EXPECT_EQ(o.GetResDirNamePostfix(), L"_files");
  EXPECT_EQ(o.GetMultOutputFileNameDelim(), L"-");
  EXPECT_EQ(o.GetDSVDelimiter(), L",");
  EXPECT_EQ(o.GetOutputColorModelSpace(), sRGB);
  EXPECT_EQ(o.GetFormConversionMethod1(), Options::asBitmap);
  EXPECT_EQ(o.GetFormConversionMethod2(), Options::ignore);
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::automatic);
  EXPECT_EQ(o.GetOCR().GetRecognitionMode(), Options::_OCR::recognitionAccurate);
  EXPECT_EQ(o.GetR2V(), Options::_R2V());
  EXPECT_EQ(Options::_OCR::InputSPIName(), std::wstring(L"InputSPI"));
  EXPECT_EQ(Options::TokenMinLengthMin(), 0.001);
  EXPECT_EQ(Options::ImageWidthMax(), 4294967295u);
}

TEST(EngineOptionsKeys, EqualityAndReset) {
  Options a, b;
  EXPECT_TRUE(a == b);
  b.SetName(L"Mine");
  EXPECT_TRUE(a != b);
  b.SetDefaults();
  EXPECT_TRUE(a == b);
  // The non-const getter hands out the record inside b and not a copy, so the change makes the
  // whole set unequal. The same holds for GetOCR below, and SetDefaults on the set resets these
  // inner records too.
  b.GetR2V().SetAllowReducingInputSPI(true);
  EXPECT_TRUE(a != b);
  b.SetDefaults();
  b.GetOCR().SetInputSPI(600);
  EXPECT_FALSE(a == b);
  b = a;
  EXPECT_TRUE(a == b);
  // -0.0 equals 0.0.
  b.SetTransitionX(-0.0);
  EXPECT_TRUE(a == b);
}

TEST(EngineOptionsKeys, TextSetters) {
  Options o;
  struct Case {
    std::function<void(Options&, const std::wstring&)> set;
    std::function<std::wstring(const Options&)> get;
    std::vector<std::wstring> kept, refused;
  };
  // Kept texts mark what must stay allowed next to what is refused. A name may have inner blanks
  // but none at either end, not even a no-break space. The two file name parts refuse slash,
  // backslash and colon, and the postfix also refuses an empty text. The DSV delimiter refuses an
  // empty text and a double quote in any position tried. A text of one zero character needs the
  // counted constructor, since a literal would end at the zero.
  const std::vector<Case> cases = {
      {[](Options& x, const std::wstring& t) { x.SetName(t); },
       [](const Options& x) { return x.GetName(); },
       {L"", L"A name", L"x"},
       {L" lead", L"trail ", L"\u00a0nbsp", L"nbsp\u00a0", L"tab\there", L"line\nfeed", std::wstring(1, L'\0')}},
      {[](Options& x, const std::wstring& t) { x.SetResDirNamePostfix(t); },
       [](const Options& x) { return x.GetResDirNamePostfix(); },
       {L"_f", L".files", L"tab\t", L"\x7f"},
       {L"", L"a/b", L"a\\b", L"c:"}},
      {[](Options& x, const std::wstring& t) { x.SetMultOutputFileNameDelim(t); },
       [](const Options& x) { return x.GetMultOutputFileNameDelim(); },
       {L"", L"_", L"--", std::wstring(1, L'\0')},
       {L"/", L"..\\", L":"}},
      {[](Options& x, const std::wstring& t) { x.SetDSVDelimiter(t); },
       [](const Options& x) { return x.GetDSVDelimiter(); },
       {L"\t", L";", L"||", L"\r\n", std::wstring(1, L'\0')},
       {L"", L"\"", L"a\""}},
  };
  for (const Case& c : cases) {
    for (const std::wstring& text : c.kept) {
      c.set(o, text);
      EXPECT_EQ(c.get(o), text);
    }
    // Holds the last kept text, so a refused call has to leave exactly this value and may not fall
    // back to the default.
    const std::wstring before = c.get(o);
    for (const std::wstring& text : c.refused) {
      const std::vector<Entry> thrown = Thrown([&] { c.set(o, text); });
      ASSERT_EQ(thrown.size(), 1u);
      EXPECT_EQ(thrown[0], (Entry{"WRT::wrongParam", text}));
      EXPECT_EQ(c.get(o), before);
    }
  }
}

TEST(EngineOptionsKeys, ARefusalNamesItsSetterAndCarriesNoOtherData) {
  // Runs body, checks the parts of the error common to these refusals and returns the name of the
  // raising function. A null name becomes an empty string, because building a std::string from a
  // null pointer is undefined.
  const auto raised = [](const std::function<void()>& body) {
    try {
      body();
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.size(), 1u);
      const KOB::Error& e = errors.front();
      EXPECT_TRUE(e.GetData2().empty() && e.GetData3().empty() && e.GetData4().empty());
      EXPECT_GT(e.GetLine(), 0);
      return std::string(e.GetFunction() ? e.GetFunction() : "");
    }
    ADD_FAILURE() << "no error";
    return std::string();
  };
  Options o;
  // The match stops at the opening parenthesis, so it covers the return type and the full scope
  // but not how the compiler spells the parameter list.
  EXPECT_NE(raised([&] { o.SetTokenMinLength(0); }).find("void Brevanteclor::WRT::Options::SetTokenMinLength("),
            std::string::npos);
  // The mode has three enumerators, 0 to 2, so 3 is the first value past the end. The function
  // name must show the inner record and not the outer set.
  EXPECT_NE(raised([&] { o.GetOCR().SetMode(static_cast<Options::_OCR::Mode>(3)); })
                .find("void Brevanteclor::WRT::Options::_OCR::SetMode("),
            std::string::npos);
  EXPECT_NE(raised([&] { o.SetDSVDelimiter(L""); }).find("Options::SetDSVDelimiter("), std::string::npos);
}

// The steps build on one another: later expectations rely on the options set earlier, so a line
// cannot be moved or removed by itself. Applicability is worked out from the current values of
// other keys and changes as soon as they do.
TEST(EngineOptionsKeys, Applicability) {
  Options o;
  EXPECT_TRUE(o.IsForceSpacesForNumbersApplicable());
  o.SetForceSpaces(false);
  EXPECT_FALSE(o.IsForceSpacesForNumbersApplicable());
  EXPECT_FALSE(o.IsSmallerSpaceGapApplicable());
  EXPECT_FALSE(o.IsLeftMarginApplicable());
  // Custom margins make the single margin keys count. With the default setting the left margin was
  // not applicable just above.
  o.SetPageMargins(Options::useCustom);
  EXPECT_TRUE(o.IsBottomMarginApplicable());
  EXPECT_FALSE(o.IsLinesToRTFApplicable());
  o.SetSmartVectGr(false);
  EXPECT_TRUE(o.IsImagesToBkgrndApplicable());
  EXPECT_FALSE(o.IsHeaderSizeApplicable());
  o.SetAddHeader(true);
  EXPECT_TRUE(o.IsHeaderSizeApplicable());
  EXPECT_TRUE(o.IsMaxHeadFootFontSizeApplicable());
  // Header size needs a header that is added but not sized automatically. Adding one made it
  // applicable, the automatic header takes that away, and dropping the header keeps it so.
  o.SetAutoHeader(true);
  EXPECT_FALSE(o.IsHeaderSizeApplicable());
  o.SetAddHeader(false);
  EXPECT_FALSE(o.IsHeaderSizeApplicable());
  EXPECT_TRUE(o.IsConvertImagePagesApplicable());
  // Applies while OCR is in its default mode, automatic, and stops applying once OCR is enabled.
  o.GetOCR().SetMode(Options::_OCR::enabled);
  EXPECT_FALSE(o.IsConvertImagePagesApplicable());
  o.SetMSWordTables(false);
  EXPECT_FALSE(o.IsMSWordTablesExactApplicable());
  EXPECT_TRUE(o.IsScaleApplicable());
}

// --- Words ---

template <class E> void CheckWords(const std::vector<std::wstring>& words) {
  // The position in the list is the enumerator's number, so words must be given in declaration
  // order, starting at 0 without gaps. Writing and reading are both checked against that number.
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(PropToStr(static_cast<E>(i)), words[i]);
    // Starting from the mirrored position makes a reader that writes nothing visible: with five
    // words, word 0 is read into a value that begins as 4.
    E value = static_cast<E>(words.size() - 1 - i);
    StrToProp(words[i], value);
    EXPECT_EQ(static_cast<size_t>(value), i);
  }
  // The first value below and the first above the range. Neither has a word, so the error carries
  // the number itself, for example -1 and 3 for a three-word enumeration.
  for (int32_t bad : {-1, static_cast<int32_t>(words.size())}) {
    const auto thrown = Thrown([&] { PropToStr(static_cast<E>(bad)); });
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0], (Entry{"WRT::inconsistency", std::to_wstring(bad)}));
  }
  for (const std::wstring& bad : {std::wstring(), std::wstring(L"0"), std::wstring(L"1"), L" " + words[0],
                                  words[0] + L" ", std::wstring(L"AUTO")}) {
    // Begins with the last enumerator, which must still be there after the refusal. The bad texts
    // show that numbers are no substitute for words, that blanks are not trimmed and that an
    // upper-case AUTO does not match auto.
    E value = static_cast<E>(words.size() - 1);
    const auto thrown = Thrown([&] { StrToProp(bad, value); });
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0], (Entry{"WRT::inconsistency", bad}));
    EXPECT_EQ(static_cast<size_t>(value), words.size() - 1);
  }
}

TEST(EngineOptionsWords, EveryEnumerationRoundTrips) {
  CheckWords<Options::_OCR::Mode>({L"auto", L"enabled", L"disabled"});
  CheckWords<Options::_OCR::DecompositionMode>({L"legacy", L"std"});
  CheckWords<Options::_OCR::RecognitionMode>({L"legacy", L"std", L"accurate"});
  CheckWords<Options::_R2V::Mode>({L"auto", L"enabled", L"disabled"});
  CheckWords<Options::FormConversionMethod>({L"ignore", L"asControl", L"asBitmap"});
  CheckWords<Options::PageMargins>({L"calculate", L"useDefault", L"useCustom"});
  CheckWords<Options::ImageSizeMainParam>({L"spi", L"width", L"height"});
  CheckWords<Options::LineFeeds>({L"default", L"weak", L"min"});
  CheckWords<Options::Conv2TextFileEncoding>({L"ascii", L"asciiExtended", L"utf8", L"utf16LE", L"utf16BE"});
  CheckWords<Options::Conv2TextNewLineFormat>({L"platformDefault", L"lf", L"crLF"});
  CheckWords<Options::DateFormat>({L"american", L"british"});
  CheckWords<Options::ResImageFormat>({L"jpeg", L"gif", L"png"});
  CheckWords<Options::GlyphMetricsSource4TokenInfo>({L"textMatrix", L"fontAccurateOnly", L"fontAny"});
  CheckWords<ColorModelSpace>({L"gsGamma_1_8", L"gsGamma_2_2", L"sRGB", L"adobeRGB", L"appleRGB"});
  // The word is valid for RecognitionMode, which shares legacy and std with this enumeration, so
  // the error proves that words are looked up per type.
  Options::_OCR::DecompositionMode d = Options::_OCR::decompositionLegacy;
  EXPECT_EQ(ThrownCode([&] { StrToProp(L"accurate", d); }), "WRT::inconsistency");
  Options::Conv2TextFileEncoding e = Options::ascii;
  EXPECT_EQ(ThrownCode([&] { StrToProp(L"UTF8", e); }), "WRT::inconsistency");
}

TEST(EngineOptionsWords, PropertyTexts) {
  EXPECT_EQ(PropToStr(125.0), L"125");
  EXPECT_EQ(PropToStr(97.2), L"97.2");
  // Numbers use the general notation with 15 significant digits, as printf does with %.15g. Small
  // values switch to an exponent, and so does 1e15, whose exponent has reached the number of
  // digits.
  EXPECT_EQ(PropToStr(0.000015), L"1.5e-05");
  EXPECT_EQ(PropToStr(1e15), L"1e+15");
  EXPECT_EQ(PropToStr(-0.0), L"-0");
  // A uint8_t is a character type to the standard streams, so this guards against the value being
  // written as the character with code 150.
  EXPECT_EQ(PropToStr(static_cast<uint8_t>(150)), L"150");
  EXPECT_EQ(PropToStr(4294967295u), L"4294967295");
  // Values that 15 digits would not carry back take more digits.
  for (double v : {1.0 / 3, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 0.1 + 0.2,
                   std::numeric_limits<double>::denorm_min()}) {
    // The sum 0.1 + 0.2 shows why: with 15 digits it would be written as 0.3, which reads back as
    // a different double.
    double back = 0;
    StrToProp(PropToStr(v), back);
    EXPECT_EQ(back, v);
  }
  uint32_t u = 7;
  StrToProp(L"4294967295", u);
  EXPECT_EQ(u, 4294967295u);
  for (const wchar_t* bad : {L"4294967296", L"-1", L"abc", L"7 "})
    EXPECT_EQ(ThrownCode([&] { StrToProp(bad, u); }), wrongFormatCode) << bad;
  // An empty text is no value at all: a wrong parameter, not a wrong format.
  EXPECT_EQ(ThrownCode([&] { StrToProp(L"", u); }), "KOB::wrongParam");
  // The refused texts above, -1 included, left the earlier value in place, and none of them was
  // wrapped or cut to fit.
  EXPECT_EQ(u, 4294967295u);
  uint8_t u8 = 1;
  EXPECT_EQ(ThrownCode([&] { StrToProp(L"256", u8); }), wrongFormatCode);
  StrToProp(L"255", u8);
  EXPECT_EQ(u8, 255);
  uint16_t u16 = 1;
  EXPECT_EQ(ThrownCode([&] { StrToProp(L"65536", u16); }), wrongFormatCode);
  bool b = false;
  // Letter case does not matter for booleans, unlike the enumeration words. The value is set back
  // to false on each pass so that an earlier success cannot stand in for this one.
  for (const wchar_t* yes : {L"true", L"TRUE", L"tRuE", L"1"}) {
    b = false;
    StrToProp(yes, b);
    EXPECT_TRUE(b) << yes;
  }
  // An empty text is a wrong format for a boolean, whereas the number reader above reports it as a
  // wrong parameter. Blanks around the word are refused on both sides.
  for (const wchar_t* bad : {L"", L" true", L"true ", L"yes", L"01"})
    EXPECT_EQ(ThrownCode([&] { StrToProp(bad, b); }), wrongFormatCode);
}

// --- Saving and loading ---

template <class Node> size_t CountNodes(const Node& p) {
  // The node itself counts as one, so a leaf yields 1 and an empty root still differs from no
  // tree.
  size_t n = 1;
  for (const auto& sub : p.subs)
    n += CountNodes(sub);
  return n;
}

Property ReadXml(const std::wstring& path) {
  Property node;
  FileToPropSAX(path, node);
  return node;
}

// The n-th sub of a node (subs are lists, so that references stay valid).
template <class List> const typename List::value_type& At(const List& subs, size_t n) {
  // Walks from the front, so n must be below the size of the list. The callers assert the number
  // of subs first, because stepping past the end is undefined.
  return *std::next(subs.begin(), static_cast<std::ptrdiff_t>(n));
}

// Saved trees (ExProperty) and loaded ones (Property) alike.
template <class Node> const Node* Child(const Node& p, const std::wstring& name) {
  // Looks at direct children only and returns the first match, or null when there is none. The
  // pointer refers into p and is valid as long as that node stays in its list.
  for (const auto& sub : p.subs)
    if (sub.name == name)
      return &sub;
  return nullptr;
}

TEST(EngineOptionsTree, SaveAllAndChanged) {
  const Options defaults;
  ExProperty none(L"Options", true, true, L"", Attrs());
  defaults.Save(none, false);
  // With false as the second argument only keys that differ from their defaults are written, so a
  // default set adds nothing.
  EXPECT_TRUE(none.subs.empty());

  ExProperty all(L"Options", true, true, L"", Attrs());
  defaults.Save(all, true);
  ASSERT_EQ(all.subs.size(), 145u);
  // Record keys count as one child each among the 145 and carry their own keys one level deeper.
  // In a full save the inner records are written in full as well.
  EXPECT_EQ(Child(all, L"DefPageRangePropForRange")->subs.size(), 8u);
  EXPECT_EQ(Child(all, L"DefPageRangePropForPage")->subs.size(), 8u);
  EXPECT_EQ(Child(all, L"OCR")->subs.size(), 14u);
  EXPECT_EQ(Child(all, L"R2V")->subs.size(), 4u);
  for (const auto& sub : all.subs)
    EXPECT_TRUE(sub.isDefault) << std::string(sub.name.begin(), sub.name.end());
  EXPECT_EQ(Child(all, L"Name")->value, L"");
  EXPECT_EQ(Child(all, L"ScalingForFontExpandUpLimit")->value, L"150");
  EXPECT_EQ(Child(all, L"DefaultConversionFactorDX")->value, L"125");
  EXPECT_EQ(Child(all, L"OutputColorModelSpace")->value, L"sRGB");
  // A full save also writes keys that have no effect at present and marks them. LeftMargin is such
  // a key because the margins are not set to custom.
  EXPECT_FALSE(Child(all, L"LeftMargin")->applicable);
  EXPECT_TRUE(Child(all, L"ForceSpacesForNumbers")->applicable);

  Options changed;
  changed.GetOCR().SetMinFontSize(2.5);
  changed.SetDSVDelimiter(L"\t");
  changed.SetImageWidth(4294967295u);
  ExProperty some(L"Options", true, true, L"", Attrs());
  some.AddSub(L"Before", true, true, L"kept", Attrs());
  changed.Save(some, false);
  // One node that was there before plus three changed keys. The keys follow list order, OCR,
  // ImageWidth, DSVDelimiter, although the delimiter was set before the width.
  ASSERT_EQ(some.subs.size(), 4u);
  EXPECT_EQ(At(some.subs, 0).name, L"Before");
  EXPECT_EQ(At(some.subs, 1).name, L"OCR");
  EXPECT_FALSE(At(some.subs, 1).isDefault);
  // Saving only changes applies inside a record too: the OCR node appears because one of its keys
  // changed, and holds just that key.
  ASSERT_EQ(At(some.subs, 1).subs.size(), 1u);
  EXPECT_EQ(At(At(some.subs, 1).subs, 0).name, L"MinFontSize");
  EXPECT_EQ(At(At(some.subs, 1).subs, 0).value, L"2.5");
  EXPECT_EQ(At(some.subs, 2).name, L"ImageWidth");
  EXPECT_EQ(At(some.subs, 2).value, L"4294967295");
  EXPECT_EQ(At(some.subs, 3).name, L"DSVDelimiter");
  EXPECT_EQ(At(some.subs, 3).value, L"\t");

  // A node with a value takes no children.
  ExProperty leaf(L"Options", true, true, L"text", Attrs());
  EXPECT_EQ(ThrownCode([&] { changed.Save(leaf, false); }), "WRT::operationNotAvailable");
  EXPECT_TRUE(leaf.subs.empty());
}

// An option set away from its defaults in every kind of key.
Options Changed() {
  Options o;
  // Ampersand and angle brackets have to be escaped in XML, so this name tests the writer and the
  // reader together.
  o.SetName(L"Rechnungen & <Belege>");
  o.SetForceSpaces(false);
  o.SetTokenMinLength(0.5);
  o.SetDX1Basic(-1e-300);
  o.SetTransitionX(std::numeric_limits<double>::max());
  o.SetTransitionY(-std::numeric_limits<double>::max());
  // One third needs more than 15 digits to be read back as the same double.
  o.SetScale(1.0 / 3);
  o.SetPageMargins(Options::useCustom);
  o.SetLeftMargin(36);
  o.SetImageWidth(4294967295u);
  // Above 2147483647, the largest signed 32-bit number, so a reader that goes through a signed
  // type would lose it.
  o.SetNumOfRowsBetweenPagesExcel(3000000000u);
  o.SetImageGIFFrameDelay(65535);
  o.SetImageJPEGQuality(1);
  o.SetOutputColorModelSpace(appleRGB);
  o.SetFormConversionMethod2(Options::asControl);
  // A tab and, on the next line, an empty text: values that are easily lost if white space is
  // trimmed or an empty node is taken for a missing one. The default for the file name delimiter
  // is a hyphen, so a lost empty text would show.
  o.SetDSVDelimiter(L"\t");
  o.SetMultOutputFileNameDelim(L"");
  o.SetResDirNamePostfix(L"-daten");
  PageRangePropsBase range;
  range.SetUseHeader(true);
  range.SetHeaderPos(50.25);
  range.SetSplitMode(PageRangePropsBase::ifMoreThan1Space);
  o.SetDefPageRangePropForPage(range);
  o.GetOCR().SetMode(Options::_OCR::disabled);
  o.GetOCR().SetBrighteningFactor(0);
  o.GetR2V().SetSourceBitmapMaxSize(500);
  return o;
}

TEST(EngineOptionsTree, SavesReadBackEqualThroughXml) {
  const std::string dir = MakeScratchDir("options-xml");
  struct Case {
    const char* file;
    Options options;
    bool all;
  };
  // Both sets are saved in both modes. The default set saved with changes only gives a root
  // without children, which must still be valid XML and load as the defaults.
  const std::vector<Case> cases = {{"defaults-all.xml", Options(), true},
                                   {"defaults-changed.xml", Options(), false},
                                   {"changed-all.xml", Changed(), true},
                                   {"changed-changed.xml", Changed(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ExProperty root(L"Options", true, true, L"", Attrs());
    c.options.Save(root, c.all);
    const std::string path = dir + "/" + c.file;
    PropToFileSAX(root, WidePath(path));
    // Begins as -1 so that a command that sets no status is not mistaken for the 0 of a successful
    // run. The xmllint tool must be installed, as it judges the file independently of the engine's
    // own reader.
    int status = -1;
    const std::string lint = RunCommand("xmllint --noout '" + path + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << lint;
    Property back;
    FileToPropSAX(WidePath(path), back);
    EXPECT_EQ(CountNodes(back), CountNodes(root));
    Options loaded;
    // A value that most of these files do not contain by this text, set to prove that loading
    // begins from the defaults and does not merge into what the set held before.
    loaded.SetName(L"stale");
    loaded.Load(back);
    EXPECT_TRUE(loaded == c.options);
    EXPECT_EQ(loaded.GetDSVDelimiter(), c.options.GetDSVDelimiter());
  }
}

TEST(EngineOptionsTree, LoadReadsEachKeyThroughItsSetter) {
  Options o;
  // Leading blanks before a number are accepted, while trailing ones are refused in the failure
  // cases further down. ForceSpaces appears twice and the later text, 1, wins over FALSE.
  o.Load(Tree({Leaf(L"ForceSpaces", L"FALSE"), Leaf(L"ImageSPI", L"  300"), Leaf(L"ForceSpaces", L"1"),
               Leaf(L"PageMargins", L"useCustom"), Leaf(L"Name", L"Set")}));
  EXPECT_TRUE(o.GetForceSpaces());
  EXPECT_EQ(o.GetImageSPI(), 300u);
  EXPECT_EQ(o.GetPageMargins(), Options::useCustom);
  EXPECT_EQ(o.GetName(), L"Set");
  // A key that the tree does not mention has its default after the load.
  EXPECT_EQ(o.GetTokenMinLength(), 1.0);

  // A record key's own text is ignored; a second OCR node starts from the defaults.
  Property ocr1 = Leaf(L"OCR", L"ignored");
  ocr1.subs = {Leaf(L"InputSPI", L"600"), Leaf(L"DeskewImage", L"false")};
  Property ocr2 = Leaf(L"OCR", L"");
  ocr2.subs = {Leaf(L"Mode", L"enabled")};
  o.Load(Tree({ocr1}));
  EXPECT_EQ(o.GetOCR().GetInputSPI(), 600u);
  o.Load(Tree({ocr1, ocr2}));
  // The first node had set 600 and switched DeskewImage off. The second names only Mode, and both
  // of the others are back at 300 and true.
  EXPECT_EQ(o.GetOCR().GetInputSPI(), 300u);
  EXPECT_TRUE(o.GetOCR().GetDeskewImage());
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::enabled);
  // Attributes change nothing.
  Property withAttr = Leaf(L"ImageJPEGQuality", L"42");
  withAttr.attrs.push_back({L"unit", L"percent"});
  o.Load(Tree({withAttr}));
  EXPECT_EQ(o.GetImageJPEGQuality(), 42);
}

TEST(EngineOptionsTree, LoadFailuresKeepWhatWasReadBeforeTheFailingChild) {
  Property nested = Leaf(L"Scale", L"2");
  nested.subs.push_back(Leaf(L"Inner", L"1"));
  Property r2vBad = Leaf(L"R2V", L"");
  // DeskewImage is a key of OCR and not of R2V, so the record refuses the name after Mode has been
  // applied.
  r2vBad.subs = {Leaf(L"Mode", L"enabled"), Leaf(L"DeskewImage", L"true")};
  Property ocrBad = Leaf(L"OCR", L"");
  // The good key before the unknown one is applied and the good key after it must stay unread,
  // which makes the stopping point visible.
  ocrBad.subs = {Leaf(L"ForceSpaces", L"false"), Leaf(L"Nope", L"1"), Leaf(L"CalcVLs", L"false")};
  struct Case {
    Property child;
    std::vector<Entry> entries;
    // What the failing child itself left in the set (its record's children
    // before the failing one); nothing for a value key.
    std::function<void(Options&)> left;
  };
  const auto none = [](Options&) {};
  // Entries run from the cause outwards. A failing value key gives two: the reason, then the set's
  // closing entry. A failing child of a record gives three, because the record's loader closes
  // first and the set's loader after it. For ImageJPEGQuality, 256 does not fit uint8_t and fails
  // while being read, whereas 0 is read and then refused by the setter's limits.
  const std::vector<Case> cases = {
      {Leaf(L"name", L"x"), {{wrongFormatCode, L"name"}, {wrongFormatCode, L""}}, none},
      {Leaf(L"InputSPI", L"300"), {{wrongFormatCode, L"InputSPI"}, {wrongFormatCode, L""}}, none},
      {nested, {{wrongFormatCode, L"Scale"}, {wrongFormatCode, L""}}, none},
      {Leaf(L"ForceSpaces", L"yes"), {{wrongFormatCode, L"yes"}, {wrongFormatCode, L""}}, none},
      {Leaf(L"Scale", L"1,5"), {{wrongFormatCode, L"1,5"}, {wrongFormatCode, L""}}, none},
      {Leaf(L"Scale", L"2 "), {{wrongFormatCode, L"2 "}, {wrongFormatCode, L""}}, none},
      {Leaf(L"ImageJPEGQuality", L"256"), {{wrongFormatCode, L"256"}, {wrongFormatCode, L""}}, none},
      {Leaf(L"ImageJPEGQuality", L"0"), {{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}, none},
      // An infinity reads as a number; the setter refuses it.
      {Leaf(L"TransitionX", L"1e999"), {{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}, none},
      {Leaf(L"PageMargins", L"2"), {{"WRT::inconsistency", L"2"}, {wrongFormatCode, L""}}, none},
      {Leaf(L"DSVDelimiter", L"\""), {{"WRT::wrongParam", L"\""}, {wrongFormatCode, L""}}, none},
      {r2vBad,
       {{wrongFormatCode, L"DeskewImage"}, {wrongFormatCode, L""}, {wrongFormatCode, L""}},
       [](Options& o) { o.GetR2V().SetMode(Options::_R2V::enabled); }},
      {ocrBad,
       {{wrongFormatCode, L"Nope"}, {wrongFormatCode, L""}, {wrongFormatCode, L""}},
       [](Options& o) { o.GetOCR().SetForceSpaces(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.child.name.begin(), c.child.name.end()));
    // The loader works in place: from the defaults, the children before the
    // failing one applied, the failing key as it was, the later ones unread.
    Options o = Changed();
    const std::vector<Entry> thrown = Thrown([&] {
      // The child under test sits between two good ones: Landscape must be applied and the quality
      // of 42 must not be.
      o.Load(Tree({Leaf(L"Landscape", L"false"), c.child, Leaf(L"ImageJPEGQuality", L"42")}));
    });
    EXPECT_EQ(thrown, c.entries);
    // Built from the defaults and not from Changed(), since the load discards the earlier values
    // before it reads the first child.
    Options expected;
    expected.SetLandscape(false);
    c.left(expected);
    EXPECT_TRUE(o == expected);
  }
  // A failure at the tenth child keeps the first nine.
  {
    std::vector<Property> children = {Leaf(L"Landscape", L"false"),       Leaf(L"ForceSpaces", L"false"),
                                      Leaf(L"ImageJPEGQuality", L"42"),   Leaf(L"Scale", L"2"),
                                      Leaf(L"ImageSPI", L"150"),          Leaf(L"Name", L"nine"),
                                      Leaf(L"DSVDelimiter", L";"),        Leaf(L"TokenMinLength", L"0.5"),
                                      Leaf(L"PageMargins", L"useCustom"), Leaf(L"ImageWidth", L"0")};
    Options o = Changed();
    EXPECT_EQ(Thrown([&] { o.Load(Tree(children)); }),
              (std::vector<Entry>{{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}));
    Options expected;
    expected.SetLandscape(false);
    expected.SetForceSpaces(false);
    expected.SetImageJPEGQuality(42);
    expected.SetScale(2);
    expected.SetImageSPI(150);
    expected.SetName(L"nine");
    expected.SetDSVDelimiter(L";");
    expected.SetTokenMinLength(0.5);
    expected.SetPageMargins(Options::useCustom);
    EXPECT_TRUE(o == expected);
  }
  // The entries the loaders raise themselves name the loader that raised
  // them: an unknown name and a value key with children of its own, in the
  // set and in its OCR and R2V records; the wrappers name theirs.
  {
    Property deep = Leaf(L"Scale", L"2");
    deep.subs.push_back(Leaf(L"Inner", L"1"));
    Property ocrDeep = Leaf(L"OCR", L"");
    Property ocrLeaf = Leaf(L"ForceSpaces", L"false");
    ocrLeaf.subs.push_back(Leaf(L"Inner", L"1"));
    ocrDeep.subs = {ocrLeaf};
    Property r2vDeep = Leaf(L"R2V", L"");
    Property r2vLeaf = Leaf(L"Mode", L"enabled");
    r2vLeaf.subs.push_back(Leaf(L"Inner", L"1"));
    r2vDeep.subs = {r2vLeaf};
    // The expected function of each entry, oldest first, in the same order in which the errors are
    // collected.
    struct Raised {
      Property child;
      std::vector<std::string> functions;
    };
    const std::vector<Raised> raised = {
        {Leaf(L"Nope", L"1"), {"Options::Load(const ", "Options::Load(const "}},
        {deep, {"Options::Load(const ", "Options::Load(const "}},
        {ocrDeep, {"Options::_OCR::Load(const ", "Options::_OCR::Load(const ", "Options::Load(const "}},
        {r2vDeep, {"Options::_R2V::Load(const ", "Options::_R2V::Load(const ", "Options::Load(const "}},
    };
    for (const Raised& r : raised) {
      SCOPED_TRACE(std::string(r.child.name.begin(), r.child.name.end()));
      Options o;
      try {
        o.Load(Tree({r.child}));
        ADD_FAILURE() << "no error";
      } catch (const KOB::Errors& errors) {
        // Ends the test on a wrong count, because the loop below indexes the expected names by the
        // position of the error.
        ASSERT_EQ(errors.size(), r.functions.size());
        for (size_t i = 0; i < errors.size(); ++i) {
          const char* where = errors[i].GetFunction();
          const std::string function = where ? where : "";
          // The fragments cannot be confused: the text Options::Load( does not occur inside
          // Options::_OCR::Load(, where the record's name stands between the two parts.
          EXPECT_NE(function.find(r.functions[i]), std::string::npos) << i << ": " << function;
        }
      }
    }
  }
  // A NaN reads as a number and is stored: the set then equals no set.
  {
    Options o;
    o.Load(Tree({Leaf(L"TransitionX", L"nan")}));
    EXPECT_TRUE(std::isnan(o.GetTransitionX()));
    EXPECT_FALSE(o == o);
  }
  // Empty number text: the number reader's own error, then the loader's.
  Options o;
  const auto thrown = Thrown([&] { o.Load(Tree({Leaf(L"ImageSPI", L"")})); });
  ASSERT_EQ(thrown.size(), 2u);
  EXPECT_EQ(thrown.back(), (Entry{wrongFormatCode, L""}));
}

TEST(EngineOptionsTree, SubRecordLoaders) {
  Options::_OCR ocr;
  // A value away from the default that the next load must clear, even though the node has no
  // children and its own text means nothing.
  ocr.SetInputSPI(72);
  ocr.Load(Leaf(L"OCR", L"x"));
  EXPECT_TRUE(ocr == Options::_OCR());
  for (const wchar_t* text : {L"1", L"9600"})
    EXPECT_EQ(ThrownCode([&] { ocr.Load(Tree({Leaf(L"InputSPI", text)})); }), "") << text;
  // The limits of InputSPI are inclusive: 1 and 9600 were accepted just above, and 9601 is read as
  // a number before the setter refuses it. The -1 below fails earlier, in the reading, so its
  // first entry carries the text.
  EXPECT_EQ(Thrown([&] { ocr.Load(Tree({Leaf(L"InputSPI", L"9601")})); }),
            (std::vector<Entry>{{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}));
  EXPECT_EQ(Thrown([&] { ocr.Load(Tree({Leaf(L"InputSPI", L"-1")})); }),
            (std::vector<Entry>{{wrongFormatCode, L"-1"}, {wrongFormatCode, L""}}));
  // The 32-bit reading takes the whole unsigned range (the main record saves
  // such values and must read them back); in a sub-record the key's limits
  // then refuse what lies above them, and the number reader's own limit
  // still holds.
  struct Large {
    // Both sub-records have these two keys, so each row is loaded into either one. Three rows fit
    // 32 bits and fail at the key's limits; 4294967296 is one too many for uint32_t and fails as a
    // format error.
    const wchar_t* key;
    const wchar_t* text;
    std::vector<Entry> entries;
  };
  const Large large[] = {
      {L"InputSPI", L"2147483648", {{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}},
      {L"InputSPI", L"4294967295", {{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}},
      {L"SourceBitmapMaxSize", L"3000000000", {{"WRT::outOfRange", L""}, {wrongFormatCode, L""}}},
      {L"SourceBitmapMaxSize", L"4294967296", {{wrongFormatCode, L"4294967296"}, {wrongFormatCode, L""}}},
  };
  for (const Large& c : large) {
    Options::_OCR o;
    Options::_R2V r;
    EXPECT_EQ(Thrown([&] { o.Load(Tree({Leaf(c.key, c.text)})); }), c.entries);
    EXPECT_EQ(Thrown([&] { r.Load(Tree({Leaf(c.key, c.text)})); }), c.entries);
    EXPECT_TRUE(o == Options::_OCR());
    EXPECT_TRUE(r == Options::_R2V());
  }
  EXPECT_EQ(Thrown([&] { ocr.Load(Tree({Leaf(L"inputspi", L"1")})); }),
            (std::vector<Entry>{{wrongFormatCode, L"inputspi"}, {wrongFormatCode, L""}}));
  EXPECT_EQ(Thrown([&] { ocr.Load(Tree({Leaf(L"BrighteningFactor", L"101")})); }).front().code, "WRT::outOfRange");
  EXPECT_EQ(Thrown([&] { ocr.Load(Tree({Leaf(L"MinFontSize", L"0.5")})); }).front().code, "WRT::outOfRange");
  // As in the main set, the last of two equal keys decides.
  ocr.Load(Tree({Leaf(L"Mode", L"enabled"), Leaf(L"Mode", L"disabled")}));
  EXPECT_EQ(ocr.GetMode(), Options::_OCR::disabled);
  // In place: the children before the failing one stay, the later ones are
  // not read, and what the record held before the call is gone.
  ocr.SetInputSPI(72);
  EXPECT_EQ(Thrown([&] {
              ocr.Load(Tree({Leaf(L"ForceSpaces", L"false"), Leaf(L"Nope", L"1"), Leaf(L"CalcVLs", L"false")}));
            }),
            (std::vector<Entry>{{wrongFormatCode, L"Nope"}, {wrongFormatCode, L""}}));
  EXPECT_FALSE(ocr.GetForceSpaces());
  EXPECT_TRUE(ocr.GetCalcVLs());
  EXPECT_EQ(ocr.GetInputSPI(), Options::_OCR::InputSPIDefault());
  Options::_R2V r2v;
  r2v.Load(Tree({Leaf(L"Mode", L"enabled"), Leaf(L"AllowReducingInputSPI", L"true")}));
  EXPECT_EQ(r2v.GetMode(), Options::_R2V::enabled);
  EXPECT_TRUE(r2v.GetAllowReducingInputSPI());
}

TEST(EngineOptionsTree, HostileFiles) {
  const std::string dir = MakeScratchDir("options-hostile");
  struct Case {
    const char* file;
    std::string bytes;
  };
  std::string binary;
  // Since 131 is odd, the pattern runs through all 256 byte values, zero included, before it
  // repeats, 16 times over in 4096 bytes. It is the same on each run, so a failure can be
  // reproduced.
  for (int i = 0; i < 4096; ++i)
    binary.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  std::string deep = "<?xml version=\"1.0\"?><Options>";
  // 20000 nested elements without an end tag: the file is both very deep and cut off.
  for (int i = 0; i < 20000; ++i)
    deep += "<OCR>";
  const std::vector<Case> cases = {
      {"empty.xml", ""},
      {"binary.xml", binary},
      {"cut.xml", "<?xml version=\"1.0\"?><Options><ForceSpaces>tr"},
      {"deep.xml", deep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir + "/" + c.file;
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    // Binary mode and an explicit length write zero bytes and line ends just as they are. With the
    // empty case the length is 0 and the file is merely created.
    fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    fclose(f);
    Options o = Changed();
    // The file is read while the argument is being built, so a reading error is thrown before Load
    // starts. Which code is raised is left open; it just must not be empty.
    const std::string code = ThrownCode([&] { o.Load(ReadXml(WidePath(path))); });
    EXPECT_FALSE(code.empty());
    // Load drops the old values at its start, so an untouched set also shows that no partly read
    // tree reached it.
    EXPECT_TRUE(o == Changed());
  }
  // Well-formed, but not an option set: a clear error, the set unchanged.
  const std::string path = dir + "/other.xml";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  fputs("<?xml version=\"1.0\"?><html><body><p>hello</p></body></html>", f);
  fclose(f);
  // This set starts from the defaults, unlike the one in the loop, because here the tree is
  // readable and Load does run. The root name html is not what is refused; the error names body,
  // the first child that is not a key.
  Options o;
  EXPECT_EQ(Thrown([&] { o.Load(ReadXml(WidePath(path))); }),
            (std::vector<Entry>{{wrongFormatCode, L"body"}, {wrongFormatCode, L""}}));
  EXPECT_TRUE(o == Options());
}

} // namespace OptionsKeysTest
} // namespace WRT
} // namespace Brevanteclor
