/*
 * Checks MUZ::FreeType::Face by comparing its answers with values decoded straight from the bytes
 * of one installed font. The fixture reads that font and makes a library before each test;
 * SfntTables then supplies the expected metrics, names and glyph numbers. Other tests patch or cut
 * copies of the bytes, using SfntTables to find the place to write, and open faces over the
 * result. Raised and LastCode turn a thrown error list into a code that can be compared. Buffers
 * are declared before the faces that use them, so they outlive those faces.
 */
#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/freetype/Face.h"
#include "pdf/freetype/Library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace FreeTypeFaceTestDetail {

using KOB::Errors;
using MUZ::FreeType::Face;
using MUZ::FreeType::GID;
using MUZ::FreeType::Library;

// The literal numbers in the tests, such as 2048 units per em, five charmaps and more than 6000
// names, belong to this font; another font here would need other numbers.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Returns the error list the action throws. If nothing is thrown it records a failure without
// stopping the test and returns an empty list; exceptions of other types pass through.
Errors Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const Errors& errors) {
    return errors;
  }
  ADD_FAILURE() << "no KOB::Errors raised";
  return Errors();
}

// An empty list, which Raised returns when nothing was thrown, gives an empty code instead of
// reaching for a last element.
std::string LastCode(const Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }

// A file that cannot be opened gives an empty string and no error, which is why SetUp checks the
// size.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The font's own tables, read straight from the bytes: the yardstick the face is
// measured against, independent of FreeType.
class SfntTables {
public:
  // Reads the table directory: the table count is at byte 4 and the 16-byte records start at byte
  // 12, so record 2 starts at 44. A record holds the tag, then the table's offset at +8 and its
  // length at +12.
  explicit SfntTables(const std::string& bytes) : m_bytes(bytes) {
    const unsigned count = U16(4);
    for (unsigned i = 0; i < count; ++i) {
      const size_t entry = 12 + 16 * size_t(i);
      m_tables[m_bytes.substr(entry, 4)] = {U32(entry + 8), U32(entry + 12), entry};
    }
  }

  // Throws std::out_of_range when the font has no such table.
  size_t Offset(const std::string& tag) const { return m_tables.at(tag).offset; }
  // The position of the table's directory record, not of the table itself; a test uses it to
  // rename a table.
  size_t DirectoryEntry(const std::string& tag) const { return m_tables.at(tag).entry; }

  unsigned UnitsPerEm() const { return U16(Offset("head") + 18); }
  // Index 0 to 3 gives xMin, yMin, xMax and yMax, all signed. Index 2 therefore reads the two
  // bytes at head + 40, the ones the flat box test overwrites.
  int HeadBox(int index) const { return S16(Offset("head") + 36 + 2 * size_t(index)); }
  unsigned NumGlyphs() const { return U16(Offset("maxp") + 4); }

  // 'hhea' says how many four-byte entries 'hmtx' has; glyphs beyond them share the last advance.
  // With 10 entries, glyph 12 reads entry 9. The count must not be zero, or the subtraction would
  // wrap.
  unsigned Advance(unsigned gid) const {
    const unsigned metrics = U16(Offset("hhea") + 34);
    const unsigned entry = gid < metrics ? gid : metrics - 1;
    return U16(Offset("hmtx") + 4 * size_t(entry));
  }

