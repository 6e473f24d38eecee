// Every corpus file opened through the document model: the page count, the
// page sizes and rotations agree with pdfinfo; an edit of each (a page added,
// one deleted, one moved, pages copied in from another corpus file) saves
// incrementally and fully into files that qpdf --check accepts and that show
// the expected pages to pdfinfo.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/cos/StandardSecurityHandler.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;
namespace AT = AdpTestSupport;

std::string PasswordFor(const std::string& path) {
  return path.find("password") != std::string::npos ? "openpassword" : std::string();
}

COS::SecurityHandler::Ptr HandlerFor(const std::string& path) {
  const std::string password = PasswordFor(path);
  return password.empty() ? nullptr : std::make_shared<COS::StandardSecurityHandler>(password);
}

// Read only, without undo steps.
DAL::Document::Ptr OpenCorpusFile(const std::string& path) {
  return std::make_shared<DAL::Document>(FileStream(path, false, true), HandlerFor(path), UndoSettings(0), nullptr);
}

struct PeerPage {
  double width = 0;
  double height = 0;
  int rotation = 0;
};

// pdfinfo's page sizes and rotations ("Page    N size: W x H pts", "Page
// N rot: R").
std::vector<PeerPage> PdfinfoPageList(const std::string& path, int pages) {
  std::string text;
  const std::string password = PasswordFor(path);
  AT::Run("pdfinfo " + (password.empty() ? std::string() : "-upw " + password + " ") + "-f 1 -l " +
              std::to_string(pages) + " '" + path + "'",
          &text);
  std::vector<PeerPage> list(static_cast<size_t>(pages));
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    int number = 0;
    double width = 0, height = 0;
    int rotation = 0;
    if (sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &width, &height) == 3 && number >= 1 &&
        number <= pages) {
      list[number - 1].width = width;
      list[number - 1].height = height;
    } else if (sscanf(line.c_str(), "Page %d rot: %d", &number, &rotation) == 2 && number >= 1 && number <= pages) {
      list[number - 1].rotation = rotation;
    }
  }
  return list;
}

TEST(DalDocumentCorpus, PagesSizesAndRotationsAgreeWithPdfinfo) {
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    DAL::Document::Ptr document;
    ASSERT_EQ(CodeOf([&] { document = OpenCorpusFile(path); }), "");
    const int peerPages = [&] {
      std::string text;
      const std::string password = PasswordFor(path);
      AT::Run("pdfinfo " + (password.empty() ? std::string() : "-upw " + password + " ") + "'" + path + "'", &text);
      const size_t at = text.find("Pages:");
      return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
    }();
    const std::vector<PeerPage> peer = PdfinfoPageList(path, std::max(peerPages, 0));
    bool peerReadPages = false;
    for (const PeerPage& page : peer)
      peerReadPages = peerReadPages || page.width > 0 || page.height > 0;
    if (peerPages > 0 && !peerReadPages) {
      // pdfinfo takes its count from elsewhere (a linearization hint) but
      // reads no page: the page tree is missing. The document model lists
      // the page dictionaries the file holds instead.
      EXPECT_TRUE(document->GetCore()->ArePagesFromScan());
      EXPECT_GT(document->GetPagesCount(), 0u);
      continue;
    }
    ASSERT_EQ(static_cast<int>(document->GetPagesCount()), peerPages);
    for (int i = 0; i < peerPages; ++i) {
      const DAL::Page::Ptr page = document->GetPage(static_cast<uint32_t>(i + 1));
      const RectAltUS box = page->GetMediaBox();
      EXPECT_NEAR(box.GetWidth(), peer[i].width, 0.01) << "page " << i + 1;
      EXPECT_NEAR(box.GetHeight(), peer[i].height, 0.01) << "page " << i + 1;
      EXPECT_EQ(page->GetRotate(), peer[i].rotation) << "page " << i + 1;
    }
  }
}

