// JBIG2 images inside a real file: the image stream names its /JBIG2Globals
// as an indirect, Flate-compressed stream; the document reads and decodes the
// globals through their own filters and hands them to the decoder beside the
// page data. The pixels must be those jbig2dec's command-line tool gives for
// the same globals and page stream, and neither a decode nor a failed decode
// may leave the globals in front of the image's data.
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/JBIG2.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace Jbig2DocumentTestDetail {

using COS::Object;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;
namespace DTS = DocumentTestSupport;

typedef DTS::LibraryTest Jbig2DocumentTest;

const uint32_t kWidth = 200; // whole bytes per row: no padding bits to compare
const uint32_t kHeight = 120;

// PDF 1-bit rows (0 = black): a disc, a frame and some scattered dots.
std::string Jbig2DocImage() {
  const size_t stride = kWidth / 8;
  std::string rows(stride * kHeight, '\xFF');
  uint32_t noise = 7;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int64_t dx = int64_t(x) - 90, dy = int64_t(y) - 60;
      const bool black = dx * dx + dy * dy < 45 * 45 || x < 3 || y + 3 >= kHeight || (noise >> 16) % 53 == 0;
      if (black)
        rows[y * stride + x / 8] &= static_cast<char>(~(0x80 >> (x % 8)));
    }
  return rows;
}

// A segment header with no referred-to segments and a one-byte page number.
std::string Jbig2DocSegment(uint32_t number, uint8_t type, uint8_t page, const std::string& data) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((number >> shift) & 0xFF));
  out.push_back(static_cast<char>(type));
  out.push_back(0);
  out.push_back(static_cast<char>(page));
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((length >> shift) & 0xFF));
  return out + data;
}

// Renumbers the segments of an embedded stream from first on, so that they
// follow the globals' segments as in files made by other programs. The
// stream's segments have known lengths and no references.
std::string Jbig2DocRenumber(const std::string& page, uint32_t first) {
  std::string out = page;
  size_t at = 0;
  while (at + 11 <= out.size()) {
    const uint32_t number = first++;
    for (int i = 0; i < 4; ++i)
      out[at + i] = static_cast<char>((number >> (24 - 8 * i)) & 0xFF);
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
      length = (length << 8) | static_cast<unsigned char>(out[at + 7 + i]);
    at += 11 + length;
  }
  return out;
}

// The globals the page does not need but the decoder must still parse: a
// comment extension (type 62) and a symbol dictionary (type 0) that defines
// and exports no symbols, both on page 0.
std::string Jbig2DocGlobals() {
  const std::string comment("\x20\x00\x00\x00"
                            "Title\0Tovi globals\0\0",
                            23);
  std::string dictionary("\x00\x00", 2);                            // arithmetic, template 0, no refinement
  dictionary += std::string("\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE", 8); // the nominal AT pixels
  dictionary += std::string(8, '\0');                               // 0 exported, 0 new symbols
  dictionary += std::string("\xFF\xAC", 2);                         // end of the (empty) arithmetic data
  return Jbig2DocSegment(0, 62, 0, comment) + Jbig2DocSegment(1, 0, 0, dictionary);
}

// A file whose object 4 is the image and object 5 its globals, stored as
// given (globalsFilter names their filter, empty for none).
std::string Jbig2DocFile(const std::string& page, const std::string& globals, const std::string& globalsFilter,
                         const std::string& version = "1.4") {
  DTS::ClassicBuilder builder;
  builder.header = "%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n";
  builder.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  builder.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 120] /Resources << /XObject << /Im0 4 0 R >> >> "
                 "/Contents 6 0 R >>");
  builder.Add(4, "<< /Type /XObject /Subtype /Image /Width " + std::to_string(kWidth) + " /Height " +
                     std::to_string(kHeight) +
                     " /BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /JBIG2Decode /DecodeParms << "
                     "/JBIG2Globals 5 0 R >> /Length " +
                     std::to_string(page.size()) + " >>\nstream\n" + page + "\nendstream");
  builder.Add(5, "<< " + (globalsFilter.empty() ? std::string() : "/Filter /" + globalsFilter + " ") + "/Length " +
                     std::to_string(globals.size()) + " >>\nstream\n" + globals + "\nendstream");
  const std::string content = "q 200 0 0 120 0 0 cm /Im0 Do Q";
  builder.Add(6, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  return builder.Build();
}

std::string Jbig2DocFlate(std::string data) {
  Filter::FlateEncode(data);
  return data;
}

struct Jbig2DocPage {
  std::string image;    // PDF rows
  std::string segments; // the embedded page stream, numbered after the globals
};

Jbig2DocPage Jbig2DocMakePage() {
  Jbig2DocPage page;
  page.image = Jbig2DocImage();
  std::string encoded = page.image;
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  Filter::JBIG2Encode(encoded, jbig2Parms, kWidth, kHeight, 1);
  page.segments = Jbig2DocRenumber(encoded, 2);
  return page;
}

