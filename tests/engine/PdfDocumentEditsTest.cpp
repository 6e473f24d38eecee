/*
 * Builds small PDFs in memory and checks what the document and its pages report: information texts
 * and dates, colours, page list edits, signs of a scanned document, and page metrics. Pages writes
 * the file text and Open turns it into a document, while Numbers and List read the page list back,
 * once as numbers and once as objects. The edits in a test build on each other, so the order of
 * the calls matters. Where a document is opened, the Engine is declared first and therefore
 * outlives it.
 */
#include "tests/engine/PdfInputTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

// n pages of the given contents, with an information dictionary when info is given.
std::string Pages(const std::vector<std::string>& contents, const std::string& info = "") {
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  std::string kids;
  for (size_t i = 0; i < contents.size(); ++i) {
    // Objects 1 to 4 are kept for the catalogue, page tree, font and information dictionary. Each
    // page takes two numbers from 10 on: the third page is object 14 and its contents are object
    // 15.
    const int page = 10 + 2 * static_cast<int>(i);
    kids += std::to_string(page) + " 0 R ";
    pdf.objects[page] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                        std::to_string(page + 1) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>";
    pdf.objects[page + 1] = PdfObjects::Stream("", contents[i]);
  }
  pdf.objects[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>";
  pdf.objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  if (!info.empty()) {
    pdf.objects[4] = info;
    pdf.trailer += " /Info 4 0 R";
  }
  return pdf.Build();
}

std::vector<PageNo> Numbers(const PDF::Document& d) {
  // Each page is asked for the number it holds itself, so a list reordered without renumbering
  // shows up.
  std::vector<PageNo> r;
  for (PageNo n = 1; n <= d.GetPagesNum(); ++n)
    r.push_back(d.GetPDFPage(n)->GetNo());
  return r;
}

std::vector<std::shared_ptr<PDF::Page>> List(const PDF::Document& d) {
  // Shared pointers compare by address, so equal lists mean the same page objects in the same
  // places. The copy also keeps a page alive after it is deleted from the document.
  std::vector<std::shared_ptr<PDF::Page>> r;
  for (PageNo n = 1; n <= d.GetPagesNum(); ++n)
    r.push_back(d.GetPDFPage(n));
  return r;
}

TEST(PdfDocumentInfo, TextsAndDates) {
  Engine engine;
  // The author is a hex string that opens with the UTF-16 byte order mark, so 00C4 and 00F6 are
  // one character each. The date carries an offset of one hour and thirty minutes.
  auto doc = Open(Pages({""}, "<< /Title (A title) /Author <FEFF00C400F6> /CreationDate (D:20240102030405+01'30') >>"));
  EXPECT_EQ(doc->GetTitle(), L"A title");
  EXPECT_EQ(doc->GetAuthor(), L"\u00C4\u00F6");
  EXPECT_EQ(doc->GetProducer(), L"");
  uint16_t year = 1;
  uint8_t month, day, hour, minute, second, offsetMinutes;
  int8_t offsetHours;
  ASSERT_TRUE(doc->GetCreationDate(year, month, day, hour, minute, second, offsetHours, offsetMinutes));
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 2);
  EXPECT_EQ(second, 5);
  EXPECT_EQ(offsetHours, 1);
  EXPECT_EQ(offsetMinutes, 30);
  EXPECT_FALSE(doc->GetModDate(year, month, day, hour, minute, second, offsetHours, offsetMinutes));
  // year still held 2024 from the creation date; a date that is not there clears it as well as
  // returning false.
  EXPECT_EQ(year, 0);
  auto bare = Open(Pages({""}));
  EXPECT_EQ(bare->GetTitle(), L"");
  EXPECT_FALSE(bare->GetCreationDate(year, month, day, hour, minute, second, offsetHours, offsetMinutes));
}