  // 'post' version 2.0 names; names from the Macintosh standard set beyond
  // printable ASCII are not listed here and come back empty.
  std::vector<std::string> GlyphNames() const {
    // The order is what counts: a name's position in the combined list is its index in the
    // Macintosh standard set. These 3 and the 33 that follow put "A" at 36.
    static const char* const macStart[] = {".notdef", ".null", "nonmarkingreturn"};
    static const char* const punctuation[] = {
        "space",       "exclam",    "quotedbl",   "numbersign", "dollar", "percent", "ampersand",
        "quotesingle", "parenleft", "parenright", "asterisk",   "plus",   "comma",   "hyphen",
        "period",      "slash",     "zero",       "one",        "two",    "three",   "four",
        "five",        "six",       "seven",      "eight",      "nine",   "colon",   "semicolon",
        "less",        "equal",     "greater",    "question",   "at"};
    std::vector<std::string> standard(macStart, macStart + 3);
    standard.insert(standard.end(), std::begin(punctuation), std::end(punctuation));
    for (char c = 'A'; c <= 'Z'; ++c)
      standard.push_back(std::string(1, c));
    for (const char* n : {"bracketleft", "backslash", "bracketright", "asciicircum", "underscore", "grave"})
      standard.push_back(n);
    for (char c = 'a'; c <= 'z'; ++c)
      standard.push_back(std::string(1, c));
    for (const char* n : {"braceleft", "bar", "braceright", "asciitilde"})
      standard.push_back(n);

    // The glyph count follows a 32-byte header, then comes one 16-bit name index per glyph, and
    // after those the font's own names.
    const size_t post = Offset("post");
    const unsigned count = U16(post + 32);
    std::vector<unsigned> index(count);
    for (unsigned g = 0; g < count; ++g)
      index[g] = U16(post + 34 + 2 * size_t(g));
    std::vector<std::string> extra;
    for (size_t p = post + 34 + 2 * size_t(count); p < post + m_tables.at("post").length;) {
      // A length byte precedes each name. The cast matters: on platforms with signed char, a
      // length above 127 would turn negative and then into a huge size.
      const size_t len = static_cast<unsigned char>(m_bytes[p]);
      extra.push_back(m_bytes.substr(p + 1, len));
      p += 1 + len;
    }
    std::vector<std::string> names(count);
    for (unsigned g = 0; g < count; ++g) {
      // The list above ends at index 97. Indices from 258 on count into the font's own names, so
      // 260 means extra[2], and those from 98 to 257 leave the name empty.
      if (index[g] < standard.size())
        names[g] = standard[index[g]];
      else if (index[g] >= 258 && index[g] - 258 < extra.size())
        names[g] = extra[index[g] - 258];
    }
    return names;
  }

  // Glyph of a character through the (3,1) format 4 subtable.
  unsigned CmapGlyph(unsigned code) const {
    const size_t cmap = Offset("cmap");
    const unsigned subtables = U16(cmap + 2);
    for (unsigned i = 0; i < subtables; ++i) {
      const size_t rec = cmap + 4 + 8 * size_t(i);
      if (U16(rec) != 3 || U16(rec + 2) != 1)
        continue;
      // The offset in the record is counted from the start of 'cmap', not from the record.
      const size_t sub = cmap + U32(rec + 4);
      // The field holds twice the number of segments.
      const unsigned segments = U16(sub + 6) / 2;
      // Four parallel arrays of 16-bit values follow one another. The extra 2 after the end codes
      // skips a padding field that sits before the start codes.
      const size_t ends = sub + 14, starts = ends + 2 * size_t(segments) + 2, deltas = starts + 2 * size_t(segments),
                   ranges = deltas + 2 * size_t(segments);
      for (unsigned s = 0; s < segments; ++s) {
        if (code > U16(ends + 2 * s) || code < U16(starts + 2 * s))
          continue;
        // With a zero range offset the glyph is the code plus the delta modulo 65536: code 0x41
        // with delta 0xFFE3 gives 0x10024, which is cut to 0x24, glyph 36.
        const unsigned delta = U16(deltas + 2 * s), range = U16(ranges + 2 * s);
        if (range == 0)
          return (code + delta) & 0xFFFF;
        // A range offset is counted from the place where it is stored itself, so the address
        // starts at this segment's slot in the ranges array.
        const unsigned glyph = U16(ranges + 2 * s + range + 2 * (code - U16(starts + 2 * s)));
        // Zero means a missing glyph and must stay zero; adding the delta would make it a wrong
        // glyph.
        return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
      }
      return 0;
    }
    return 0;
  }

  // (platform, encoding) of each cmap subtable, in table order.
  std::vector<std::pair<unsigned, unsigned>> CmapIds() const {
    std::vector<std::pair<unsigned, unsigned>> ids;
    const size_t cmap = Offset("cmap");
    for (unsigned i = 0; i < U16(cmap + 2); ++i)
      ids.emplace_back(U16(cmap + 4 + 8 * size_t(i)), U16(cmap + 6 + 8 * size_t(i)));
    return ids;
  }

  // Location of a glyph's outline in 'glyf'.
  size_t GlyphOffset(unsigned gid) const {
    // The long form of 'loca' stores byte offsets in 32 bits. The short form stores half the
    // offset in 16 bits, so a stored 100 means byte 200.
    const bool longLoca = S16(Offset("head") + 50) == 1;
    const size_t loca = Offset("loca");
    return Offset("glyf") + (longLoca ? U32(loca + 4 * size_t(gid)) : 2 * size_t(U16(loca + 2 * size_t(gid))));
  }

