// CMaps: entries and lookups in both directions, the CMap program reader
// (strict and lenient), the built-in and shipped predefined CMaps, and the
// per-document factory that shares them.
#include "tests/pdf/adp/AdpTestSupport.h"

#include "pdf/dal/helpers/CIDToUnicodeCMap.h"
#include "pdf/dal/helpers/CMapReader.h"
#include "pdf/dal/helpers/EncodingCMap.h"
#include "pdf/dal/helpers/ToUnicodeCMap.h"
#include "pdf/io/ConstStringBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CMapTestDetail {

using namespace DAL::Helpers;
namespace AT = AdpTestSupport;

// A stream over its own copy of the text.
struct TextStream {
  explicit TextStream(std::string t) : text(std::make_shared<std::string>(std::move(t))) {}
  IO::Stream::Ptr Get() const {
    // The buffer reads the string in place; the alias keeps it alive.
    auto buffer = std::make_shared<IO::ConstStringBuffer>(*text);
    return IO::Stream::Ptr(buffer.get(), [buffer, keep = text](IO::Stream*) {});
  }
  std::shared_ptr<std::string> text;
};

std::string Program(const std::string& body) {
  return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n" + body +
         "\nendcmap CMapName currentdict /CMap defineresource pop end end\n";
}

ToUnicodeCMap::Ptr ToUnicode(const std::string& body) {
  auto map = std::make_shared<ToUnicodeCMap>();
  map->Load(TextStream(Program(body)).Get());
  return map;
}

EncodingCMap::Ptr Encoding(const std::string& body) {
  auto map = std::make_shared<EncodingCMap>();
  map->Load(TextStream(Program(body)).Get());
  return map;
}

// Whether the code maps: false where the lookup raises
// "MUZ::ERR_CANNOT_MAP_CHARACTER" (length and text as it left them).
bool Maps(const ToUnicodeCMap& map, const std::string& code, size_t& length, std::u16string& text) {
  try {
    map.CharCode2Unicode(code, length, text);
    return true;
  } catch (const KOB::Errors& errors) {
    if (!errors.IsLastError(ERR_CANNOT_MAP_CHARACTER))
      throw;
    return false;
  }
}

std::u16string Decode(const ToUnicodeCMap& map, const std::string& code, size_t& length) {
  std::u16string text;
  map.CharCode2Unicode(code, length, text);
  return text;
}