TEST_F(Jbig2DocumentTest, IndirectFlateGlobalsDecodeLikeJbig2dec) {
  const Jbig2DocPage page = Jbig2DocMakePage();
  const std::string globals = Jbig2DocGlobals();
  DTS::Opened opened = DTS::Open(Jbig2DocFile(page.segments, Jbig2DocFlate(globals), "FlateDecode"));

  Object image = *opened->ReadIndirectObjectOrDefault(COS::ObjID(4, 0));
  ASSERT_EQ(image.type, Object::Type::Stream);
  ASSERT_EQ(image.text, page.segments);
  ASSERT_TRUE(opened->DecodeIndirectObject(image));
  // The page exactly, nothing of the globals before or after it.
  ASSERT_EQ(image.text.size(), size_t(kWidth / 8) * kHeight);
  EXPECT_EQ(image.text, page.image);
  EXPECT_FALSE(image.dictionary.Contains("Filter"));
  EXPECT_FALSE(image.dictionary.Contains("DecodeParms"));

  // Neither the stored image nor the stored globals changed by the decode.
  EXPECT_EQ(opened->ReadIndirectObjectOrDefault(COS::ObjID(4, 0))->text, page.segments);
  EXPECT_EQ(opened->ReadIndirectObjectOrDefault(COS::ObjID(5, 0))->text, Jbig2DocFlate(globals));

  if (!FF::HaveTool("jbig2dec")) {
    GTEST_SKIP() << "jbig2dec command-line tool not installed";
  }
  FF::PrivateFolder folder("tovi-jbig2doc");
  FF::WriteFile(folder.Path("globals.jb2"), globals);
  FF::WriteFile(folder.Path("page.jb2"), page.segments);
  ASSERT_EQ(FF::Status("jbig2dec -q -e -t pbm -o " + FF::Quote(folder.Path("page.pbm")) + " " +
                       FF::Quote(folder.Path("globals.jb2")) + " " + FF::Quote(folder.Path("page.jb2"))),
            0);
  const std::string pbm = FF::ReadFile(folder.Path("page.pbm"));
  const std::string header = "P4\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
  ASSERT_EQ(pbm.compare(0, header.size(), header), 0);
  std::string theirs = pbm.substr(header.size());
  for (char& c : theirs)
    c = static_cast<char>(~c); // PBM's 1 is black, PDF's 0
  EXPECT_EQ(image.text, theirs);
}

// A page cut inside its region is still a page, as other readers show it:
// what decoded, the rest white, with a warning in the document; exactly what
// jbig2dec makes of the same bytes.
TEST_F(Jbig2DocumentTest, PageCutShortGivesWhatDecoded) {
  const Jbig2DocPage page = Jbig2DocMakePage();
  const std::string globals = Jbig2DocGlobals();
  const std::string cutPage = page.segments.substr(0, page.segments.size() / 2);
  DTS::Opened opened = DTS::Open(Jbig2DocFile(cutPage, Jbig2DocFlate(globals), "FlateDecode"));
  Object image = *opened->ReadIndirectObjectOrDefault(COS::ObjID(4, 0));
  ASSERT_EQ(image.text, cutPage);
  const size_t warnings = opened->GetWarnings().size();
  ASSERT_EQ(CodeOf([&] { opened->DecodeIndirectObject(image); }), "");
  ASSERT_EQ(image.text.size(), size_t(kWidth / 8) * kHeight);
  EXPECT_EQ(opened->GetWarnings().size(), warnings + 1);
  if (!FF::HaveTool("jbig2dec")) {
    GTEST_SKIP() << "jbig2dec command-line tool not installed";
  }
  FF::PrivateFolder folder("tovi-jbig2cut");
  FF::WriteFile(folder.Path("globals.jb2"), globals);
  FF::WriteFile(folder.Path("page.jb2"), cutPage);
  FF::Status("jbig2dec -q -e -t pbm -o " + FF::Quote(folder.Path("page.pbm")) + " " +
             FF::Quote(folder.Path("globals.jb2")) + " " + FF::Quote(folder.Path("page.jb2")) + " 2>/dev/null");
  const std::string pbm = FF::ReadFile(folder.Path("page.pbm"));
  const std::string header = "P4\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
  ASSERT_EQ(pbm.compare(0, header.size(), header), 0);
  std::string theirs = pbm.substr(header.size());
  for (char& c : theirs)
    c = static_cast<char>(~c); // PBM's 1 is black, PDF's 0
  EXPECT_EQ(image.text, theirs);
}

// Every failure leaves the object as it was read: the page's own bytes (no
// globals in front of them), its filter keys, and the document's copy.
TEST_F(Jbig2DocumentTest, FailuresLeaveTheImageDataAsStored) {
  const Jbig2DocPage page = Jbig2DocMakePage();
  const std::string globals = Jbig2DocGlobals();
  std::string damagedGlobals = globals;
  damagedGlobals[11 + 23 + 11 + 1] = '\x7F'; // the symbol dictionary's flags: reserved bits, a template it lacks
  struct Case {
    const char* what;
    std::string page;
    std::string globals;
    std::string globalsFilter;
  };
  const Case cases[] = {
      {"globals with damaged Flate data", page.segments, "x\x9C not deflate data at all", "FlateDecode"},
      {"globals cut inside a segment", page.segments, Jbig2DocFlate(globals.substr(0, 40)), "FlateDecode"},
      {"globals with an unknown filter", page.segments, globals, "NoSuchDecode"},
      {"globals the decoder refuses", page.segments, Jbig2DocFlate(damagedGlobals), "FlateDecode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DTS::Opened opened = DTS::Open(Jbig2DocFile(c.page, c.globals, c.globalsFilter));
    Object image = *opened->ReadIndirectObjectOrDefault(COS::ObjID(4, 0));
    ASSERT_EQ(image.text, c.page);
    const std::string code = CodeOf([&] { opened->DecodeIndirectObject(image); });
    EXPECT_EQ(code.compare(0, 9, "MUZ::ERR_"), 0) << code;
    EXPECT_EQ(image.text, c.page);
    ASSERT_TRUE(image.dictionary.Contains("Filter"));
    EXPECT_EQ(image.dictionary.Get("Filter")->text, "JBIG2Decode");
    EXPECT_TRUE(image.dictionary.Contains("DecodeParms"));
    EXPECT_EQ(opened->ReadIndirectObjectOrDefault(COS::ObjID(4, 0))->text, c.page);
  }
}

} // namespace Jbig2DocumentTestDetail
} // namespace MUZ
} // namespace Brevanteclor
