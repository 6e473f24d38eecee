// Files that once would not open or draw at all while both peers draw them:
// a catalog whose /Type is misspelt or missing, a CID font without /Type,
// and content streams marked Flate whose data is no zlib stream (the header
// left out, a header whose check bits are wrong, bytes that are no compressed
// data at all). Each page is drawn as pdftoppm and mutool draw each draw it.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include "pdf/cos/filter/Flate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

const std::string kRectangles = "0 0 1 rg 20 20 100 60 re f 1 0 0 rg 60 100 80 40 re f";
const std::string kGreenSquare = "0 1 0 rg 150 150 30 30 re f";

std::string Zipped(const std::string& text) {
  std::string data = text;
  COS::Filter::FlateEncode(data);
  return data;
}

// The deflate data alone: the zlib stream without its two header bytes and
// its check value, as some writers store it.
std::string WithoutHeader(const std::string& text) {
  const std::string zipped = Zipped(text);
  return zipped.substr(2, zipped.size() - 6);
}

// A zlib stream whose header check bits are wrong.
std::string WrongHeaderCheck(const std::string& text) {
  std::string zipped = Zipped(text);
  zipped[1] = static_cast<char>(zipped[1] ^ 1);
  return zipped;
}

struct RefusedCase {
  std::string name;
  std::string catalogType;           // empty: no /Type
  std::vector<std::string> contents; // stream objects 4, 5, ...
};

std::string Build(const RefusedCase& c) {
  PdfBuilder b;
  b.Add(1,
        c.catalogType.empty() ? std::string("<< /Pages 2 0 R >>") : "<< /Type /" + c.catalogType + " /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string refs;
  for (size_t i = 0; i < c.contents.size(); ++i)
    refs += std::to_string(4 + i) + " 0 R ";
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [" + refs + "] /Resources << >> >>");
  for (size_t i = 0; i < c.contents.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(4 + i), c.contents[i]);
  return b.Build();
}

std::string Plain(const std::string& text) { return PdfBuilder::Stream("", text); }
std::string Flate(const std::string& data) { return PdfBuilder::Stream("/Filter /FlateDecode", data); }

std::vector<RefusedCase> Cases() {
  return {
      {"misspelt-catalog-type", "Catalgo", {Plain(kRectangles)}},
      {"catalog-type-of-another-case", "catalog", {Plain(kRectangles), Flate(Zipped(kGreenSquare))}},
      // Both peers give up on such a stream and draw the page without it.
      {"flate-without-zlib-header", "Catalog", {Flate(WithoutHeader(kRectangles))}},
      {"flate-with-wrong-header-check", "Catalog", {Flate(WrongHeaderCheck(kRectangles))}},
      {"good-stream-then-one-of-no-compressed-data",
       "Catalog",
       {Plain(kGreenSquare), Flate("garbage that is not zlib data")}},
      {"good-stream-then-one-without-header",
       "Catalog",
       {Flate(Zipped(kGreenSquare)), Flate(WithoutHeader(kRectangles))}},
      {"catalog-without-type", "", {Plain(kRectangles)}},
  };
}

TEST(RefusedPages, EachOpensAndIsDrawnRightAgainstEachPeer) {
  for (const RefusedCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string path;
    DAL::Document::Ptr document;
    ASSERT_NO_THROW(document = OpenDocument(Build(c), path, 0));
    {
      DAL::Core::AutoLock lock(document->GetCore());
      ASSERT_EQ(document->GetPages().size(), 1u);
    }
    document.reset();
    ExpectRightAgainstEachPeer(path, {72, 96});
  }
}

// The page's own drawing: the streams that decode draw, the others add
// nothing (the page is not blank where a good stream paints).
TEST(RefusedPages, TheStreamsThatDecodeStillDraw) {
  std::string path;
  OpenDocument(Build(Cases()[4]), path, 0);
  EXPECT_EQ(DrawnPixelAt(path, 165, 35, false), 0x00FF00u);
  EXPECT_EQ(DrawnPixelAt(path, 70, 150, false), 0xFFFFFFu);
}

// The descendant of a composite font without its /Type: both peers draw
// its text.
TEST(RefusedPages, ACIDFontWithoutTypeDrawsItsText) {
  std::string bytes = ReadFile(std::string(TOVI_SOURCE_DIR) + "/tests/pdf/dal/rendering/files/cid-cff-identity.pdf");
  const std::string typed = "<< /Type /Font /Subtype /CIDFontType0 ";
  const size_t at = bytes.find(typed);
  ASSERT_NE(std::string::npos, at);
  // Blanks of the same length keep every offset of the file.
  bytes.replace(at, typed.size(), "<<            /Subtype /CIDFontType0 ");
  std::string path;
  {
    const DAL::Document::Ptr document = OpenDocument(bytes, path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    ASSERT_EQ(document->GetPages().size(), 1u);
  }
  ExpectRightAgainstEachPeer(path, {72, 150});
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