  // Font data is big-endian. at() throws std::out_of_range for a position beyond the bytes, and
  // the casts keep bytes above 0x7F from being sign-extended.
  unsigned U16(size_t at) const {
    return (unsigned(static_cast<unsigned char>(m_bytes.at(at))) << 8) | static_cast<unsigned char>(m_bytes.at(at + 1));
  }
  int S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  size_t U32(size_t at) const { return (size_t(U16(at)) << 16) | U16(at + 2); }

private:
  struct Table {
    size_t offset, length, entry;
  };
  // Held by reference and not copied, so the string must outlive this object.
  const std::string& m_bytes;
  std::map<std::string, Table> m_tables;
};

// Overwrites two bytes in big-endian order and keeps the length, so table offsets found earlier
// stay valid. Both positions must lie inside the string, as nothing here checks them.
void Put16(std::string& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<char>((value >> 8) & 0xFF);
  bytes[at + 1] = static_cast<char>(value & 0xFF);
}

class FreeTypeFace : public ::testing::Test {
protected:
  void SetUp() override {
    m_bytes = ReadBytes(kDejaVu);
    // Stops here when the font is missing or unreadable. gtest does not run the test body after a
    // fatal failure in SetUp.
    ASSERT_GT(m_bytes.size(), 100000u) << kDejaVu;
    m_library = std::make_shared<Library>();
  }

  std::string m_bytes;
  Library::Ptr m_library;
};

} // namespace FreeTypeFaceTestDetail

namespace FreeTypeFaceTestDetail {

TEST_F(FreeTypeFace, MetricsAgreeWithTheFontsOwnTables) {
  const SfntTables tables(m_bytes);
  // The literal 2048 in the comparisons below depends on this, so the test stops if it does not
  // hold.
  ASSERT_EQ(tables.UnitsPerEm(), 2048u);
  Face face(m_library, m_bytes.data(), m_bytes.size());
  EXPECT_EQ(face.GetFTFace()->units_per_EM, 2048);
  EXPECT_EQ(face.GetPostScriptName(), "DejaVuSans");

  // Every glyph, the ones past the last long metric included (they share its advance).
  const unsigned glyphs = tables.NumGlyphs();
  ASSERT_EQ(static_cast<long>(glyphs), face.GetFTFace()->num_glyphs);
  // The face reports advances in ems, and multiplying by 2048 brings them back to font units. As a
  // power of two, it adds no rounding of its own.
  for (unsigned gid = 0; gid < glyphs; ++gid)
    ASSERT_DOUBLE_EQ(face.GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE) * 2048.0, tables.Advance(gid)) << "glyph " << gid;
  // 1024 font units are half an em.
  EXPECT_DOUBLE_EQ(face.GetGlyphHorAdvance(tables.CmapGlyph('1'), FT_LOAD_NO_SCALE),
                   tables.Advance(tables.CmapGlyph('1')) / 2048.0);

  const MUZ::RectAltTS box = face.GetBoundingBox();
  EXPECT_DOUBLE_EQ(box.x1, tables.HeadBox(0) / 2048.0);
  EXPECT_DOUBLE_EQ(box.y1, tables.HeadBox(1) / 2048.0);
  EXPECT_DOUBLE_EQ(box.x2, tables.HeadBox(2) / 2048.0);
  EXPECT_DOUBLE_EQ(box.y2, tables.HeadBox(3) / 2048.0);
}

