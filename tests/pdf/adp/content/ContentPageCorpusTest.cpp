// Every page of every corpus file, as `cosprobe ops` sees it: the page's
// content (its streams joined) reads into typed operators without error,
// written back and read again it gives the same operators, and put back into
// the page as its only content stream it draws the same pixels in poppler's
// pdftoppm at 72 dpi, page for page.
#include "pdf/cos/FileSave.h"
#include "tests/pdf/adp/AdpTestSupport.h"
#include "tests/pdf/adp/content/CorpusContentStreams.h"
#include "tests/pdf/adp/content/PageContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace ContentPageCorpusTestNs {

namespace CCS = CorpusContentStreams;

std::string QuotedPath(const std::string& text) {
  std::string out = "'";
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The pages drawn at 72 dpi, as the sorted list of image files; empty when
// pdftoppm cannot draw the file.
std::vector<std::string> RenderPages(const std::string& pdf, const std::string& password, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::string command = "pdftoppm -r 72";
  if (!password.empty())
    command += " -upw " + QuotedPath(password);
  command += " " + QuotedPath(pdf) + " " + QuotedPath(folder + "/p") + " 2>/dev/null";
  std::vector<std::string> files;
  if (AdpTestSupport::Run(command) != 0)
    return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Saves source into target through the file layer's save path, each page in
// written getting one new content stream with its bytes (none when written
// is empty: the untouched baseline).
void SaveWithPageContents(const std::string& source, const std::string& target,
                          const std::map<uint64_t, std::pair<COS::ObjID, std::string>>& written) {
  std::unique_ptr<COS::Document> opened = CCS::Open(source, false);
  const COS::SaveChanges change = [&](COS::Document& d) {
    for (const auto& page : written) {
      const COS::ObjID streamId = d.CreateIndirectObject();
      COS::Object stream;
      stream.MakeStream(page.second.second);
      d.WriteIndirectObject(streamId, stream);
      COS::Object dictionary = *d.GetObject(page.second.first);
      dictionary.dictionary.Set("Contents", std::make_shared<COS::Object>(streamId));
      d.WriteIndirectObject(page.second.first, dictionary);
    }
  };
  if (!opened->WasRepaired()) {
    if (written.empty())
      std::filesystem::copy_file(source, target);
    else
      COS::SaveIncrementalToFile(*opened, AdpTestSupport::Wide(target), change, nullptr);
    return;
  }
  // An update appended to a file whose cross-reference data needed repair
  // would chain to the broken section: the file is first rewritten whole.
  COS::Document::Ptr whole = COS::SaveFullToFile(*opened, AdpTestSupport::Wide(target), nullptr);
  COS::SaveIncrementalInPlace(*whole, change, nullptr);
  whole->GetStream()->Flush();
}

TEST(ContentPageCorpus, EveryPageReadsRoundTripsAndDrawsTheSameWhenWrittenBack) {
  const bool canDraw = AdpTestSupport::Run("command -v pdftoppm >/dev/null") == 0;
  size_t files = 0, pages = 0, operators = 0, unrecognised = 0, drawnFiles = 0, drawnPages = 0;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<COS::Document> document;
    try {
      document = CCS::Open(path, false);
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "cannot open: " << AdpTestSupport::CodeOf(errors);
      continue;
    }
    ++files;
    const PDFVersion version = static_cast<PDFVersion>(document->GetFormat().Version);
    std::map<uint64_t, std::pair<COS::ObjID, std::string>> written;
    bool everyPageIndirect = true;
    const std::vector<PageContents::Page> list = PageContents::ListPages(*document);
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      try {
        const PageContents::Check check =
            PageContents::CheckContent(PageContents::ContentOf(*document, list[i]), version);
        EXPECT_TRUE(check.roundtrip);
        operators += check.operators;
        unrecognised += check.unrecognised;
        if (list[i].id.number == 0)
          everyPageIndirect = false;
        else
          written[list[i].id.number] = {list[i].id, check.written};
      } catch (const KOB::Errors& errors) {
        ADD_FAILURE() << AdpTestSupport::CodeOf(errors);
      }
      ++pages;
    }
    document.reset();
    if (!canDraw || !everyPageIndirect || written.empty())
      continue;

    // The baseline went through the same save path with its content untouched.
    const std::string work = AdpTestSupport::WorkDir("pages");
    const std::string password = CCS::PasswordFor(path);
    std::vector<std::string> before, after;
    try {
      SaveWithPageContents(path, work + "/untouched.pdf", {});
      before = RenderPages(work + "/untouched.pdf", password, work + "/before");
      if (before.empty())
        continue; // poppler cannot draw this file: nothing to compare
      SaveWithPageContents(path, work + "/typed.pdf", written);
      after = RenderPages(work + "/typed.pdf", password, work + "/after");
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "saving: " << AdpTestSupport::CodeOf(errors);
      continue;
    }
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_TRUE(AdpTestSupport::ReadFile(after[i]) == AdpTestSupport::ReadFile(before[i]))
          << "page " << i + 1 << " draws differently";
    ++drawnFiles;
    drawnPages += before.size();
    std::filesystem::remove_all(work);
  }
  EXPECT_GE(files, 25u);
  EXPECT_GT(pages, 150u);
  EXPECT_GT(operators, 100000u);
  if (canDraw) {
    EXPECT_GE(drawnFiles, 25u);
  }
  if (canDraw) {
    // The control: the comparison sees a page whose content was replaced (here
    // by nothing).
    const std::string sample = std::string(TOVI_CORPUS_DIR) + "/sample-files/001-trivial/minimal-document.pdf";
    std::unique_ptr<COS::Document> document = CCS::Open(sample, false);
    const std::vector<PageContents::Page> list = PageContents::ListPages(*document);
    ASSERT_EQ(list.size(), 1u);
    const COS::ObjID page = list[0].id;
    document.reset();
    const std::string work = AdpTestSupport::WorkDir("pages-control");
    SaveWithPageContents(sample, work + "/untouched.pdf", {});
    SaveWithPageContents(sample, work + "/blank.pdf", {{page.number, {page, std::string()}}});
    const std::vector<std::string> before = RenderPages(work + "/untouched.pdf", "", work + "/before");
    const std::vector<std::string> after = RenderPages(work + "/blank.pdf", "", work + "/after");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FALSE(AdpTestSupport::ReadFile(after[0]) == AdpTestSupport::ReadFile(before[0]));
  }
  std::cout << "[ pages    ] " << pages << " pages of " << files << " files, " << operators << " operators ("
            << unrecognised << " unrecognised); " << drawnPages << " pages of " << drawnFiles
            << " files drawn the same at 72 dpi\n";
}