TEST(CMapEntries, RangesWorkBytewiseAndAdjustKeepsTheLength) {
  CSRange range("\x81\x40", "\x84\xFE");
  EXPECT_TRUE(range.Matches("\x82\x40"));
  EXPECT_FALSE(range.Matches("\x81\xFF"));
  EXPECT_FALSE(range.Matches("\x81"));
  EXPECT_EQ(CIDRange("\x81\x40", "\x84\xFE", 100).lastCID, 100u + 0x03BE);
  // A code for a CID, and a series of codes from a low one: each the one
  // before plus 1, the carry crossing bytes and the length kept (a carry
  // out of the top byte lost).
  std::string code;
  CIDRange("\x81\x40", "\x84\xFE", 100).CID2CharCode(100 + 0x0102, code);
  EXPECT_EQ(code, "\x82\x42");
  EXPECT_EQ(AT::CodeOf([&] { CIDRange("\x81\x40", "\x84\xFE", 100).CID2CharCode(99, code); }), "MUZ::ERR_OUT_OF_RANGE");
  struct Series {
    std::string low, high;
    size_t texts;
    std::vector<std::string> codes;
  };
  const Series series[] = {
      {std::string("\x00\xFF", 2), "\x01\x01", 5, {std::string("\x00\xFF", 2), std::string("\x01\x00", 2), "\x01\x01"}},
      {"\xFF", std::string(1, '\0'), 2, {"\xFF", std::string(1, '\0')}},
      {"\x10", "\x20", 2, {"\x10", "\x11"}},
  };
  for (const Series& s : series) {
    std::vector<BFChar> chars;
    BFChar::AppendSeries(s.low, s.high, std::vector<std::string>(s.texts, std::string("\x00\x41", 2)), chars);
    ASSERT_EQ(chars.size(), s.codes.size());
    for (size_t i = 0; i < chars.size(); ++i)
      EXPECT_EQ(chars[i].code, s.codes[i]) << i;
  }
  std::vector<BFChar> chars;
  EXPECT_EQ(AT::CodeOf([&] {
              BFChar::AppendSeries(std::string(9, 'a'), std::string(9, 'b'), {"AB", "AC"}, chars);
            }),
            "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_EQ(AT::CodeOf([] { CSRange("\x80", "\x7F"); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(AT::CodeOf([] { CSRange(std::string(1, '\0'), std::string("\x00\xFF", 2)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(BytesToU16(std::string("\x00\x41\x42", 3)), std::u16string(u"A\x42"));
}

TEST(ToUnicodeCMap, CharsRangesAndCodespacesInBothDirections) {
  const auto map = ToUnicode("1 begincodespacerange <00> <FF> endcodespacerange\n"
                             "2 beginbfchar <01> <0066> <02> <00660069> endbfchar\n"
                             "1 beginbfrange <10> <1F> <0041> endbfrange");
  size_t length = 0;
  EXPECT_EQ(Decode(*map, "\x15", length), u"F");
  EXPECT_EQ(length, 1u);
  length = 0;
  EXPECT_EQ(Decode(*map, "\x02", length), u"fi");
  std::string code;
  map->Unicode2CharCode(u"F", length, code);
  EXPECT_EQ(code, "\x15");
  EXPECT_EQ(length, 1u);
  map->Unicode2CharCode(u"fi", length, code);
  EXPECT_EQ(code, "\x01") << "the first char whose text starts the given text wins";
  EXPECT_EQ(AT::CodeOf([&] { map->Unicode2CharCode(u"@", length, code); }), "MUZ::ERR_CANNOT_MAP_CHARACTER");
  // Inside the codespace but unmapped: the caller learns how much to skip.
  length = 0;
  EXPECT_EQ(AT::CodeOf([&] { Decode(*map, "\x7F", length); }), "MUZ::ERR_CANNOT_MAP_CHARACTER");
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(map->GetCharCodeSize("\x7F\x01"), 1u);
  EXPECT_EQ(AT::CodeOf([&] { Decode(*map, "", length); }), "MUZ::ERR_WRONG_PARAM");
}

// Every code either maps, to a text and the bytes it took, or raises
// "MUZ::ERR_CANNOT_MAP_CHARACTER" with the text emptied: in a codespace or
// not, with a parent map or without, at every given length.
TEST(ToUnicodeCMap, EveryCodeMapsOrRaisesWithItsTextEmptied) {
  const auto parent = ToUnicode("1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                                "2 beginbfchar <0041> <0058> <7F00> <0059> endbfchar");
  const auto child = ToUnicode("2 begincodespacerange <00> <7F> <8000> <FFFF> endcodespacerange\n"
                               "3 beginbfchar <01> <0066> <02> <00660069> <8141> <4E00> endbfchar\n"
                               "1 beginbfrange <10> <1F> <0041> endbfrange\n"
                               "1 beginbfrange <8200> <82FF> <3000> endbfrange");
  auto withParent = ToUnicode("1 begincodespacerange <00> <7F> endcodespacerange\n"
                              "1 beginbfchar <01> <0066> endbfchar");
  withParent->SetUseCMap(parent);
  std::vector<std::string> codes;
  for (int b = 0; b < 256; ++b)
    codes.push_back(std::string(1, static_cast<char>(b)));
  for (const char* two : {"\x81\x41", "\x82\x05", "\x90\x00", "\x00\x41", "\x7F\x00", "\x01\x02", "\x10\xFF"})
    codes.push_back(std::string(two, 2));
  int compared = 0, mapped = 0;
  for (const ToUnicodeCMap* map : {child.get(), parent.get(), withParent.get()})
    for (const std::string& code : codes)
      for (size_t given : {size_t(0), size_t(1), size_t(2)}) {
        size_t length = given;
        std::u16string text = u"stale";
        SCOPED_TRACE("code of " + std::to_string(code.size()) + " bytes starting " +
                     std::to_string(static_cast<unsigned char>(code[0])) + ", length " + std::to_string(given));
        const bool found = Maps(*map, code, length, text);
        if (found) {
          EXPECT_FALSE(text.empty());
          EXPECT_GE(length, 1u);
          EXPECT_LE(length, code.size());
        } else {
          EXPECT_TRUE(text.empty());
        }
        ++compared;
        mapped += found;
      }
  EXPECT_EQ(compared, 3 * 263 * 3);
  EXPECT_GT(mapped, 0);
  size_t length = 0;
  std::u16string text;
  EXPECT_EQ(AT::CodeOf([&] { child->CharCode2Unicode("", length, text); }), "MUZ::ERR_WRONG_PARAM");
}

// A known code length picks the entries written that wide, ranges as well
// as single codes: a one-byte range never answers for a two-byte code it
// prefixes (a simple font asks for its codes written two bytes wide so).
TEST(ToUnicodeCMap, AGivenLengthPicksEntriesOfThatWidth) {
  const auto map = ToUnicode("1 begincodespacerange <00> <FF> endcodespacerange\n"
                             "1 beginbfrange <00> <FF> <0041> endbfrange\n"
                             "1 beginbfrange <0000> <00FF> <0600> endbfrange\n"
                             "1 beginbfchar <0101> <0058> endbfchar");
  const struct {
    std::string code;
    size_t given;
    bool found;
    std::u16string text;
    size_t length;
  } cases[] = {
      {std::string("\x00\x21", 2), 2, true, u"\u0621", 2},
      {std::string("\x00\x21", 2), 1, true, u"A", 1},
      {std::string("\x00\x21", 2), 0, true, u"A", 1},
      {std::string("\x01\x01", 2), 2, true, u"X", 2},
      {std::string("\x01\x02", 2), 2, false, u"", 1},
      {std::string("\x21"), 1, true, u"b", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code.size()) + " bytes, length " + std::to_string(c.given));
    size_t length = c.given;
    std::u16string text;
    EXPECT_EQ(Maps(*map, c.code, length, text), c.found);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(length, c.length);
  }
}

// Single entries of mixed widths answer in their order: the first one that
// maps the start of the code wins, a repeated code keeps its first target.
// A copy of the map answers every one- and two-byte code, at every given
// length, as the loaded map does.
TEST(ToUnicodeCMap, SingleEntriesAnswerInTheirOrder) {
  const auto map = ToUnicode("1 begincodespacerange <00> <FF> endcodespacerange\n"
                             "6 beginbfchar <0102> <004C> <01> <0053> <0203> <0054> <05> <0041> <05> <0042>"
                             " <0304> <0055> endbfchar\n"
                             "1 beginbfchar <03> <0056> endbfchar\n"
                             "1 beginbfrange <0600> <06FF> <0660> endbfrange");
  const struct {
    std::string code;
    size_t given;
    bool found;
    std::u16string text;
    size_t length;
  } cases[] = {
      {"\x01\x02", 0, true, u"L", 2}, {"\x01\x03", 0, true, u"S", 1}, {"\x01\x02", 1, true, u"S", 1},
      {"\x05", 0, true, u"A", 1},     {"\x03\x04", 0, true, u"U", 2}, {"\x03\x05", 0, true, u"V", 1},
      {"\x02", 0, false, u"", 1},     {"\x02\x03", 0, true, u"T", 2}, {"\x06\x01", 2, true, u"\u0661", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<unsigned char>(c.code[0])) + ", length " + std::to_string(c.given));
    size_t length = c.given;
    std::u16string text;
    EXPECT_EQ(Maps(*map, c.code, length, text), c.found);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(length, c.length);
  }
  EXPECT_EQ(map->GetCharCodeSize("\x01\x02"), 2u);
  EXPECT_EQ(map->GetCharCodeSize("\x01\x09"), 1u);

  const ToUnicodeCMap copy = *map;
  size_t differ = 0;
  for (int width = 1; width <= 2; ++width)
    for (int value = 0; value < (width == 1 ? 0x100 : 0x10000); ++value) {
      std::string code;
      if (width == 2)
        code += static_cast<char>(value >> 8);
      code += static_cast<char>(value & 0xFF);
      for (size_t given : {size_t(0), size_t(1), size_t(2)}) {
        size_t a = given, b = given;
        std::u16string ta, tb;
        const bool fa = Maps(*map, code, a, ta), fb = Maps(copy, code, b, tb);
        differ += fa != fb || a != b || ta != tb;
      }
      differ += map->GetCharCodeSize(code) != copy.GetCharCodeSize(code);
    }
  EXPECT_EQ(differ, 0u);
}