TEST_F(FreeTypeFace, GlyphNamesAgreeWithPostTable) {
  const SfntTables tables(m_bytes);
  Face face(m_library, m_bytes.data(), m_bytes.size());
  const std::vector<std::string> names = tables.GlyphNames();
  ASSERT_EQ(names.size(), tables.NumGlyphs());
  size_t compared = 0;
  // Starts at 1 because GetGlyphName refuses glyph 0, as checked below.
  for (GID gid = 1; gid < names.size(); ++gid) {
    if (names[gid].empty())
      continue; // a standard Macintosh name the table above does not list
    ASSERT_EQ(face.GetGlyphName(gid), names[gid]) << "glyph " << gid;
    EXPECT_EQ(face.GetGlyphIndexByName(names[gid]), gid) << names[gid];
    ++compared;
  }
  // Keeps the test from passing when the loop has skipped nearly all the names.
  EXPECT_GT(compared, 6000u);

  // Glyph 0 raises an error, whereas an index past the last glyph only gives an empty name. The
  // lookup by name reports failure as glyph 0.
  EXPECT_EQ(LastCode(Raised([&] { face.GetGlyphName(0); })), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(face.GetGlyphName(GID(names.size())), "");
  EXPECT_EQ(face.GetGlyphName(0xFFFFFFFFu), "");
  EXPECT_EQ(face.GetGlyphIndexByName("no-such-glyph-name"), 0u);
  EXPECT_EQ(face.GetGlyphIndexByName(""), 0u);
  // A name with a zero byte names no glyph, not the glyph of its first part.
  ASSERT_NE(face.GetGlyphIndexByName("A"), 0u);
  // The explicit length of 3 carries the zero byte into the string; without it the argument would
  // be just "A".
  EXPECT_EQ(face.GetGlyphIndexByName(std::string("A\0B", 3)), 0u);
}

TEST_F(FreeTypeFace, CharacterCodesFollowTheSelectedCharmap) {
  const SfntTables tables(m_bytes);
  Face face(m_library, m_bytes.data(), m_bytes.size());
  // Selects the same (3,1) subtable that CmapGlyph reads, so that both sides of the comparison use
  // one map.
  ASSERT_TRUE(face.SetCharmap(Face::MicrosoftUnicode));
  for (unsigned code : {0x20u, 0x41u, 0x7Au, 0xE9u, 0x20ACu, 0x2211u, 0xFB01u, 0xE000u})
    EXPECT_EQ(face.GetGlyphIndex(code), tables.CmapGlyph(code)) << std::hex << code;
  EXPECT_NE(face.GetGlyphIndex('A'), 0u);
  EXPECT_EQ(face.GetGlyphIndexByName("A"), face.GetGlyphIndex('A'));
  // Number -1 deselects the charmap, after which even a character the font has maps to glyph 0.
  ASSERT_TRUE(face.SetCharmapNo(-1));
  EXPECT_EQ(face.GetGlyphIndex('A'), 0u);
}

// DejaVu Sans holds the charmaps (0,3) (0,4) (1,0) (3,1) (3,10), in that order.
TEST_F(FreeTypeFace, CharmapSelectionByEncodingAndNumber) {
  const SfntTables tables(m_bytes);
  const std::vector<std::pair<unsigned, unsigned>> ids = tables.CmapIds();
  // The indices in the table below rely on this layout, so a font with another one stops the test
  // here.
  ASSERT_EQ(ids.size(), 5u);
  ASSERT_EQ(ids[2], std::make_pair(1u, 0u));
  ASSERT_EQ(ids[3], std::make_pair(3u, 1u));

  Face face(m_library, m_bytes.data(), m_bytes.size());
  EXPECT_EQ(face.GetCharmapCount(), 5);
  // The rows run in order on one face, and index is the charmap selected after the call. A failed
  // selection keeps the previous one: MicrosoftSymbol is not found and stays at MacRoman's 2.
  // Moving rows changes what they must expect.
  struct Case {
    Face::Encoding encoding;
    bool found;
    int32_t index;
  };
  const Case cases[] = {
      {Face::MacRoman, true, 2},
      {Face::MicrosoftSymbol, false, 2},
      {Face::MicrosoftUnicode, true, 3},
      {Face::AdobeStandard, false, 3},
      {Face::AdobeCustom, false, 3},
      {Face::Unicode, true, 0},
      {Face::Any, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.encoding));
    EXPECT_EQ(face.SetCharmap(c.encoding), c.found);
    EXPECT_EQ(face.GetCharmapNo(), c.index);
    // After a failed selection the active charmap is of another kind, so the answer is false; Any
    // matches whichever charmap is active.
    EXPECT_EQ(face.CharmapEncodingIs(c.encoding), c.found || c.encoding == Face::Any);
  }
  ASSERT_TRUE(face.SetCharmap(Face::MacRoman));
  EXPECT_TRUE(face.CharmapEncodingIs(Face::MacRoman));
  EXPECT_FALSE(face.CharmapEncodingIs(Face::MicrosoftUnicode));
  EXPECT_FALSE(face.CharmapEncodingIs(Face::Unicode));
  EXPECT_TRUE(face.CharmapEncodingIs(Face::Any));

  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(face.SetCharmapNo(i));
    EXPECT_EQ(face.GetCharmapNo(), i);
  }
  // With five charmaps, 5 is the first number out of range. The refused call must leave the 4
  // selected by the loop.
  EXPECT_EQ(LastCode(Raised([&] { face.SetCharmapNo(5); })), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(face.GetCharmapNo(), 4);

  EXPECT_TRUE(face.SetCharmapNo(-1));
  EXPECT_EQ(face.GetCharmapNo(), -1);
  // With no charmap selected the answer is false even for Any, and also for 7, which names no
  // encoding.
  for (int e = 0; e <= 7; ++e)
    EXPECT_FALSE(face.CharmapEncodingIs(static_cast<Face::Encoding>(e))) << e;

  const Errors invalid = Raised([&] { face.SetCharmap(static_cast<Face::Encoding>(7)); });
  EXPECT_EQ(LastCode(invalid), "MUZ::ERR_WRONG_PARAM");
  ASSERT_FALSE(invalid.empty());
  // The error carries the refused value as text.
  EXPECT_EQ(invalid.back().GetData1(), L"7");
  // A charmap has to be selected first: without one, the query for 7 returns false, as in the loop
  // above, and raises nothing.
  ASSERT_TRUE(face.SetCharmapNo(0));
  EXPECT_EQ(LastCode(Raised([&] { face.CharmapEncodingIs(static_cast<Face::Encoding>(7)); })), "MUZ::ERR_WRONG_PARAM");
}

