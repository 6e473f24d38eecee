// The end-to-end check of the typed content pipeline: every content stream of
// a corpus file is read into typed operators and written back (typed
// operators in their own serialisation, "Tj" as "TJ", inline images encoded
// anew, unrecognised operators as read), saved as an update of the file
// through the library's save path, and the pages are rendered by poppler's
// pdftoppm before and after: they must be pixel for pixel the same. A control
// shows the comparison sees a change: the same page without its text differs.
#include "pdf/adp/content/Operator.h"
#include "pdf/cos/FileSave.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"
#include "tests/pdf/adp/content/CorpusContentStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace ContentRenderTestNs {

namespace CTS = ContentTestSupport;
namespace CCS = CorpusContentStreams;
namespace AC = ADP::Content;

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The first pages at a low resolution, as PPM bytes in page order; empty when
// pdftoppm cannot draw the file.
std::vector<std::string> Render(const std::string& pdf, const std::string& password, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::string command = "pdftoppm -r 36 -l 3";
  if (!password.empty())
    command += " -upw " + Quote(password);
  command += " " + Quote(pdf) + " " + Quote(folder + "/p");
  std::vector<std::string> pages;
  if (AdpTestSupport::Run(command) != 0)
    return pages;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  for (const std::string& file : files)
    pages.push_back(AdpTestSupport::ReadFile(file));
  return pages;
}

enum class Mode { Untouched, Typed, Spoiled };

// source saved into target through the file layer's save path, with every
// content stream as it was (Untouched), as the typed pipeline writes it
// (Typed), or so written without its text operators (Spoiled). Returns the
// number of streams rewritten.
size_t Rewrite(const std::string& source, const std::string& target, Mode mode) {
  std::unique_ptr<COS::Document> opened = CCS::Open(source, false);
  const PDFVersion version = static_cast<PDFVersion>(opened->GetFormat().Version);
  size_t rewritten = 0;
  const COS::SaveChanges change = [&](COS::Document& d) {
    if (mode == Mode::Untouched)
      return;
    for (const CCS::Found& stream : CCS::Find(d)) {
      COS::Object object = *d.GetObject(stream.id);
      if (object.type != COS::Object::Type::Stream)
        continue;
      d.DecodeIndirectObject(object);
      AC::Operators list;
      CTS::ReadInto(object.text, list, false, version);
      if (mode == Mode::Spoiled) {
        for (auto it = list.begin(); it != list.end();) {
          if ((*it)->IsTJ()) {
            delete *it;
            it = list.erase(it);
          } else {
            ++it;
          }
        }
      }
      object.text = CTS::Write(list, version);
      object.dictionary.Erase("Filter");
      object.dictionary.Erase("DecodeParms");
      d.WriteIndirectObject(stream.id, object);
      ++rewritten;
    }
  };
  if (!opened->WasRepaired()) {
    if (mode == Mode::Untouched)
      std::filesystem::copy_file(source, target);
    else
      COS::SaveIncrementalToFile(*opened, AdpTestSupport::Wide(target), change, nullptr);
    return rewritten;
  }
  // An update appended to a file whose cross-reference data needed repair
  // would chain to the broken section; such a file is first rewritten whole
  // and the update goes onto that.
  COS::Document::Ptr whole = COS::SaveFullToFile(*opened, AdpTestSupport::Wide(target), nullptr);
  COS::SaveIncrementalInPlace(*whole, change, nullptr);
  whole->GetStream()->Flush();
  return rewritten;
}

TEST(ContentRender, PagesWrittenBackThroughTypedOperatorsRenderAsBefore) {
  if (AdpTestSupport::Run("command -v pdftoppm >/dev/null") != 0) {
    GTEST_SKIP() << "pdftoppm is not installed";
  }
  size_t files = 0, pages = 0, streams = 0;
  std::vector<std::string> undrawable;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    const std::string work = AdpTestSupport::WorkDir("render");
    const std::string password = CCS::PasswordFor(path);
    // The baseline went through the same save path with its content
    // untouched, so that only what the typed pipeline wrote can differ.
    std::vector<std::string> before;
    try {
      Rewrite(path, work + "/untouched.pdf", Mode::Untouched);
      before = Render(work + "/untouched.pdf", password, work + "/before");
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "saving untouched: " << AdpTestSupport::CodeOf(errors);
      continue;
    }
    if (before.empty()) {
      undrawable.push_back(path);
      continue; // poppler cannot draw this file: nothing to compare
    }
    try {
      streams += Rewrite(path, work + "/typed.pdf", Mode::Typed);
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << AdpTestSupport::CodeOf(errors);
      continue;
    }
    const std::vector<std::string> after = Render(work + "/typed.pdf", password, work + "/after");
    EXPECT_EQ(after.size(), before.size());
    if (after.size() != before.size())
      continue;
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_TRUE(after[i] == before[i]) << "page " << i + 1 << " renders differently";
    }
    ++files;
    pages += before.size();
  }
  EXPECT_GE(files, 25u);
  EXPECT_GT(streams, 50u);
  std::cout << "[ rendered ] " << pages << " pages of " << files << " files compared, " << streams
            << " content streams rewritten\n";
  for (const std::string& path : undrawable)
    std::cout << "[ rendered ] not drawable after a save with untouched content: " << path << "\n";

  // The control: without its text the page looks different.
  const std::string sample = std::string(TOVI_CORPUS_DIR) + "/sample-files/001-trivial/minimal-document.pdf";
  const std::string work = AdpTestSupport::WorkDir("control");
  const std::vector<std::string> before = Render(sample, "", work + "/before");
  ASSERT_FALSE(before.empty());
  Rewrite(sample, work + "/spoiled.pdf", Mode::Spoiled);
  const std::vector<std::string> after = Render(work + "/spoiled.pdf", "", work + "/after");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_FALSE(after[0] == before[0]);
}

} // namespace ContentRenderTestNs
} // namespace MUZ
} // namespace Brevanteclor