TEST(ToUnicodeCMap, RangeOffsetsWrapInTheLastUnitOnly) {
  const auto map = ToUnicode("1 beginbfrange <00> <02> <0041FFFF> endbfrange");
  size_t length = 0;
  EXPECT_EQ(Decode(*map, std::string(1, '\x01'), length), std::u16string(u"A\u0000", 2));
}

// Targets are the text as the map writes it: noncharacters, a surrogate
// pair and the replacement character alike (writers drop what their format
// cannot carry).
TEST(ToUnicodeCMap, TargetsAreTheTextAsWritten) {
  const auto map = ToUnicode("4 beginbfchar <01> <FFFF> <02> <0041FFFE> <03> <D83DDE00> <04> <FFFD> endbfchar\n"
                             "1 beginbfrange <10> <11> <FFFE> endbfrange");
  const struct {
    char code;
    std::u16string text;
  } cases[] = {{'\x01', u"\uFFFF"}, {'\x02', u"A\uFFFE"}, {'\x03', u"\U0001F600"},
               {'\x04', u"\uFFFD"}, {'\x10', u"\uFFFE"},  {'\x11', u"\uFFFF"}};
  for (const auto& c : cases) {
    size_t length = 0;
    EXPECT_EQ(Decode(*map, std::string(1, c.code), length), c.text) << int(c.code);
  }
}

