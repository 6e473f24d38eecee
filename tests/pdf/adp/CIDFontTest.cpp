// CID fonts and their character collections: the required keys, the compact
// width arrays decoded into sorted ranges and encoded back, the defaults left
// out, the two forms of /CIDToGIDMap, and values refused while reading kept
// as read (with a warning naming the error) instead of failing the font.
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace CIDFontTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_CID_Font;
using ADP::Dictionary_CID_SystemInfo;
using ADP::Document;
// The class names its range types in full; these short names pick between the two Describe
// overloads, one for /W lists and one for /W2 lists.
typedef Dictionary_CID_Font::WidthRange WidthRange;
typedef Dictionary_CID_Font::VerticalMetricsRange VerticalRange;

// The dictionary is left open: a test appends its entries and the closing brackets. The trailing
// space counts, because results are compared as text with single spaces between tokens.
const char* const Head = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Sans ";

// Prints a width list as (first,last,width) triples with nothing between them. The width is cut to
// a whole number, so 250.5 shows as 250; the fraction is checked only through the encoded text.
std::string Describe(const std::vector<WidthRange>& list) {
  std::string out;
  for (const WidthRange& r : list)
    out += "(" + std::to_string(r.First) + "," + std::to_string(r.Last) + "," + std::to_string(int64_t(r.Width)) + ")";
  return out;
}
// Prints the metrics in the order a /W2 array holds them, W1y before Vx and Vy, so "[1 5 -1000 500
// 880]" reads (1,5,-1000,500,880).
std::string Describe(const std::vector<VerticalRange>& list) {
  std::string out;
  for (const VerticalRange& r : list)
    out += "(" + std::to_string(r.First) + "," + std::to_string(r.Last) + "," + std::to_string(int64_t(r.W1y)) + "," +
           std::to_string(int64_t(r.Vx)) + "," + std::to_string(int64_t(r.Vy)) + ")";
  return out;
}

class CIDFontTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The sink holds a pointer to this fixture. TearDown must put the previous sink back, or a
    // later warning would be written into a destroyed object.
    previous = ADP::SetWarningSink([this](const std::string& text) { warnings.push_back(text); });
    // 3: a CIDToGIDMap stream, 4: a number, 5: a system info, 6: a width
    // array, 7: widths of consecutive CIDs.
    doc = DocumentWith({{3, PdfBuilder::Stream("", std::string("\x00\x01\x00\x02", 4))},
                        {4, "7"},
                        {5, "<< /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >>"},
                        {6, "[1 [250]]"},
                        {7, "[1 250]"}});
  }
  void TearDown() override { ADP::SetWarningSink(previous); }
  // Builds a font from Head plus the given entries. Whatever the constructor throws passes through
  // to the test, so callers that expect trouble wrap the call in CodeOf.
  std::unique_ptr<Dictionary_CID_Font> Read(const std::string& entries) {
    return std::make_unique<Dictionary_CID_Font>(*doc, Parse(Head + entries + " >>"));
  }
  // Looks for the part anywhere in any warning collected since the list was last cleared, so a
  // test can ask for an error code without knowing the rest of the wording.
  bool Warned(const std::string& part) const {
    for (const std::string& w : warnings)
      if (w.find(part) != std::string::npos)
        return true;
    return false;
  }

  std::unique_ptr<Document> doc;
  // Filled by the sink and never emptied by it; loops that judge warnings clear it before each
  // case, or an earlier case would answer for a later one.
  std::vector<std::string> warnings;
  ADP::WarningSink previous;
};