// The geometry read alone (for the window's layout of every page) gives
// each page's boxes, rotation and user unit exactly as the whole read does,
// or the same error, and builds no page; the annotation listing told from
// the file form agrees with the one told from the built page.
TEST(DalDocumentCorpus, GeometryAloneAndAnnotationListingAgreeWithTheWholePage) {
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  struct Geometry {
    RectAltUS media, crop;
    int rotate = 0;
    double unit = 0;
    std::string error;
  };
  const auto read = [](const DAL::Page& page) {
    Geometry g;
    g.error = CodeOf([&] {
      g.media = page.GetMediaBox();
      g.crop = page.GetCropBox();
      g.rotate = page.GetRotate();
      g.unit = page.GetUserUnit();
    });
    return g;
  };
  const auto same = [](const RectAltUS& a, const RectAltUS& b) {
    return (a.x1 == b.x1 || (std::isnan(a.x1) && std::isnan(b.x1))) &&
           (a.y1 == b.y1 || (std::isnan(a.y1) && std::isnan(b.y1))) &&
           (a.x2 == b.x2 || (std::isnan(a.x2) && std::isnan(b.x2))) &&
           (a.y2 == b.y2 || (std::isnan(a.y2) && std::isnan(b.y2)));
  };
  const int32_t Link = 1, Popup = 15;
  size_t unbuiltPages = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    DAL::Document::Ptr document;
    ASSERT_EQ(CodeOf([&] { document = OpenCorpusFile(path); }), "");
    DAL::Core::AutoLock lock(document->GetCore());
    const uint32_t count = document->GetPagesCount();
    std::vector<Geometry> alone(count);
    std::vector<int> onlyLinks(count, -1);
    const ADP::Document& records = document->GetCore()->GetDocument();
    for (uint32_t n = 1; n <= count; ++n) {
      const DAL::Page::Ptr page = document->GetPage(n);
      const bool built = page->IsBuilt();
      unbuiltPages += built ? 0 : 1;
      // Listing every page's size keeps none of the page dictionaries it
      // reads: a long document would otherwise hold them all from the open.
      const size_t kept = records.GetKeptKindTestReadCount();
      alone[n - 1] = read(*page->GeometryAlone());
      EXPECT_LE(records.GetKeptKindTestReadCount(), kept) << "page " << n << "'s read was kept";
      onlyLinks[n - 1] = page->ListsOnlyAnnotationsOf({Link, Popup}) ? 1 : 0;
      EXPECT_EQ(built, page->IsBuilt()) << "page " << n << " was built";
    }
    for (uint32_t n = 1; n <= count; ++n) {
      const DAL::Page::Ptr page = document->GetPage(n);
      const Geometry whole = read(*page);
      EXPECT_EQ(whole.error, alone[n - 1].error) << "page " << n;
      EXPECT_TRUE(same(whole.media, alone[n - 1].media)) << "page " << n;
      EXPECT_TRUE(same(whole.crop, alone[n - 1].crop)) << "page " << n;
      EXPECT_EQ(whole.rotate, alone[n - 1].rotate) << "page " << n;
      EXPECT_TRUE(whole.unit == alone[n - 1].unit || (std::isnan(whole.unit) && std::isnan(alone[n - 1].unit)))
          << "page " << n;
      if (whole.error.empty()) {
        EXPECT_TRUE(page->IsBuilt()) << "page " << n;
        EXPECT_EQ(onlyLinks[n - 1], page->ListsOnlyAnnotationsOf({Link, Popup}) ? 1 : 0) << "page " << n;
      }
    }
  }
  // The corpus has pages that start unbuilt: the reads above were tried.
  EXPECT_GT(unbuiltPages, 0u);
}

