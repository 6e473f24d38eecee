// The fixed glyph-name lists: lookups by name and by value over the shipped
// lists and over lists of the caller's own, first entries winning.
#include "pdf/dal/helpers/GlyphList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace GlyphNamesTestDetail {

using DAL::Helpers::GlyphList;

struct Lookup {
  const GlyphList& (*list)();
  const char* name;
  bool found;
  uint16_t value;
};

TEST(DalGlyphNames, NamesOfTheShippedLists) {
  const Lookup cases[] = {
      {&GlyphList::GlyphToUnicodeList, "A", true, 0x0041},
      {&GlyphList::GlyphToUnicodeList, "Euro", true, 0x20AC},
      {&GlyphList::GlyphToUnicodeList, "zero", true, 0x0030},
      {&GlyphList::GlyphToUnicodeList, "a", true, 0x0061},
      {&GlyphList::GlyphToUnicodeList, ".notdef", true, 0},
      {&GlyphList::GlyphToUnicodeList, "", false, 0},
      {&GlyphList::GlyphToUnicodeList, "Aa", false, 0},
      {&GlyphList::GlyphToUnicodeList, "zzzzzz", false, 0},
      {&GlyphList::StandardList, "AE", true, 0x00E1},
      {&GlyphList::StandardList, "Lslash", true, 0x00E8},
      {&GlyphList::StandardList, ".notdef", true, 0},
      {&GlyphList::WinAnsiList, "Euro", true, 0x0080},
      // The bullet is code 149: the codes WinAnsi leaves unused have no name.
      {&GlyphList::WinAnsiList, "bullet", true, 0x0095},
      {&GlyphList::ExtraGlyphToUnicodeList, "ffi", true, 0xFB03},
      {&GlyphList::ExtraGlyphToUnicodeList, "ff", true, 0xFB00},
      {&GlyphList::ExtraGlyphToUnicodeList, "f", false, 0},
      {&GlyphList::SymbolExtrasList, "uni0028.alt1", true, 0xE004},
      {&GlyphList::SymbolExtrasList, "uni0028", true, 0x0028},
  };
  for (const auto& c : cases) {
    uint16_t value = 0xFFFF;
    EXPECT_EQ(c.list().GetValue(c.name, value), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
}

// WinAnsi as published: one name per code, none for the six unused codes
// (a font draws those as the bullet by its own rule).
TEST(DalGlyphNames, WinAnsiNamesOnlyThePublishedCodes) {
  const GlyphList& list = GlyphList::WinAnsiList();
  size_t named = 0;
  for (const auto& e : list.GetEntries())
    named += std::string(e.first) != ".notdef";
  EXPECT_EQ(named, 218u); // 219 with ".notdef"
  for (const uint16_t unused : {127, 129, 141, 143, 144, 157}) {
    std::string name = "unchanged";
    EXPECT_FALSE(list.GetName(unused, name)) << unused;
    EXPECT_EQ(name, "unchanged");
  }
}

TEST(DalGlyphNames, EveryEntryIsFoundUnderItsNameAsFirstListed) {
  const GlyphList& (*lists[])() = {&GlyphList::StandardList,     &GlyphList::MacRomanList,
                                   &GlyphList::WinAnsiList,      &GlyphList::SymbolList,
                                   &GlyphList::PDFDocList,       &GlyphList::GlyphToUnicodeList,
                                   &GlyphList::SymbolExtrasList, &GlyphList::ZapfDingbatsToUnicodeList};
  for (auto list : lists) {
    std::vector<std::pair<std::string, uint16_t>> first;
    for (const auto& e : list().GetEntries()) {
      bool seen = false;
      for (const auto& f : first)
        seen = seen || f.first == e.first;
      if (!seen)
        first.emplace_back(e.first, e.second);
    }
    for (const auto& f : first) {
      uint16_t value = 0;
      ASSERT_TRUE(list().GetValue(f.first, value)) << f.first;
      EXPECT_EQ(value, f.second) << f.first;
    }
  }
}

TEST(DalGlyphNames, OwnedListsKeepTheFirstValueOfANameAndRefuseNulInside) {
  GlyphList list(std::vector<std::pair<std::string, uint16_t>>{
      {".notdef", 0}, {"b", 2}, {"a", 1}, {"b", 3}, {"a long name past any short string", 7}, {"a", 4}});
  uint16_t value = 0;
  EXPECT_TRUE(list.GetValue("b", value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(list.GetValue("a", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(list.GetValue("a long name past any short string", value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(list.GetValue(std::string("a\0b", 3), value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(list.GetValue("c", value));
  std::string name;
  EXPECT_TRUE(list.GetName(3, name));
  EXPECT_EQ(name, "b");
  // The entries are grouped by first character, each group in the order given.
  const auto entries = list.GetEntries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_STREQ(entries[0].first, ".notdef");
  EXPECT_STREQ(entries[2].first, "a long name past any short string");
  EXPECT_EQ(entries[3].second, 4);
  EXPECT_EQ(entries[5].second, 3);
}

// A lookup by name scans the group of the name's first byte up to the next
// separator; a lookup by value walks the whole list past every separator.
TEST(DalGlyphNames, GroupedListsAreScannedByTheirSeparators) {
  static const GlyphList::Entry grouped[] = {{".notdef", 0}, {nullptr, 1}, {"a", 1},     {"ab", 2},
                                             {nullptr, 1},   {"b", 3},     {"ac", 4},    {nullptr, 1},
                                             {"\xC4", 5},    {nullptr, 1}, {"\x1Fx", 6}, {nullptr, 0}};
  GlyphList list(grouped);
  const struct {
    const char* name;
    bool found;
    uint16_t value;
  } cases[] = {
      {"a", true, 1},     {"ab", true, 2},     {"b", true, 3}, {"ac", false, 0}, // listed, but in the group of "b"
      {"\xC4", false, 0}, {"\x1Fx", false, 0}, // first bytes outside 32 to 127 have no index
      {"c", false, 0},    {"", false, 0},
  };
  for (const auto& c : cases) {
    uint16_t value = 9;
    EXPECT_EQ(list.GetValue(c.name, value), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  std::string name = "unchanged";
  EXPECT_TRUE(list.GetName(4, name));
  EXPECT_EQ(name, "ac");
  EXPECT_TRUE(list.GetName(6, name));
  EXPECT_FALSE(list.GetName(7, name));
  EXPECT_EQ(name, "\x1Fx");

  GlyphList none(nullptr);
  uint16_t value = 9;
  EXPECT_FALSE(none.GetValue("a", value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(none.GetName(0, name));
  EXPECT_TRUE(none.GetEntries().empty());
}

// The shipped lists are grouped: every named entry after the first stands in
// the group of its first byte, a separator before each new group.
TEST(DalGlyphNames, ShippedListsStartWithNotdefAndAreGrouped) {
  const GlyphList& (*lists[])() = {&GlyphList::StandardList,
                                   &GlyphList::MacRomanList,
                                   &GlyphList::WinAnsiList,
                                   &GlyphList::MacExpertList,
                                   &GlyphList::SymbolList,
                                   &GlyphList::ZapfDingbatsList,
                                   &GlyphList::MacOSRomanList,
                                   &GlyphList::PDFDocList,
                                   &GlyphList::SymbolPUAList,
                                   &GlyphList::GlyphToUnicodeList,
                                   &GlyphList::ExtraGlyphToUnicodeList,
                                   &GlyphList::SymbolExtrasList,
                                   &GlyphList::ZapfDingbatsToUnicodeList};
  for (auto list : lists) {
    const auto entries = list().GetEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_STREQ(entries[0].first, ".notdef");
    EXPECT_EQ(entries[0].second, 0);
    std::string seen;
    for (const auto& e : entries) {
      const char first = e.first[0];
      if (seen.empty() || seen.back() != first) {
        EXPECT_EQ(seen.find(first), std::string::npos) << e.first << " after its group ended";
        seen += first;
      }
    }
  }
  uint16_t value = 0;
  EXPECT_TRUE(GlyphList::GlyphToUnicodeList().GetValue("Delta", value));
  EXPECT_EQ(value, 0x0394);
  std::string name;
  EXPECT_TRUE(GlyphList::WinAnsiList().GetName(32, name));
  EXPECT_EQ(name, "space");
}

// Lists already in name order (as the built-in ones are written) and lists
// out of it find the same first-listed value of every name.
TEST(DalGlyphNames, OrderedAndUnorderedListsGiveTheFirstListedValue) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, uint16_t>> entries;
  };
  const Case cases[] = {
      {"in order", {{"a", 1}, {"a", 2}, {"b", 3}, {"b", 4}, {"c", 5}}},
      {"out of order", {{"c", 5}, {"b", 3}, {"a", 1}, {"b", 4}, {"a", 2}}},
      {"reversed", {{"c", 5}, {"b", 3}, {"b", 4}, {"a", 1}, {"a", 2}}},
  };
  for (const Case& c : cases) {
    GlyphList list(c.entries);
    for (const auto& wanted : {std::make_pair("a", 1), std::make_pair("b", 3), std::make_pair("c", 5)}) {
      uint16_t value = 0;
      EXPECT_TRUE(list.GetValue(wanted.first, value)) << c.what << " " << wanted.first;
      EXPECT_EQ(value, wanted.second) << c.what << " " << wanted.first;
    }
    uint16_t value = 9;
    EXPECT_FALSE(list.GetValue("d", value)) << c.what;
    EXPECT_EQ(value, 0) << c.what;
  }
}

} // namespace GlyphNamesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