TEST(PdfDocumentInfo, Colours) {
  // The top byte is a full alpha, and fractions are cut off: 0.5 * 255 is 127.5, which gives 7F.
  EXPECT_EQ(PDF::Document::ColorValuesToColor(2, {1, 0.5, 0}), 0xFFFF7F00u);
  EXPECT_EQ(PDF::Document::ColorValuesToColor(1, {0}), 0xFF000000u);
  EXPECT_EQ(PDF::Document::ColorValuesToColor(0, {1}), 0xFFFFFFFFu);
  EXPECT_EQ(TokenTestSupport::ErrorOf([] { PDF::Document::ColorValuesToColor(5, {0}); }), "WRT::inconsistency|5|");
  // Components no integer can hold, and lists shorter than the model asks
  // for: a defined colour, never a conversion out of range or a read past
  // the list.
  const struct {
    int32_t model;
    std::vector<double> values;
    // NaN, both infinities and components beyond the end of the list count as 0. A huge finite
    // value is held at 1e9 and only its low byte is kept; 1e9 is 3B9ACA00 in hex, so that row's
    // red is 0.
    Color color;
  } cases[] = {
      {2, {std::nan(""), 1, 0}, 0xFF00FF00u},
      {2, {HUGE_VAL, -HUGE_VAL, 0}, 0xFF000000u},
      {2, {1e300, 0, 0}, 0xFF000000u | ((static_cast<uint32_t>(1e9) & 0xFF) << 16)},
      {2, {1}, 0xFFFF0000u},
      {0, {}, 0xFF000000u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PDF::Document::ColorValuesToColor(c.model, c.values), c.color) << c.values.size();
}

TEST(PdfDocumentEdits, DeleteMoveAdd) {
  Engine engine;
  auto doc = Open(Pages({"", "", "", "", ""}));
  const std::vector<std::shared_ptr<PDF::Page>> before = List(*doc);
  // The second number is the place the page has after the move: pages A B C D E become A E B C D.
  // Moving 2 to 5 then restores the first order.
  doc->MovePage(5, 2);
  EXPECT_EQ(Numbers(*doc), (std::vector<PageNo>{1, 2, 3, 4, 5}));
  EXPECT_EQ(List(*doc)[1], before[4]);
  EXPECT_EQ(List(*doc)[2], before[1]);
  doc->MovePage(2, 5);
  EXPECT_EQ(List(*doc), before);
  EXPECT_EQ(Numbers(*doc), (std::vector<PageNo>{1, 2, 3, 4, 5}));
  doc->MovePage(3, 3);
  EXPECT_EQ(List(*doc), before);
  doc->DeletePage(2);
  EXPECT_EQ(Numbers(*doc), (std::vector<PageNo>{1, 2, 3, 4}));
  EXPECT_EQ(List(*doc)[1], before[2]);
  using TokenTestSupport::ErrorOf;
  EXPECT_EQ(ErrorOf([&] { doc->DeletePage(5); }), "WRT::wrongParam|5|");
  EXPECT_EQ(ErrorOf([&] { doc->MovePage(1, 0); }), "WRT::wrongParam|0|");
  EXPECT_EQ(ErrorOf([&] { doc->AddPage(6); }), "WRT::wrongParam|6|");
  // The engine list dropped page 2, the PDF still has it: adding it back.
  doc->AddPage(2);
  EXPECT_EQ(Numbers(*doc), (std::vector<PageNo>{1, 2, 3, 4, 5}));
  // The added page takes position 2, so the page that had moved up to index 1 is back at index 2.
  EXPECT_EQ(List(*doc)[2], before[2]);
  auto three = Open(Pages({"", "", ""}));
  three->DeletePage(3);
  three->DeletePage(2);
  // The PDF has a page 3, but the list is down to one page, so position 3 would leave a gap at 2.
  EXPECT_EQ(ErrorOf([&] { three->AddPage(3); }), "WRT::wrongParam|3|");
  auto single = Open(Pages({""}));
  // A document must keep at least one page, so deleting the last one is refused.
  EXPECT_EQ(ErrorOf([&] { single->DeletePage(1); }), "WRT::operationNotAvailable||");
}

TEST(PdfDocumentEdits, ScannedDocumentProbe) {
  Engine engine;
  const std::string text = "BT /F1 12 Tf 10 10 Td (Hello) Tj ET";
  // The 2 by 2 image at 8 bits needs exactly four bytes. The blank after \x40 also ends the
  // escape, because the E of EI is a hex digit and would be drawn into it.
  const std::string image = "q 100 0 0 100 0 0 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x10\x20\x30\x40 EI Q";
  // For four pages the limit is ceil(1.2) = 2 pages with text: one is below it, two are not. A
  // single text page is already enough to rule out the raster flag.
  struct Case {
    std::vector<std::string> pages;
    bool ocr;
    bool raster;
  } cases[] = {
      {{image, image, image, text}, true, false},  // one page of four with text: below ceil(1.2)
      {{image, text, image, text}, false, false},
      {{image, image}, true, true},
      {{text}, false, false},
  };
  for (const Case& c : cases) {
    auto doc = Open(Pages(c.pages));
    doc->DetectDocumentContent(nullptr);
    EXPECT_EQ(doc->IsOCRCandidate(), c.ocr) << c.pages.size();
    EXPECT_EQ(doc->IsR2VCandidate(), c.raster) << c.pages.size();
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

TEST(PdfPageMetrics, ReadAgainAfterTheDictionaryChanged) {
  Engine engine;
  auto doc = Open(OnePage("", "/Rotate 90"));
  auto page = doc->GetPDFPage(1);
  EXPECT_EQ(page->GetRotation().degrees, 90);
  // The page is 612 by 792, so a quarter turn makes its height the width.
  EXPECT_DOUBLE_EQ(page->GetRect().GetWidth(), 792);
  page->SetSelections({UnrotatedRect(0, 0, 10, 10)});
  auto& dict = const_cast<MUZ::ADP::Dictionary_Page&>(*page->GetPageADP());
  dict.UserUnit = 2.0;
  // An empty pointer takes the Rotate entry out of the dictionary, and the rotation then falls
  // back to 0.
  dict.Rotate = MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Integer>();
  // Called after both changes so that rotation and size are read anew together. The user unit of 2
  // doubles 612 by 792 to 1224 by 1584, and the selections made under the old metrics are dropped.
  page->OnMetricsChanged();
  EXPECT_EQ(page->GetRotation().degrees, 0);
  EXPECT_DOUBLE_EQ(page->GetRect().GetWidth(), 1224);
  EXPECT_DOUBLE_EQ(page->GetRect().GetHeight(), 1584);
  EXPECT_TRUE(page->GetSelections().empty());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