// Each array is checked three ways: the ranges it decodes to, the text an unedited font writes,
// and the text a font holding only the ranges writes.
TEST_F(CIDFontTest, WidthsDecodeSortAndEncode) {
  // "[1 [500 600] 10 20 700]" mixes both forms: a list gives CID 1 the width 500 and CID 2 the
  // width 600, then a triple gives 10 to 20 the width 700. CIDs are unsigned 32-bit numbers: -1
  // becomes 4294967295, and in "[4294967295 [1 2]]" the second width wraps round to CID 0, which
  // then sorts first. In "[2 7 0 R]" the inner list is object 7, so CIDs 2 and 3 get 1 and 250.
  const struct {
    const char* w;
    const char* ranges;
    const char* encoded; // from the list, by a font that did not read it
  } cases[] = {
      {"[1 [500 600] 10 20 700]", "(1,1,500)(2,2,600)(10,20,700)", "[1 [500 600] 10 20 700]"},
      {"[10 [500] 1 [600]]", "(1,1,600)(10,10,500)", "[1 [600] 10 [500]]"},
      {"[1 [500] 3 [700]]", "(1,1,500)(3,3,700)", "[1 [500] 3 [700]]"},
      {"[1 [500] 2 [700]]", "(1,1,500)(2,2,700)", "[1 [500 700]]"},
      {"[5 5 300]", "(5,5,300)", "[5 [300]]"},
      {"[1 2]", "", "<none>"},
      {"[1]", "", "<none>"},
      {"[]", "", "<none>"},
      {"[1 []]", "", "<none>"},
      {"[-1 [500]]", "(4294967295,4294967295,500)", "[4294967295 [500]]"},
      {"[4294967295 [1 2]]", "(0,0,2)(4294967295,4294967295,1)", "[0 [2] 4294967295 [1]]"},
      {"[1 [250.5]]", "(1,1,250)", "[1 [250.5]]"},
      {"6 0 R", "(1,1,250)", "[1 [250]]"},
      {"[2 7 0 R]", "(2,2,1)(3,3,250)", "[2 [1 250]]"},
  };
  for (const auto& c : cases) {
    warnings.clear();
    auto font = Read(std::string("/W ") + c.w);
    EXPECT_EQ(c.ranges, Describe(font->W)) << c.w;
    // A warning is tolerated only where nothing was decoded; an array that yields ranges must be
    // read silently.
    EXPECT_TRUE(warnings.empty() || std::string(c.ranges).empty()) << c.w;
    // Unedited: written back as read.
    EXPECT_EQ(Text(Parse(Head + std::string("/W ") + c.w + " >>")->dictionary.Get("W")),
              Text(font->SaveSerialize()->dictionary.Get("W")))
        << c.w;
    // This font has read nothing, so /W can only come from the ranges. That is where forms get
    // normalised: "[5 5 300]" comes out as "[5 [300]]", and the neighbours in "[1 [500] 2 [700]]"
    // join into one list.
    Dictionary_CID_Font fresh;
    fresh.W = font->W;
    EXPECT_EQ(c.encoded, Text(fresh.SaveSerialize()->dictionary.Get("W"))) << c.w;
  }
}

// Vertical metrics come in threes. Five numbers in a list give one range and the last two are
// dropped; "[1 5 -1000 500]" lacks its final number and gives no range. In the last case CID 3 is
// read first, sorted behind 1 and 2, and joined to them when encoded.
TEST_F(CIDFontTest, VerticalMetricsDecodeAndEncode) {
  const struct {
    const char* w2;
    const char* ranges;
    const char* encoded;
  } cases[] = {
      {"[1 [-1000 500 880 -1000 500]]", "(1,1,-1000,500,880)", "[1 [-1000 500 880]]"},
      {"[1 5 -1000 500 880]", "(1,5,-1000,500,880)", "[1 5 -1000 500 880]"},
      {"[1 5 -1000 500]", "", "<none>"},
      {"[3 [-900 1 2] 1 [-1000 3 4 -1000 5 6]]", "(1,1,-1000,3,4)(2,2,-1000,5,6)(3,3,-900,1,2)",
       "[1 [-1000 3 4 -1000 5 6 -900 1 2]]"},
  };
  for (const auto& c : cases) {
    auto font = Read(std::string("/W2 ") + c.w2);
    EXPECT_EQ(c.ranges, Describe(font->W2)) << c.w2;
    // The array as read must survive even where decoding dropped numbers, since the ranges alone
    // could not restore them.
    EXPECT_EQ(Text(Parse(c.w2)), Text(font->SaveSerialize()->dictionary.Get("W2"))) << c.w2;
    Dictionary_CID_Font fresh;
    fresh.W2 = font->W2;
    EXPECT_EQ(c.encoded, Text(fresh.SaveSerialize()->dictionary.Get("W2"))) << c.w2;
  }
}

