// A save that fails leaves the user's file byte-for-byte as it was. Failures
// are made real: a target in a folder the saving process may not write to,
// and a disk that fills up (a small RLIMIT_FSIZE in a child process, with
// SIGXFSZ ignored so that writes fail with EFBIG). The saves are those of
// DocumentProbe.h, which go through the document the way the application
// does; a write the layer does not check would show up here as a "successful"
// save of a broken file.
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace SaveAtomicityTest {

namespace FF = FileFixtures;
namespace DP = DocumentProbe;

// Names of the files in a folder.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

struct AtomicSource {
  std::string name;
  std::string corpusFile;
  std::string qpdfArgs;
  std::string password;
};

std::vector<AtomicSource> Sources() {
  return {
      {"Classic", "011-google-doc-document/google-doc-document.pdf", "--object-streams=disable", ""},
      {"ObjectStreams", "004-pdflatex-4-pages/pdflatex-4-pages.pdf", "--object-streams=generate", ""},
      {"AES", "012-libreoffice-form/libreoffice-form.pdf", "--encrypt u o 128 --use-aes=y --", "u"},
  };
}

void PrintTo(const AtomicSource& source, std::ostream* out) { *out << source.name; }

class SaveAtomicity : public ::testing::TestWithParam<AtomicSource> {
protected:
  static void SetUpTestSuite() { s_library = std::make_unique<SuiteLibrary::Session>(); }
  static void TearDownTestSuite() { s_library.reset(); }

  void SetUp() override {
    if (!FF::HaveTool("qpdf")) {
      GTEST_SKIP() << "qpdf is not installed";
    }
    m_folder = std::make_unique<FF::PrivateFolder>("tovi-atomic");
    m_work = m_folder->Path("work");
    std::filesystem::create_directory(m_work);
    m_source = m_work + "/document.pdf";
    std::string command;
    ASSERT_TRUE(
        FF::MakeWithQpdf(FF::CorpusFolder() + "/" + GetParam().corpusFile, "", GetParam().qpdfArgs, m_source, command))
        << command;
    m_original = FF::ReadFile(m_source);
    m_listing = Listing(m_work);
  }

  // Runs a save in a child process with the given limits; answers the code
  // text it failed with, or "saved".
  std::string SaveInChild(const std::function<void()>& save, long long fileSizeLimit, bool dropRoot = false) {
    const FF::ChildOutcome outcome = FF::RunInChild(
        [&] {
          if (dropRoot && getuid() == 0) {
            // Root writes into read-only folders; the save runs as nobody.
            if (setgid(65534) != 0 || setuid(65534) != 0)
              return std::string("cannot drop root");
          }
          try {
            save();
          } catch (const KOB::Errors& errors) {
            return DP::CodeOf(errors);
          }
          return std::string("saved");
        },
        0, fileSizeLimit);
    EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal << ", " << outcome.report;
    return outcome.report;
  }

  void ExpectSourceIntact() {
    EXPECT_TRUE(FF::ReadFile(m_source) == m_original) << "the original file changed";
    EXPECT_EQ(Listing(m_work), m_listing) << "files were left behind or removed beside the original";
  }

  static std::unique_ptr<SuiteLibrary::Session> s_library;
  std::unique_ptr<FF::PrivateFolder> m_folder;
  std::string m_work, m_source, m_original;
  std::set<std::string> m_listing;
};
std::unique_ptr<SuiteLibrary::Session> SaveAtomicity::s_library;

TEST_P(SaveAtomicity, FullSaveOverTheOriginalOnAFullDisk) {
  const std::string password = GetParam().password;
  const std::string source = m_source;
  const std::string result = SaveInChild(
      [&] {
        const DP::Opened opened = DP::Open(source, password, false);
        DP::SaveFull(opened, source);
      },
      static_cast<long long>(m_original.size() / 2));
  EXPECT_NE(result, "saved") << "the save reports success although the disk was full";
  // A code text ("STD::27:EFBIG" for the full disk), not a stray exception.
  EXPECT_FALSE(result.empty() || result[0] == '!') << result;
  ExpectSourceIntact();
  // The same save without the limit works, so the failure above was the disk.
  EXPECT_EQ(SaveInChild(
                [&] {
                  const DP::Opened opened = DP::Open(source, password, false);
                  DP::SaveFull(opened, source);
                },
                -1),
            "saved");
  EXPECT_EQ(FF::QpdfCheck(m_source, password), 0);
}

TEST_P(SaveAtomicity, IncrementalSaveInPlaceOnAFullDisk) {
  const std::string password = GetParam().password;
  const std::string source = m_source;
  // Room for a few bytes more than the file: the appended update does not fit.
  const std::string result = SaveInChild(
      [&] {
        DP::SaveIncremental(source, source, password,
                            [](COS::Document& document) { DP::ChangeInfo(document, "must not stay"); });
      },
      static_cast<long long>(m_original.size() + 64));
  EXPECT_NE(result, "saved") << "the save reports success although the disk was full";
  ExpectSourceIntact();
}

TEST_P(SaveAtomicity, IncrementalSaveOverAnotherFileOnAFullDisk) {
  const std::string password = GetParam().password;
  const std::string source = m_source, target = m_work + "/older-copy.pdf";
  const std::string older = "%PDF-1.4 an older file the save must not destroy\n";
  FF::WriteFile(target, older);
  m_listing = Listing(m_work);
  const std::string result = SaveInChild(
      [&] {
        DP::SaveIncremental(source, target, password,
                            [](COS::Document& document) { DP::ChangeInfo(document, "must not stay"); });
      },
      static_cast<long long>(m_original.size() + 64));
  EXPECT_NE(result, "saved");
  ExpectSourceIntact();
  EXPECT_EQ(FF::ReadFile(target), older);
}

TEST_P(SaveAtomicity, SavesIntoAReadOnlyFolderFail) {
  const std::string password = GetParam().password;
  const std::string source = m_source;
  if (getuid() == 0) {
    // The child runs as nobody: hand it the folder (and the way there).
    ASSERT_EQ(chown(m_work.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(m_source.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(m_folder->Path().c_str(), 0711), 0);
  }
  ASSERT_EQ(chmod(m_work.c_str(), 0500), 0);
  const std::string full = SaveInChild(
      [&] {
        const DP::Opened opened = DP::Open(source, password, false);
        DP::SaveFull(opened, source);
      },
      -1, true);
  EXPECT_NE(full, "saved");
  EXPECT_NE(full, "cannot drop root");
  const std::string incremental = SaveInChild(
      [&] {
        DP::SaveIncremental(source, m_work + "/new.pdf", password,
                            [](COS::Document& document) { DP::ChangeInfo(document, "must not stay"); });
      },
      -1, true);
  EXPECT_NE(incremental, "saved");
  chmod(m_work.c_str(), 0700);
  ExpectSourceIntact();
}

INSTANTIATE_TEST_SUITE_P(Sources, SaveAtomicity, ::testing::ValuesIn(Sources()),
                         [](const ::testing::TestParamInfo<AtomicSource>& info) { return info.param.name; });

} // namespace SaveAtomicityTest
} // namespace MUZ
} // namespace Brevanteclor