// A Type 1 font: FreeType gives it Adobe charmaps and a synthesised Unicode one;
// the selection must pick the first of each kind.
TEST_F(FreeTypeFace, Type1CharmapsByAdobeEncoding) {
  const std::string path = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";
  // This font is optional, so its absence skips the test instead of failing it.
  if (access(path.c_str(), R_OK) != 0)
    GTEST_SKIP() << path << " not installed";
  Face face(m_library, std::wstring(path.begin(), path.end()));
  FT_Face ft = face.GetFTFace();
  for (Face::Encoding encoding : {Face::AdobeStandard, Face::AdobeCustom, Face::Unicode, Face::MacRoman}) {
    // MacRoman gets no tag of its own because the search below matches it by platform 1 and
    // encoding 0.
    const FT_Encoding tag = encoding == Face::AdobeStandard ? FT_ENCODING_ADOBE_STANDARD
                            : encoding == Face::AdobeCustom ? FT_ENCODING_ADOBE_CUSTOM
                            : encoding == Face::Unicode     ? FT_ENCODING_UNICODE
                                                            : FT_ENCODING_NONE;
    int expected = -1;
    // Stops at the first match, so expected is the lowest index of that kind, or -1 if the font
    // has none.
    for (int i = 0; i < ft->num_charmaps && expected < 0; ++i)
      if (encoding == Face::MacRoman ? (ft->charmaps[i]->platform_id == 1 && ft->charmaps[i]->encoding_id == 0)
                                     : ft->charmaps[i]->encoding == tag)
        expected = i;
    // Remembered because a selection that finds nothing must leave this charmap active.
    const int32_t before = face.GetCharmapNo();
    EXPECT_EQ(face.SetCharmap(encoding), expected >= 0) << encoding;
    EXPECT_EQ(face.GetCharmapNo(), expected >= 0 ? expected : before) << encoding;
  }
  ASSERT_TRUE(face.SetCharmap(Face::Unicode));
  EXPECT_NE(face.GetGlyphIndex('A'), 0u);
  EXPECT_EQ(face.GetGlyphName(face.GetGlyphIndex('A')), "A");
}