TEST(ContentPageCorpus, CosprobeOpsPrintsOneLinePerPageThenTheVerdict) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (!std::filesystem::exists(probe)) {
    GTEST_SKIP() << "cosprobe is not built (ninja cosprobe)";
  }
  struct Case {
    const char* file;
    const char* password;
  };
  const Case cases[] = {
      {"/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", ""},
      {"/sample-files/005-libreoffice-writer-password/libreoffice-writer-password.pdf", "openpassword"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(TOVI_CORPUS_DIR) + c.file;
    // The expected lines, worked out through the same reading in process.
    std::string expected;
    {
      std::unique_ptr<COS::Document> document = CCS::Open(path, false);
      const PDFVersion version = static_cast<PDFVersion>(document->GetFormat().Version);
      const std::vector<PageContents::Page> pages = PageContents::ListPages(*document);
      ASSERT_FALSE(pages.empty());
      for (size_t i = 0; i < pages.size(); ++i) {
        const PageContents::Check check =
            PageContents::CheckContent(PageContents::ContentOf(*document, pages[i]), version);
        ASSERT_GT(check.operators, 0u);
        expected += "{\"page\":" + std::to_string(i + 1) + ",\"operators\":" + std::to_string(check.operators) +
                    ",\"unrecognised\":" + std::to_string(check.unrecognised) + ",\"roundtrip\":true}\n";
      }
      expected += "{\"ok\":true}\n";
    }
    std::string command = QuotedPath(probe) + " ops " + QuotedPath(path);
    if (*c.password)
      command += " --password " + QuotedPath(c.password);
    std::string output;
    EXPECT_EQ(AdpTestSupport::Run(command, &output), 0);
    EXPECT_EQ(output, expected);
  }
  // Usage errors: no file, an unknown option.
  EXPECT_EQ(AdpTestSupport::Run(QuotedPath(probe) + " ops"), 2);
  EXPECT_EQ(AdpTestSupport::Run(QuotedPath(probe) + " ops --frob x.pdf"), 2);
  // A file that cannot be opened: the verdict false, status 1.
  std::string output;
  EXPECT_EQ(AdpTestSupport::Run(QuotedPath(probe) + " ops /nonexistent/file.pdf", &output), 1);
  EXPECT_EQ(output, "{\"ok\":false}\n");
}

} // namespace ContentPageCorpusTestNs
} // namespace MUZ
} // namespace Brevanteclor