TEST(ToUnicodeCMap, ArrayDestinationsBecomeCharsUpToHigh) {
  const auto map = ToUnicode("1 beginbfrange <0000> <0002> [<0041> <0042>] <10> <11> [<43> <44> <45>] endbfrange");
  ASSERT_EQ(map->chars.size(), 4u);
  EXPECT_EQ(map->chars[1].code, std::string("\x00\x01", 2));
  EXPECT_EQ(map->chars[1].unicode, u"B");
  EXPECT_TRUE(map->ranges.empty());
}

TEST(ToUnicodeCMap, DamagedProgramsAreReadFromTheirFirstSection) {
  // Garbage before the sections and no usecmap parent: the lenient reading
  // still gives the mappings.
  auto map = std::make_shared<ToUnicodeCMap>();
  map->Load(TextStream("%garbage ( unbalanced\n1 beginbfchar <01> <0041> endbfchar endcmap").Get());
  size_t length = 0;
  EXPECT_EQ(Decode(*map, "\x01", length), u"A");
  // No section at all.
  auto none = std::make_shared<ToUnicodeCMap>();
  EXPECT_EQ(AT::CodeOf([&] { none->Load(TextStream("nothing here").Get()); }), "MUZ::ERR_PDF_RESOURCE_DAMAGED");
  try {
    none->LoadDamaged(TextStream("nothing here").Get());
    ADD_FAILURE() << "a text without sections loads";
  } catch (const KOB::Errors& errors) {
    // Raised by the second reading and appended once more by its guard.
    ASSERT_EQ(errors.size(), 2u);
    for (const KOB::Error& error : errors) {
      EXPECT_EQ(error.GetCode(), "MUZ::ERR_PDF_RESOURCE_DAMAGED");
      EXPECT_NE(std::string(error.GetFunction()).find("ToUnicodeCMap::LoadDamaged"), std::string::npos)
          << error.GetFunction();
    }
  }
  // Without endcmap a CMap never loads.
  auto open = std::make_shared<ToUnicodeCMap>();
  EXPECT_EQ(AT::CodeOf([&] { open->Load(TextStream("1 beginbfchar <01> <0041> endbfchar").Get()); }),
            "MUZ::ERR_PDF_RESOURCE_DAMAGED");
}