// One entry is bad in each case, and the rest of the font is sound. "[2 6 0 R]" shows that context
// matters: object 6 is a valid /W array by itself, but used as the list for CID 2 its second
// element is an array where a number is due.
TEST_F(CIDFontTest, BadWidthsAreKeptAsReadAndTheFontIsBuilt) {
  const struct {
    const char* entry;
    std::string code; // named by the warning; empty: no error, only refused
  } cases[] = {
      {"/W [1 /x 500]", Code(ERR_WRONG_FORMAT)},
      {"/W [/x [500]]", Code(ERR_PDF_SYNTAX)},
      {"/W [1 [500 (x)]]", Code(ERR_PDF_SYNTAX)},
      {"/W [1 2 (x)]", Code(ERR_PDF_SYNTAX)},
      {"/W [2 6 0 R]", Code(ERR_PDF_SYNTAX)}, // [1 [250]]: an array among the widths
      {"/W2 [1 [1 2 (x)]]", Code(ERR_PDF_SYNTAX)},
      {"/W2 [1 5 -1000 (x)]", Code(ERR_PDF_SYNTAX)}, // too short, and not a number either
      {"/W 5", ""},
      {"/W 99 0 R", ""},
      {"/DW (x)", ""},
      {"/DW2 [880 (x)]", ""},
      {"/DW2 [880]", ""},
      {"/CIDSystemInfo << /Registry /Adobe >>", Code(ERR_PDF_SYNTAX)},
      {"/CIDToGIDMap 99 0 R", ""},
      {"/CIDToGIDMap 4 0 R", ""},
  };
  for (const auto& c : cases) {
    warnings.clear();
    std::unique_ptr<Dictionary_CID_Font> font;
    // An assertion rather than an expectation, because the font is dereferenced right below and
    // would be null if the constructor had thrown.
    ASSERT_EQ("", CodeOf([&] { font = Read(c.entry); })) << c.entry;
    // A refused array leaves no partial list: in "[1 [500 (x)]]" the good width 500 for CID 1 is
    // not kept either.
    EXPECT_TRUE(font->W.empty() && font->W2.empty()) << c.entry;
    // A refused /DW or /DW2 leaves the defaults in the members, so code that lays out text still
    // has usable numbers.
    EXPECT_EQ(1000, font->DW) << c.entry;
    EXPECT_EQ(880, font->DW2[0]) << c.entry;
    EXPECT_TRUE(font->CIDSystemInfo.IsEmpty() && font->CIDToGIDMap_Name.IsEmpty() && font->CIDToGIDMap_Stream.IsEmpty())
        << c.entry;
    // Where the table names no code, the test makes no claim about warnings.
    if (!c.code.empty()) {
      EXPECT_TRUE(Warned(c.code)) << c.entry;
    }
    // The whole dictionary is compared, not just the entry, so the refused value must come back
    // without disturbing /Type, /Subtype or /BaseFont.
    EXPECT_EQ(Text(Parse(Head + std::string(c.entry) + " >>")), Text(font->SaveSerialize())) << c.entry;
  }
}

// /Subtype and /BaseFont must be present and must be names, and /Subtype must be one of the two
// CID font kinds. /Type may be missing, but a different /Type is an error.
TEST_F(CIDFontTest, RequiredKeysAndType) {
  const struct {
    const char* text;
    std::string code;
  } cases[] = {
      {"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /A >>", ""},
      // Other readers take a CID font without /Type; so do we.
      {"<< /Subtype /CIDFontType0 /BaseFont /A >>", ""},
      {"<< /Type /FontDescriptor /Subtype /CIDFontType0 /BaseFont /A >>", Code(ERR_PDF_SYNTAX)},
      {"<< /Type /Font /Subtype /Type0 /BaseFont /A >>", Code(ERR_PDF_SYNTAX)},
      {"<< /Type /Font /BaseFont /A >>", Code(ERR_PDF_SYNTAX)},
      {"<< /Type /Font /Subtype /CIDFontType2 >>", Code(ERR_PDF_SYNTAX)},
      {"<< /Type /Font /Subtype /CIDFontType2 /BaseFont (A) >>", Code(ERR_PDF_SYNTAX)},
      {"<< /Type /Font /Subtype (CIDFontType2) /BaseFont /A >>", Code(ERR_PDF_SYNTAX)},
  };
  for (const auto& c : cases) {
    // The font lives only inside the lambda; what matters is the code of the error thrown, or an
    // empty string when it was built.
    EXPECT_EQ(c.code, CodeOf([&] { Dictionary_CID_Font font(*doc, Parse(c.text)); })) << c.text;
  }

  Dictionary_CID_Font untyped(*doc, Parse("<< /Subtype /CIDFontType2 /BaseFont /A /Private 1 >>"));
  EXPECT_EQ(Dictionary_CID_Font::Subtype::CIDFontType2, untyped.Subtype);
  EXPECT_EQ("A", untyped.BaseFont);
  // The missing /Type is added in front even though nothing was edited, and the private key stays
  // behind the modelled ones.
  EXPECT_EQ("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /A /Private 1 >>", Text(untyped.SaveSerialize()));

  // The creator binds a dictionary without /Type or with /Type /Font only.
  EXPECT_FALSE(ADP::Dictionary_CID_FontPtr(*doc, Parse("<< /Subtype /CIDFontType0 /BaseFont /A >>"), false).IsEmpty());
  // The pointer reports a dictionary it cannot bind by staying empty, where the constructor above
  // throws.
  EXPECT_TRUE(ADP::Dictionary_CID_FontPtr(*doc, Parse("<< /Type /XObject /Subtype /CIDFontType0 >>"), false).IsEmpty());
  // Object 4 is the number 7, so nothing can be bound through this reference.
  EXPECT_TRUE(ADP::Dictionary_CID_FontPtr(*doc, RefTo(4), true).IsEmpty());

  // A new font: the kind, an empty name and nothing else.
  Dictionary_CID_Font fresh;
  EXPECT_EQ("<< /Type /Font /Subtype /CIDFontType0 /BaseFont / >>", Text(fresh.SaveSerialize()));
  // The word enum is needed because the member Subtype hides the type of the same name. A number
  // without a name must not stop the writing: the key is left out.
  fresh.Subtype = static_cast<enum Dictionary_CID_Font::Subtype>(9);
  EXPECT_EQ("<< /Type /Font /BaseFont / >>", Text(fresh.SaveSerialize()));
}