TEST_F(FreeTypeFace, FaceFromPathOutlivesItsFile) {
  // mkdtemp writes the generated name over the X characters, so this must be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/tovi-ft-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string copy = std::string(dir) + "/font.ttf";
  // The temporary stream is closed at the end of the statement, so the whole file is on disk
  // before the face opens it.
  std::ofstream(copy, std::ios::binary) << m_bytes;
  Face face(m_library, std::wstring(copy.begin(), copy.end()));
  // Removed before the first query, so the answers below must come without a file at that path.
  std::remove(copy.c_str());
  rmdir(dir);
  EXPECT_EQ(face.GetPostScriptName(), "DejaVuSans");
  ASSERT_TRUE(face.SetCharmap(Face::MicrosoftUnicode));
  const GID a = face.GetGlyphIndex('A');
  EXPECT_EQ(face.GetGlyphName(a), "A");
  EXPECT_DOUBLE_EQ(face.GetGlyphHorAdvance(a, FT_LOAD_NO_SCALE) * 2048.0, SfntTables(m_bytes).Advance(a));
}

TEST_F(FreeTypeFace, ConstructionFailures) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* code;
  };
  // Not empty, so it passes the parameter checks and the refusal comes from FreeType itself.
  const std::string notAFont(4096, 'x');
  // Bad arguments, including an absent or empty file, give ERR_WRONG_PARAM; data that FreeType
  // cannot open gives ERR_UNKNOWN.
  const Case cases[] = {
      {"no library", [&] { Face(Library::ConstPtr(), m_bytes.data(), m_bytes.size()); }, "MUZ::ERR_WRONG_PARAM"},
      {"null data", [&] { Face(m_library, nullptr, 100); }, "MUZ::ERR_WRONG_PARAM"},
      {"no bytes", [&] { Face(m_library, m_bytes.data(), 0); }, "MUZ::ERR_WRONG_PARAM"},
      {"empty path", [&] { Face(m_library, std::wstring()); }, "MUZ::ERR_WRONG_PARAM"},
      {"absent file", [&] { Face(m_library, std::wstring(L"/nonexistent/font.ttf")); }, "MUZ::ERR_WRONG_PARAM"},
      {"no library, path", [&] { Face(Library::ConstPtr(), std::wstring(L"/usr")); }, "MUZ::ERR_WRONG_PARAM"},
      {"not a font", [&] { Face(m_library, notAFont.data(), notAFont.size()); }, "MUZ::ERR_UNKNOWN"},
      {"empty file", [&] { Face(m_library, std::wstring(L"/dev/null")); }, "MUZ::ERR_WRONG_PARAM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LastCode(Raised(c.make)), c.code) << c.what;
  const Errors notFont = Raised([&] { Face(m_library, notAFont.data(), notAFont.size()); });
  ASSERT_FALSE(notFont.empty());
  // Besides the general code, the list keeps FreeType's own error number as decimal text.
  EXPECT_EQ(notFont.back().GetData1(), std::to_wstring(FT_Err_Unknown_File_Format));
}

// A bitmap-only face has no units per em: it opens and answers its lookups,
// but it has no advance and no box in ems.
TEST_F(FreeTypeFace, FaceWithoutUnitsPerEmHasNoAdvanceAndNoBox) {
  const std::string bdf = "STARTFONT 2.1\nFONT -tovi-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                          "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\n"
                          "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\n"
                          "BITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";
  // Opens the font with FreeType directly first, so that a build without the BDF driver is
  // reported as such, and to confirm that units_per_EM really is 0.
  FT_Face raw = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(m_library->GetFTLibrary(), reinterpret_cast<const FT_Byte*>(bdf.data()),
                               static_cast<FT_Long>(bdf.size()), 0, &raw),
            0)
      << "FreeType without the BDF driver";
  ASSERT_EQ(raw->units_per_EM, 0);
  // This raw face belongs to the test and must be released by hand; the Face below opens its own.
  FT_Done_Face(raw);
  Face face(m_library, bdf.data(), bdf.size());
  ASSERT_NE(face.GetFTFace(), nullptr);
  ASSERT_TRUE(face.SetCharmap(Face::Any));
  const GID a = face.GetGlyphIndex('A');
  ASSERT_NE(a, 0u);
  const double advance = face.GetGlyphHorAdvance(a, FT_LOAD_NO_SCALE);
  // Dividing by zero units would give infinity or NaN; the face must give a plain 0 instead.
  EXPECT_EQ(advance, 0.0);
  EXPECT_EQ(LastCode(Raised([&] { face.GetBoundingBox(); })), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// A face over a font file gives its PostScript name; a file that is cut,
// no font, empty or absent makes no face (the font collector leaves such a
// shipped font out). A bitmap face opens.
TEST_F(FreeTypeFace, PostScriptNameOfAFaceOverAFileOrNoFace) {
  char dir[] = "/tmp/tovi-ft-name-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  const std::string bdf = "STARTFONT 2.1\nFONT -tovi-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                          "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\n"
                          "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\n"
                          "BITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";
  struct Case {
    const char* file;
    std::string bytes;
    // False leaves the file uncreated, which sets the absent case apart from the empty one.
    bool write;
    const char* code; // "" when the face is made
  };
  // The 64 bytes kept in cut.ttf cover the 12-byte header and three whole directory records, so
  // the tables themselves are missing.
  const Case cases[] = {{"font.ttf", m_bytes, true, ""},
                        {"cut.ttf", m_bytes.substr(0, 64), true, "MUZ::ERR_UNKNOWN"},
                        {"text.ttf", std::string(4096, 'x'), true, "MUZ::ERR_UNKNOWN"},
                        {"empty.ttf", std::string(), true, "MUZ::ERR_WRONG_PARAM"},
                        {"bitmap.bdf", bdf, true, ""},
                        {"absent.ttf", std::string(), false, "MUZ::ERR_WRONG_PARAM"}};
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.file;
    if (c.write)
      std::ofstream(path, std::ios::binary) << c.bytes;
    const std::wstring wide(path.begin(), path.end());
    std::string name, code;
    try {
      // The face is a temporary and is gone at the end of this statement, before the file is
      // removed.
      name = Face(m_library, wide).GetPostScriptName();
    } catch (const Errors& errors) {
      code = LastCode(errors);
    }
    EXPECT_EQ(code, c.code) << c.file;
    if (std::string(c.file) == "font.ttf") {
      EXPECT_EQ(name, "DejaVuSans");
    }
    // rmdir works only on an empty folder, so each file has to go first.
    std::remove(path.c_str());
  }
  rmdir(dir);
}

TEST_F(FreeTypeFace, FailedGlyphLoadGivesZeroAdvance) {
  SfntTables tables(m_bytes);
  const GID broken = tables.CmapGlyph('A'), neighbour = tables.CmapGlyph('B');
  std::string damaged = m_bytes;
  // A glyph's record begins with its contour count, so this damages 'A' alone and leaves 'B'
  // usable.
  Put16(damaged, tables.GlyphOffset(broken), 0x7FFF); // an absurd contour count
  Face face(m_library, damaged.data(), damaged.size());
  // The slot still holds the previous glyph when a load fails: that must not leak out.
  EXPECT_GT(face.GetGlyphHorAdvance(neighbour, FT_LOAD_NO_SCALE), 0.0);
  EXPECT_EQ(face.GetGlyphHorAdvance(broken, FT_LOAD_NO_SCALE), 0.0);
  // A failed load must not spoil the face for later glyphs.
  EXPECT_GT(face.GetGlyphHorAdvance(neighbour, FT_LOAD_NO_SCALE), 0.0);
  // Glyphs are numbered from 0, so the count itself is the first index past the end.
  EXPECT_EQ(face.GetGlyphHorAdvance(tables.NumGlyphs(), FT_LOAD_NO_SCALE), 0.0);
  EXPECT_EQ(face.GetGlyphHorAdvance(0xFFFFFFFFu, FT_LOAD_NO_SCALE), 0.0);
}

TEST_F(FreeTypeFace, PatchedTablesNoNamesNoCharmapsFlatBox) {
  SfntTables tables(m_bytes);
  // 'post' version 3: the font carries no glyph names.
  std::string noNames = m_bytes;
  // The version is a 32-bit fixed-point number. Writing 3 to its upper half turns 0x00020000 into
  // 0x00030000.
  Put16(noNames, tables.Offset("post"), 3);
  Face unnamed(m_library, noNames.data(), noNames.size());
  EXPECT_EQ(unnamed.GetGlyphName(tables.CmapGlyph('A')), "");
  EXPECT_EQ(unnamed.GetGlyphIndexByName("A"), 0u);

  // The cmap table renamed away, and no glyph names for FreeType to make a
  // Unicode charmap from: no charmaps at all.
  std::string noCmap = noNames;
  // The new tag is also four letters long, so nothing moves and the recorded offsets still hold.
  noCmap.replace(tables.DirectoryEntry("cmap"), 4, "zmap");
  Face bare(m_library, noCmap.data(), noCmap.size());
  EXPECT_EQ(bare.GetCharmapCount(), 0);
  EXPECT_FALSE(bare.SetCharmap(Face::Any));
  EXPECT_FALSE(bare.SetCharmap(Face::Unicode));
  EXPECT_EQ(bare.GetCharmapNo(), -1);
  // An invalid encoding is an error even when there is no charmap to choose from, while a valid
  // one merely returns false.
  EXPECT_EQ(LastCode(Raised([&] { bare.SetCharmap(static_cast<Face::Encoding>(7)); })), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(LastCode(Raised([&] { bare.SetCharmapNo(0); })), "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(bare.SetCharmapNo(-1));
  EXPECT_EQ(bare.GetGlyphIndex('A'), 0u);

  // head bounding box with xMin == xMax.
  std::string flat = m_bytes;
  // Copies xMin over xMax. The cast keeps the bit pattern of a negative value, so -1 would be
  // written as 0xFFFF.
  Put16(flat, tables.Offset("head") + 40, static_cast<uint16_t>(tables.HeadBox(0)));
  Face thin(m_library, flat.data(), flat.size());
  EXPECT_EQ(LastCode(Raised([&] { thin.GetBoundingBox(); })), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// Font programs come from documents: truncated and bit-flipped copies must end in
// an error list or in a working face, never in a crash.
TEST_F(FreeTypeFace, DamagedFontProgramsAreHandled) {
  // The fixed seed gives the same damaged copies on each run, so a failure can be repeated.
  std::mt19937 gen(20240611);
  std::vector<std::string> variants;
  for (size_t cut : {1, 4, 12, 64, 300, 1000, 20000, 200000, 400000})
    variants.push_back(m_bytes.substr(0, std::min(cut, m_bytes.size() - 1)));
  for (int i = 0; i < 40; ++i) {
    std::string v = m_bytes;
    // SetUp has made sure that the font is longer than 100000 bytes, so these positions lie inside
    // it.
    for (int k = 0; k < 200; ++k) // flips confined to the first 64 KiB, where the tables' heads are
      v[gen() % 65536] = static_cast<char>(gen() & 0xFF);
    variants.push_back(v);
  }
  int opened = 0, refused = 0;
  for (const std::string& v : variants) {
    try {
      Face face(m_library, v.data(), v.size());
      ++opened;
      face.GetPostScriptName();
      face.SetCharmap(Face::Any);
      const int32_t count = face.GetCharmapCount();
      // Starts with -1, so the loop also covers deselecting and still runs once when there are no
      // charmaps.
      for (int32_t c = -1; c < count; ++c)
        face.SetCharmapNo(c);
      // Glyph 0 is left out because GetGlyphName raises an error for it; 70000 lies beyond what a
      // 16-bit glyph count allows.
      for (GID gid : {1u, 2u, 36u, 100u, 3000u, 6252u, 70000u}) {
        face.GetGlyphName(gid);
        const double advance = face.GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE);
        EXPECT_TRUE(advance == advance); // not NaN
      }
      face.GetGlyphIndex('A');
      face.GetGlyphIndexByName("A");
      // A damaged box may be refused without counting against the face, so this error is caught
      // here and not by the outer handler.
      try {
        face.GetBoundingBox();
      } catch (const Errors&) {
      }
    } catch (const Errors& errors) {
      ++refused;
      EXPECT_FALSE(errors.empty());
    }
  }
  // Also checks that an opened face raises nothing outside the inner try: such a variant would be
  // counted as both opened and refused, and the sum would be too large.
  EXPECT_EQ(opened + refused, static_cast<int>(variants.size()));
  EXPECT_GT(refused, 0);
}

TEST_F(FreeTypeFace, LibraryOutlivesItsUser) {
  // Declared outside the block so that the face is still there when the test's own library pointer
  // is gone.
  std::shared_ptr<Face> face;
  {
    Library::Ptr library = std::make_shared<Library>();
    EXPECT_NE(library->GetFTLibrary(), nullptr);
    face = std::make_shared<Face>(library, m_bytes.data(), m_bytes.size());
  }
  // The face alone keeps its library alive.
  EXPECT_EQ(face->GetPostScriptName(), "DejaVuSans");
  EXPECT_TRUE(face->SetCharmap(Face::Unicode));
}

} // namespace FreeTypeFaceTestDetail
} // namespace Brevanteclor