// A map that repeats its parent's codespace and maps a few codes itself: the
// codes only the parent maps still give their text (were the codespace to
// end the search, they would give none).
TEST(ToUnicodeCMap, ACodespaceRepeatingTheParentsDoesNotHideIt) {
  const auto parent = ToUnicode("1 begincodespacerange <00> <FF> endcodespacerange\n"
                                "1 beginbfrange <41> <5A> <0041> endbfrange");
  const auto map = ToUnicode("1 begincodespacerange <00> <FF> endcodespacerange\n"
                             "1 beginbfchar <30> <2460> endbfchar");
  map->SetUseCMap(parent);
  size_t length = 0;
  EXPECT_EQ(Decode(*map, "0", length), u"\u2460");
  length = 0;
  EXPECT_EQ(Decode(*map, "K", length), u"K") << "the parent maps the codes its child only declares";
  EXPECT_EQ(length, 1u);
}

TEST(ToUnicodeCMap, AnEmptyDestinationMapsToNoTextWithoutSpoilingTheRest) {
  const auto map = ToUnicode("1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                             "2 beginbfchar <0003> <> <03A3> <062D064E> endbfchar");
  size_t length = 0;
  EXPECT_EQ(Decode(*map, std::string("\x00\x03", 2), length), u"");
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(Decode(*map, "\x03\xA3", length), u"\u062D\u064E");
  std::string code;
  map->Unicode2CharCode(u"\u062D\u064E", length, code);
  EXPECT_EQ(code, "\x03\xA3") << "a code without text never matches in the reverse direction";
}

TEST(ToUnicodeCMap, BadCodespaceRangesAreSkipped) {
  const auto map = ToUnicode("2 begincodespacerange <80> <7F> <00> <FF> endcodespacerange\n"
                             "1 begincodespacerange <00> <FFFF> <20> <30> endcodespacerange\n"
                             "1 beginbfchar <41> <0041> endbfchar");
  ASSERT_EQ(map->codespaces.size(), 1u) << "the reversed range is skipped, the length mismatch ends its section";
  EXPECT_EQ(map->codespaces[0].low, std::string(1, '\0'));
}

TEST(EncodingCMap, CidsNotdefsWritingModeAndReverse) {
  const auto map = Encoding("/CIDSystemInfo 3 dict dup begin /Registry (Adobe) def /Ordering (Japan1) def "
                            "/Supplement 6 def end def /WMode 1 def\n"
                            "1 begincodespacerange <00> <80> <8140> <84FE> endcodespacerange\n"
                            "1 begincidchar <41> 7 endcidchar\n"
                            "1 begincidrange <8140> <84FE> 100 endcidrange\n"
                            "1 beginnotdefrange <00> <1F> 1 endnotdefrange");
  EXPECT_EQ(map->Registry, "Adobe");
  EXPECT_EQ(map->Ordering, "Japan1");
  EXPECT_EQ(map->Supplement, 6);
  EXPECT_FALSE(map->IsHorizontal());
  size_t length = 0;
  CID cid = 0;
  map->CharCode2CID("\x82\x40", length, cid);
  EXPECT_EQ(cid, 356u);
  EXPECT_EQ(length, 2u);
  map->CharCode2CID("\x05", length, cid);
  EXPECT_EQ(cid, 1u);
  std::string code;
  map->CID2CharCode(356, code);
  EXPECT_EQ(code, "\x82\x40");
  map->CID2CharCode(1, code);
  EXPECT_EQ(code, std::string(1, '\0'));
  EXPECT_EQ(AT::CodeOf([&] { map->CID2CharCode(0, code); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(map->GetCharCodeSize("\x82\x40\x41"), 2u);
  EXPECT_EQ(map->GetCharCodeSize("\x41\x82"), 1u);
}

TEST(EncodingCMap, SystemInfoAsADictionaryAndCidZeroLoad) {
  // Both are common in embedded CMaps; neither may lose the font.
  const auto map = Encoding("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                            "1 begincodespacerange <00> <FF> endcodespacerange\n"
                            "2 begincidchar <20> 0 <21> 5 endcidchar\n"
                            "1 begincidrange <30> <39> 16 endcidrange");
  EXPECT_EQ(map->Ordering, "Identity");
  size_t length = 0;
  CID cid = 5;
  map->CharCode2CID(" ", length, cid);
  EXPECT_EQ(cid, 0u);
  // The entries after the one naming CID 0 are read as well: the font's
  // other codes keep their glyphs.
  map->CharCode2CID("!", length, cid);
  EXPECT_EQ(cid, 5u);
  map->CharCode2CID("3", length, cid);
  EXPECT_EQ(cid, 19u);
}

// However the system info is written, the code space and the mappings after
// it are read; the writing mode after an unclosed one too.
TEST(EncodingCMap, SystemInfoWrittenAnyWayLeavesTheMappingsRead) {
  struct Case {
    const char* info;
    const char* ordering; // what the map knows of the collection
  };
  const Case cases[] = {
      {"/CIDSystemInfo 3 dict dup begin /Registry (Adobe) def /Ordering (GB1) def /Supplement 2 def end def", "GB1"},
      {"/CIDSystemInfo 3 dict dup begin /Registry (Adobe) def /Ordering (GB1) def /Supplement 2 def", "GB1"},
      {"/CIDSystemInfo 3 dict dup begin /Registry (Adobe) def /Ordering (GB1) def", "GB1"},
      {"/CIDSystemInfo 5 0 R def", ""},
      {"/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> def", "GB1"},
  };
  for (const Case& c : cases) {
    const auto map = Encoding(std::string(c.info) +
                              "\n/CMapName /Test-H def /CMapType 1 def /WMode 1 def\n"
                              "1 begincodespacerange <00> <FF> endcodespacerange\n"
                              "1 begincidrange <41> <43> 3 endcidrange");
    EXPECT_EQ(map->Ordering, c.ordering) << c.info;
    EXPECT_FALSE(map->IsHorizontal()) << c.info;
    size_t length = 0;
    CID cid = 0;
    map->CharCode2CID("B", length, cid);
    EXPECT_EQ(cid, 4u) << c.info;
  }
}

// bfchar and bfrange lines are Unicode mappings: an encoding CMap reads
// past them and maps no code by them (pdftoppm draws such codes as CID 0).
TEST(EncodingCMap, BfLinesMapNoCodes) {
  const auto map = Encoding("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                            "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                            "2 beginbfchar <0001> <0041> <0002> <0105> endbfchar\n"
                            "1 beginbfrange <0010> <0012> <0200> endbfrange\n"
                            "1 begincidrange <0020> <0021> 7 endcidrange");
  EXPECT_TRUE(map->cidChars.empty());
  ASSERT_EQ(map->cidRanges.size(), 1u) << "the sections after the bf lines are read";
  EXPECT_EQ(map->cidRanges[0].firstCID, 7u);
}

TEST(EncodingCMap, BuiltInIdentitiesAndUseCMap) {
  auto horizontal = std::make_shared<EncodingCMap>();
  horizontal->LoadStandard("Identity-H");
  size_t length = 0;
  CID cid = 0;
  horizontal->CharCode2CID("\x12\x34", length, cid);
  EXPECT_EQ(cid, 0x1234u);
  auto vertical = std::make_shared<EncodingCMap>();
  vertical->LoadStandard("Identity-V");
  EXPECT_FALSE(vertical->IsHorizontal());
  EXPECT_TRUE(vertical->cidRanges.empty());
  ASSERT_TRUE(vertical->GetUseCMap());
  vertical->CharCode2CID(std::string("\x00\x41", 2), length, cid);
  EXPECT_EQ(cid, 0x41u);
}

TEST(EncodingCMap, ACodespaceRepeatingTheParentsDoesNotHideIt) {
  const auto map = Encoding("/Identity-H usecmap\n1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                            "1 begincidchar <0001> 77 endcidchar");
  size_t length = 0;
  CID cid = 0;
  map->CharCode2CID(std::string("\x00\x01", 2), length, cid);
  EXPECT_EQ(cid, 77u);
  map->CharCode2CID(std::string("\x00\x02", 2), length, cid);
  EXPECT_EQ(cid, 2u) << "the parent still maps the codes its child only declares";
}

CIDToUnicodeCMap::Ptr CIDToUnicode(const std::string& body) {
  auto map = std::make_shared<CIDToUnicodeCMap>();
  map->Load(TextStream(Program(body)).Get());
  return map;
}

// CIDs are looked up as their two low bytes. A map that repeats its parent's
// codespace and maps a few CIDs itself still gives the parent's text for the
// rest (were the codespace to end the search, those CIDs would have none);
// without a parent a declared but unmapped CID has no text.
TEST(CIDToUnicodeCMap, TwoByteLookupsAndTheParentBehindARepeatedCodespace) {
  const auto parent = CIDToUnicode("1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                                   "1 beginbfrange <0041> <005A> <0041> endbfrange");
  const std::string body = "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                           "3 beginbfchar <0030> <2460> <2345> <00E9> <8090> <4E00> endbfchar";
  const auto orphan = CIDToUnicode(body);
  const auto map = CIDToUnicode(body);
  map->SetUseCMap(parent);
  struct Case {
    const CIDToUnicodeCMap* map;
    CID cid;
    const char16_t* text; // nullptr: "MUZ::ERR_CANNOT_MAP_CHARACTER"
  };
  const Case cases[] = {
      {map.get(), 0x30, u"\u2460"},   {map.get(), 0x12345, u"\u00E9"}, {map.get(), 0x8090, u"\u4E00"},
      {map.get(), 0x4B, u"K"},        {map.get(), 0x7000, nullptr},    {orphan.get(), 0x30, u"\u2460"},
      {orphan.get(), 0x4B, nullptr},  {parent.get(), 0x4B, u"K"},      {parent.get(), 0x30, nullptr},
  };
  for (const Case& c : cases) {
    std::u16string text = u"stale";
    const std::string error = AT::CodeOf([&] { c.map->CID2Unicode(c.cid, text); });
    EXPECT_EQ(error, c.text ? "" : "MUZ::ERR_CANNOT_MAP_CHARACTER") << std::hex << c.cid;
    EXPECT_EQ(text, c.text ? c.text : u"") << std::hex << c.cid;
  }
  struct Reverse {
    const char16_t* text;
    CID cid;
  };
  const Reverse reverse[] = {{u"\u4E00", 0x8090}, {u"\u00E9", 0x2345}, {u"K", 0x4B}, {u"\u2460", 0x30}};
  for (const Reverse& r : reverse) {
    size_t length = 9;
    CID cid = 0;
    EXPECT_EQ(AT::CodeOf([&] { map->Unicode2CID(r.text, length, cid); }), "") << std::hex << r.cid;
    EXPECT_EQ(cid, r.cid) << std::hex << r.cid;
    EXPECT_EQ(length, 1u) << std::hex << r.cid;
  }
}

TEST(PredefinedCMaps, OnlyPlainNamesOfShippedCMapsOpen) {
  for (const char* name : {"../Certs/NN-1.crt", "/etc/passwd", "a/b", "..", "No-Such-CMap"}) {
    auto map = std::make_shared<EncodingCMap>();
    EXPECT_EQ(AT::CodeOf([&] { map->LoadStandard(name); }), "MUZ::ERR_OBJECT_NOT_FOUND") << name;
  }
  auto map = std::make_shared<EncodingCMap>();
  EXPECT_EQ(AT::CodeOf([&] { map->LoadStandard(""); }), "MUZ::ERR_WRONG_PARAM");
}

// Each class knows its own built-in CMaps only: the identity encodings are
// no Unicode maps, the identity Unicode map no encoding.
TEST(PredefinedCMaps, BuiltInNamesBelongToTheirClass) {
  for (const char* name : {"Identity-H", "Identity-V"}) {
    auto toUnicode = std::make_shared<ToUnicodeCMap>();
    EXPECT_EQ(AT::CodeOf([&] { toUnicode->LoadStandard(name); }), "MUZ::ERR_OBJECT_NOT_FOUND") << name;
    auto cidToUnicode = std::make_shared<CIDToUnicodeCMap>();
    EXPECT_EQ(AT::CodeOf([&] { cidToUnicode->LoadStandard(name); }), "MUZ::ERR_OBJECT_NOT_FOUND") << name;
    auto encoding = std::make_shared<EncodingCMap>();
    encoding->LoadStandard(name);
    EXPECT_EQ(encoding->IsHorizontal(), std::string(name) == "Identity-H") << name;
  }
  auto encoding = std::make_shared<EncodingCMap>();
  EXPECT_EQ(AT::CodeOf([&] { encoding->LoadStandard("Adobe-Identity-UCS2"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  auto toUnicode = std::make_shared<ToUnicodeCMap>();
  toUnicode->LoadStandard("Adobe-Identity-UCS2");
  size_t length = 0;
  EXPECT_EQ(Decode(*toUnicode, std::string("\x04\x30", 2), length), u"\u0430");
}

// The built-in programs are complete resource texts of 482, 1,554 and 1,472
// bytes with their final zero byte, and each class opens only its own.
TEST(PredefinedCMaps, BuiltInTextsAndTheirSizes) {
  const struct {
    const char* name;
    bool encoding;
    int64_t size;
  } cases[] = {{"Identity-H", true, 481}, {"Identity-V", true, 1553}, {"Adobe-Identity-UCS2", false, 1471}};
  for (const auto& c : cases) {
    const IO::Stream::Ptr text = CMapReader::OpenStandard(c.name, c.encoding);
    ASSERT_TRUE(text) << c.name;
    EXPECT_EQ(text->GetSize(), c.size) << c.name;
    std::string bytes;
    text->GetChars(0, c.size, bytes);
    EXPECT_EQ(bytes.compare(0, 29, "%!PS-Adobe-3.0 Resource-CMap\n"), 0) << c.name;
    EXPECT_NE(bytes.find("endcmap"), std::string::npos) << c.name;
    EXPECT_FALSE(CMapReader::OpenStandard(c.name, !c.encoding)) << c.name;
  }
}

// A registry and an ordering name the file registry-ordering-UCS2; Adobe and
// Identity so name the built-in map.
TEST(PredefinedCMaps, RegistryAndOrderingNameTheUnicodeMap) {
  auto identity = std::make_shared<CIDToUnicodeCMap>();
  identity->LoadStandard("Adobe", "Identity");
  std::u16string text;
  identity->CID2Unicode(0x0430, text);
  EXPECT_EQ(text, u"\u0430");
  auto missing = std::make_shared<CIDToUnicodeCMap>();
  EXPECT_EQ(AT::CodeOf([&] { missing->LoadStandard("Tovi", "Nowhere"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

TEST(PredefinedCMaps, ShippedJapaneseCMapsDecode) {
  auto encoding = std::make_shared<EncodingCMap>();
  try {
    encoding->LoadStandard("90ms-RKSJ-H");
  } catch (const KOB::Errors& errors) {
    GTEST_SKIP() << "predefined CMaps not shipped in this build: " << AT::CodeOf(errors);
  }
  size_t length = 0;
  CID cid = 0;
  encoding->CharCode2CID("\x82\xA0", length, cid); // HIRAGANA LETTER A in Shift-JIS
  EXPECT_EQ(length, 2u);
  auto unicode = std::make_shared<CIDToUnicodeCMap>();
  unicode->LoadStandard(encoding->Registry, encoding->Ordering);
  std::u16string text;
  unicode->CID2Unicode(cid, text);
  EXPECT_EQ(text, u"\u3042");
  size_t used = 0;
  CID back = 0;
  unicode->Unicode2CID(u"\u3042", used, back);
  unicode->CID2Unicode(back, text);
  EXPECT_EQ(text, u"\u3042") << "the first of the CIDs showing the character";
}

TEST(PredefinedCMaps, UseCMapCyclesEnd) {
  // A CMap that names itself: bounded, an error, never a stack overflow.
  const std::string folder = AT::Environment::Folder() + "/CMaps";
  std::filesystem::create_directories(folder);
  AT::WriteFile(folder + "/Tovi-Cycle-H", Program("/Tovi-Cycle-H usecmap"));
  auto map = std::make_shared<EncodingCMap>();
  EXPECT_EQ(AT::CodeOf([&] { map->LoadStandard("Tovi-Cycle-H"); }), "MUZ::ERR_PDF_RESOURCE_DAMAGED");
}

} // namespace CMapTestDetail
} // namespace MUZ
} // namespace Brevanteclor