// A default given explicitly is read like a missing one, so "/DW 1000 /DW2 [880 -1000]" leaves no
// trace in a font written from its members. /DW2 is written whole as soon as either number
// differs, as "[880 -900]" shows.
TEST_F(CIDFontTest, DefaultsAreLeftOut) {
  const struct {
    const char* entries;
    double dw;
    double dw2[2];
    const char* written; // by a font that did not read it
  } cases[] = {
      {"", 1000, {880, -1000}, ""},
      {"/DW 1000 /DW2 [880 -1000]", 1000, {880, -1000}, ""},
      {"/DW 500", 500, {880, -1000}, " /DW 500"},
      {"/DW2 [900 -1000]", 1000, {900, -1000}, " /DW2 [900 -1000]"},
      {"/DW2 [880 -900]", 1000, {880, -900}, " /DW2 [880 -900]"},
  };
  for (const auto& c : cases) {
    auto font = Read(c.entries);
    EXPECT_EQ(c.dw, font->DW) << c.entries;
    EXPECT_EQ(c.dw2[0], font->DW2[0]) << c.entries;
    EXPECT_EQ(c.dw2[1], font->DW2[1]) << c.entries;
    // Members are copied one by one, so that the entries as read do not come along and hide what
    // the defaults do.
    Dictionary_CID_Font fresh;
    fresh.Subtype = font->Subtype;
    fresh.BaseFont = font->BaseFont;
    fresh.DW = font->DW;
    fresh.DW2[0] = font->DW2[0];
    fresh.DW2[1] = font->DW2[1];
    // Head ends in a space and the expected text starts with one, so the first character is
    // skipped. " /DW 500" gives Head, "/DW 500" and " >>"; an empty text gives Head and ">>".
    EXPECT_EQ(std::string(Head) + (c.written[0] ? c.written + 1 : "") + (c.written[0] ? " >>" : ">>"),
              Text(fresh.SaveSerialize()))
        << c.entries;
  }
}