// cosprobe doc prints valid JSON whose "pages" and "sizes" are what the
// document model reads (the library side is compared with pdfinfo above).
TEST(DalDocumentCorpus, CosprobeDocPrintsPagesAndSizes) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (access(probe.c_str(), X_OK) != 0)
    GTEST_SKIP() << "cosprobe not built";
  for (const std::string& path : CorpusFiles()) {
    SCOPED_TRACE(path);
    const std::string password = PasswordFor(path);
    std::string summary;
    const int status =
        AT::Run("'" + probe + "' doc '" + path + "'" + (password.empty() ? std::string() : " --password " + password) +
                    " | python3 -c 'import json,sys; d=json.load(sys.stdin); "
                    "print(d[\"pages\"], len(d[\"sizes\"]), "
                    "\" \".join(\"%.2f,%.2f,%d\" % tuple(s) for s in d[\"sizes\"]))'",
                &summary);
    ASSERT_EQ(status, 0) << summary;
    const DAL::Document::Ptr document =
        std::make_shared<DAL::Document>(FileStream(path, false, true), HandlerFor(path), UndoSettings(0), nullptr);
    std::string expected =
        std::to_string(document->GetPagesCount()) + " " + std::to_string(document->GetPagesCount()) + " ";
    for (const DAL::Page::Ptr& page : document->GetPages()) {
      char text[64];
      snprintf(text, sizeof text, "%.2f,%.2f,%d ", page->GetMediaBox().GetWidth(), page->GetMediaBox().GetHeight(),
               page->GetRotate());
      expected += text;
    }
    expected.pop_back();
    EXPECT_EQ(summary, expected + "\n");
  }
}

void EditAndSave(const std::string& original, const std::string& donor);

TEST(DalDocumentCorpus, EditsOfEveryFileSaveIncrementallyAndFully) {
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  const std::string donor = files.front();
  for (const std::string& original : files) {
    SCOPED_TRACE(original);
    try {
      EditAndSave(original, donor);
    } catch (const KOB::Errors& errors) {
      const std::wstring text = errors.ToString(true);
      ADD_FAILURE() << std::string(text.begin(), text.end());
    }
  }
}

void EditAndSave(const std::string& original, const std::string& donor) {
  {
    const std::string dir = WorkDir("corpus-edit");
    const std::string path = dir + "/in.pdf";
    WriteFile(path, ReadFile(original));
    const DAL::Document::Ptr document =
        std::make_shared<DAL::Document>(FileStream(path), HandlerFor(original), UndoSettings(10), nullptr);
    const DAL::Document::Ptr source =
        std::make_shared<DAL::Document>(FileStream(donor, false, true), HandlerFor(donor), UndoSettings(0), nullptr);
    const size_t count = document->GetPagesCount();
    document->TakeSnapshot();
    document->AddPage(1);
    document->CopyPagesFrom(source, {1}, static_cast<uint32_t>(count + 2), nullptr);
    document->MovePage(1, static_cast<uint32_t>(document->GetPagesCount()));
    document->TakeSnapshot();
    document->DeletePage(1, true);
    document->Undo(true);
    document->Redo();
    const size_t expected = count + 1;
    ASSERT_EQ(document->GetPagesCount(), expected);
    document->Save(nullptr);
    std::string output;
    EXPECT_TRUE(QpdfCheck(path, &output, PasswordFor(original))) << output;
    const std::string password = PasswordFor(original);
    std::string info;
    AT::Run("pdfinfo " + (password.empty() ? std::string() : "-upw " + password + " ") + "'" + path + "'", &info);
    EXPECT_NE(info.find("Pages:           " + std::to_string(expected)), std::string::npos) << info;

    const std::string full = dir + "/full.pdf";
    document->GetCore()->GetDocument().SetFullSave();
    document->SaveTo(FileStream(full, true), nullptr);
    EXPECT_TRUE(QpdfCheck(full, &output, PasswordFor(original))) << output;
    AT::Run("pdfinfo " + (password.empty() ? std::string() : "-upw " + password + " ") + "'" + full + "'", &info);
    EXPECT_NE(info.find("Pages:           " + std::to_string(expected)), std::string::npos) << info;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
