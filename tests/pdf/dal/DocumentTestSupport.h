#pragma once
// Helpers of the document model tests: documents opened from small PDFs made
// in the test (written to a file of the run, so that saving in place works),
// page identities read back as media-box widths, and the peer tools that
// check what was saved.
#include "tests/pdf/adp/AdpTestSupport.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"

#include <fstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DocumentTestSupport {

using namespace AdpTestSupport;

inline DAL::Core::Settings UndoSettings(size_t steps) {
  DAL::Core::Settings settings;
  settings.maxUndoSteps = steps;
  settings.textBlocks = steps != 0;
  return settings;
}

// A document opened from a file holding bytes; path receives the file.
inline DAL::Document::Ptr OpenDocument(const std::string& bytes, std::string& path, size_t undoSteps = 10,
                                       COS::SecurityHandler::Ptr handler = nullptr) {
  path = WorkDir("doc") + "/in.pdf";
  WriteFile(path, bytes);
  return std::make_shared<DAL::Document>(FileStream(path), handler, UndoSettings(undoSteps), nullptr);
}

inline DAL::Document::Ptr OpenDocumentFile(const std::string& path, size_t undoSteps = 10) {
  return std::make_shared<DAL::Document>(FileStream(path), nullptr, UndoSettings(undoSteps), nullptr);
}

// Each page's media-box width: the tests give every page a width of its own.
inline std::vector<int> Widths(const DAL::Document& document) {
  std::vector<int> widths;
  for (const DAL::Page::Ptr& page : document.GetPages())
    widths.push_back(static_cast<int>(page->GetMediaBox().GetWidth() + 0.5));
  return widths;
}

// The widths of pages 1, 2, ... asked for one at a time, up to the first
// page number the document refuses (its error code in refused).
inline std::vector<int> WidthsOneByOne(const DAL::Document& document, std::string& refused) {
  std::vector<int> widths;
  for (uint32_t n = 1; n < 100; ++n) {
    DAL::Page::Ptr page;
    refused = CodeOf([&] { page = document.GetPage(n); });
    if (!refused.empty())
      break;
    widths.push_back(static_cast<int>(page->GetMediaBox().GetWidth() + 0.5));
  }
  return widths;
}

// Pages given as (width, parent) under a tree described by node texts.
// Page objects are numbered from 100 in order.
inline std::string PageObject(COS::ObjNo parent, int width, const std::string& extra = std::string()) {
  return "<< /Type /Page /Parent " + std::to_string(parent) + " 0 R /MediaBox [0 0 " + std::to_string(width) +
         " 100] " + extra + " >>";
}

// A flat document of pages with the given widths under the root node 2.
inline std::string FlatDocument(const std::vector<int>& widths) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (size_t i = 0; i < widths.size(); ++i)
    kids += std::to_string(100 + i) + " 0 R ";
  b.Add(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(widths.size()) + " >>");
  for (size_t i = 0; i < widths.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(100 + i), PageObject(2, widths[i]));
  return b.Build();
}

// Two leaf nodes under the root: 3 holds pages 101 and 102 (widths 101,
// 102), 4 holds 103, 104 and 105.
inline std::string TwoLeafDocument() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 5 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R 102 0 R] /Count 2 >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [103 0 R 104 0 R 105 0 R] /Count 3 >>");
  for (int i = 1; i <= 5; ++i)
    b.Add(static_cast<COS::ObjNo>(100 + i), PageObject(i <= 2 ? 3 : 4, 100 + i));
  return b.Build();
}

inline bool QpdfCheck(const std::string& path, std::string* output = nullptr, const std::string& password = "") {
  std::string text;
  const int status =
      Run("qpdf " + (password.empty() ? std::string() : "--password=" + password + " ") + "--check '" + path + "'",
          &text, true);
  if (output)
    *output = text;
  // 0: fine; 3: warnings only (qpdf's own code). A saved file must be clean.
  return status == 0;
}

// Page 1 of a file as pdftoppm draws it at 72 dpi in grey, written beside it
// as dir/page.pgm; no pixels when pdftoppm fails or writes no grey picture.
struct GrayPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // The grey at x, y in PDF user space (y up from the page's bottom).
  int At(int x, int y) const { return int(pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)]); }
};

inline GrayPage PdftoppmGray(const std::string& file, const std::string& dir) {
  GrayPage page;
  if (Run("pdftoppm -r 72 -gray -singlefile '" + file + "' '" + dir + "/page'") != 0)
    return page;
  std::ifstream in(dir + "/page.pgm", std::ios::binary);
  std::string magic;
  int top = 0;
  in >> magic >> page.width >> page.height >> top;
  in.get();
  if (!in || magic != "P5" || page.width <= 0 || page.height <= 0)
    return GrayPage();
  page.pixels.resize(size_t(page.width) * size_t(page.height));
  in.read(reinterpret_cast<char*>(page.pixels.data()), std::streamsize(page.pixels.size()));
  return in ? page : GrayPage();
}

// The page count pdfinfo reports, -1 when it fails.
inline int PdfinfoPages(const std::string& path) {
  std::string text;
  if (Run("pdfinfo '" + path + "' 2>/dev/null", &text) != 0)
    return -1;
  const size_t at = text.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
}

// Data text i (1-based) of the newest error of what f raises; "" otherwise.
inline std::string DataOf(const std::function<void()>& f, int i) {
  try {
    f();
  } catch (const KOB::Errors& errors) {
    if (errors.empty())
      return std::string();
    const KOB::Error& e = errors.back();
    const std::wstring& text = i == 1 ? e.GetData1() : i == 2 ? e.GetData2() : i == 3 ? e.GetData3() : e.GetData4();
    return std::string(text.begin(), text.end());
  }
  return std::string();
}

// Whether the annotation carries /M (its date or text then in date and
// text): GetModificationDate raises "MUZ::ERR_OBJECT_NOT_FOUND" without one,
// after setting the no-date value and an empty text.
inline bool HasModificationDate(const DAL::Annotation& annotation, DAL::Date& date, std::wstring& text) {
  try {
    annotation.GetModificationDate(date, text);
    return true;
  } catch (const KOB::Errors& errors) {
    if (!errors.IsLastErrorText("MUZ::ERR_OBJECT_NOT_FOUND"))
      throw;
  }
  return false;
}

} // namespace DocumentTestSupport
} // namespace MUZ
} // namespace Brevanteclor