// A /CIDToGIDMap is either a name or a stream, and reading fills just the matching member.
TEST_F(CIDFontTest, GlyphMapAndCollectionMembers) {
  auto named = Read("/CIDToGIDMap /Identity /CIDSystemInfo 5 0 R");
  ASSERT_FALSE(named->CIDToGIDMap_Name.IsEmpty());
  EXPECT_TRUE(named->CIDToGIDMap_Stream.IsEmpty());
  EXPECT_TRUE(named->CIDSystemInfo.IsIndirect());
  EXPECT_FALSE(named->CIDSystemInfo.IsLoaded()); // bound unread
  // The arrow reads object 5 on demand, so the check that it is still unloaded has to come first.
  EXPECT_EQ("Adobe", named->CIDSystemInfo->Registry);
  EXPECT_EQ(6u, named->CIDSystemInfo->Supplement);

  // The collection has no /Supplement here, and it is still accepted.
  auto streamed = Read("/CIDToGIDMap 3 0 R /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) >>");
  EXPECT_TRUE(streamed->CIDToGIDMap_Name.IsEmpty());
  ASSERT_FALSE(streamed->CIDToGIDMap_Stream.IsEmpty());
  EXPECT_TRUE(streamed->CIDSystemInfo.IsDirect());
  EXPECT_EQ("Identity", streamed->CIDSystemInfo->Ordering);
  // Unedited: the values as read, in the order of the class's keys.
  EXPECT_EQ(Text(Parse(Head + std::string("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) >> "
                                          "/CIDToGIDMap 3 0 R >>"))),
            Text(streamed->SaveSerialize()));

  // Set by the program, the member set last wins: the name replaces the stream.
  streamed->CIDToGIDMap_Name = named->CIDToGIDMap_Name;
  // The stream member is still set at this point; the name is written because it was assigned
  // after the font was read.
  EXPECT_EQ("/Identity", Text(streamed->SaveSerialize()->dictionary.Get("CIDToGIDMap")));
  Dictionary_CID_Font fresh;
  fresh.CIDToGIDMap_Stream = streamed->CIDToGIDMap_Stream;
  EXPECT_EQ("3 0 R", Text(fresh.SaveSerialize()->dictionary.Get("CIDToGIDMap")));
  fresh.CIDToGIDMap_Name = named->CIDToGIDMap_Name;
  // The same rule holds in a font that read nothing: the stream was set first, the name second.
  EXPECT_EQ("/Identity", Text(fresh.SaveSerialize()->dictionary.Get("CIDToGIDMap")));
}

// No key is required, but a key that is present must have the right kind. A /Supplement of -1 is
// taken as an unsigned 32-bit number, 4294967295, and a new object writes it that way.
TEST_F(CIDFontTest, SystemInfo) {
  const struct {
    const char* text;
    std::string code;
    const char* written; // by a new object given the members read
  } cases[] = {
      {"<< /Registry (Adobe) /Ordering (GB1) /Supplement 5 >>", "",
       "<< /Registry (Adobe) /Ordering (GB1) /Supplement 5 >>"},
      {"<< >>", "", "<< /Registry () /Ordering () /Supplement 0 >>"},
      {"<< /Supplement -1 >>", "", "<< /Registry () /Ordering () /Supplement 4294967295 >>"},
      {"<< /Registry /Adobe >>", Code(ERR_PDF_SYNTAX), ""},
      {"<< /Ordering 5 >>", Code(ERR_PDF_SYNTAX), ""},
      {"<< /Supplement (x) >>", Code(ERR_PDF_SYNTAX), ""},
      {"[1]", Code(ERR_PDF_SYNTAX), ""},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Dictionary_CID_SystemInfo> info;
    EXPECT_EQ(c.code, CodeOf([&] { info = std::make_unique<Dictionary_CID_SystemInfo>(*doc, Parse(c.text)); }))
        << c.text;
    // A refused dictionary leaves the pointer null, and there is nothing to write back.
    if (!info)
      continue;
    EXPECT_EQ(c.text, Text(info->SaveSerialize())) << c.text; // unedited: as read, nothing added
    Dictionary_CID_SystemInfo fresh;
    fresh.Registry = info->Registry;
    fresh.Ordering = info->Ordering;
    fresh.Supplement = info->Supplement;
    EXPECT_EQ(c.written, Text(fresh.SaveSerialize())) << c.text;
  }
  // An edit changes that key only; a private key stays.
  Dictionary_CID_SystemInfo info(*doc, Parse("<< /Registry (Adobe) /Ordering (CNS1) /Supplement 0 /X:Y 1 >>"));
  info.Supplement = 7;
  EXPECT_EQ("<< /Registry (Adobe) /Ordering (CNS1) /Supplement 7 /X:Y 1 >>", Text(info.SaveSerialize()));
  // A key the file did not have is written once the program sets it.
  Dictionary_CID_SystemInfo partial(*doc, Parse("<< /Registry (Adobe) >>"));
  // /Supplement was neither read nor set, so it stays out of the result, although a wholly new
  // object would write it as 0.
  partial.Ordering = "Korea1";
  EXPECT_EQ("<< /Registry (Adobe) /Ordering (Korea1) >>", Text(partial.SaveSerialize()));
}

} // namespace CIDFontTestDetail
} // namespace MUZ
} // namespace Brevanteclor
