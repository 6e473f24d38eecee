// The crypto and workbook libraries come into a conversion's process only
// when it decrypts, digests, signs or writes a workbook, and the XML libraries
// only when it reads or writes a settings file: a text export of a plain file
// starts without mapping them, and the work that needs them still works once
// they are opened on first use.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string LibProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string LibCorpus(const std::string& file) { return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + file; }

// The shared libraries the loader opened for a command (its own list on
// standard error), one name a line.
std::string LoadedLibraries(const std::string& command, int& status) {
  return RunCommand("LD_DEBUG=files " + command + " 2>&1 >/dev/null | sed -n 's/.*file=\\([^ ]*\\) .*/\\1/p' | sort -u",
                    &status);
}

bool Mentions(const std::string& list, const std::string& library) {
  return list.find(library) != std::string::npos;
}

TEST(OnDemandLibraries, APlainTextExportStartsWithoutThemAndTheConversionsThatNeedThemOpenThem) {
  struct Case {
    const char* what;
    std::string command;
    bool crypto;   // libcrypto opened
    bool workbook; // libxlsxwriter opened
  };
  const std::string dir = MakeScratchDir("on_demand_libraries");
  const std::string plain = LibCorpus("001-trivial/minimal-document.pdf");
  const std::string locked = LibCorpus("005-libreoffice-writer-password/libreoffice-writer-password.pdf");
  const Case cases[] = {
      {"text of a plain file", "'" + LibProbe() + "' txt '" + plain + "'", false, false},
      {"web page of a plain file", "'" + LibProbe() + "' convert '" + plain + "' --to html '" + dir + "/p.html'", false,
       false},
      {"text of an encrypted file", "'" + LibProbe() + "' txt '" + locked + "' --password openpassword", true, false},
      // The workbook's parts are the engine's own text in its zip writer:
      // neither a spreadsheet library nor libcrypto comes with it.
      {"workbook of a plain file", "'" + LibProbe() + "' convert '" + plain + "' --to xlsx '" + dir + "/p.xlsx'", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int status = -1;
    const std::string loaded = LoadedLibraries(c.command, status);
    ASSERT_EQ(status, 0) << loaded;
    ASSERT_TRUE(Mentions(loaded, "libc.so")) << loaded; // the list was read at all
    EXPECT_EQ(Mentions(loaded, "libcrypto"), c.crypto) << loaded;
    EXPECT_EQ(Mentions(loaded, "libxlsxwriter"), c.workbook) << loaded;
  }
  // What the opened libraries did is right: the encrypted file's words and a
  // workbook that holds the page's words.
  const std::string text = RunCommand("'" + LibProbe() + "' txt '" + locked + "' --password openpassword");
  const std::string expected = RunCommand("pdftotext -upw openpassword '" + locked + "' - | head -1 | cut -c1-20");
  ASSERT_GT(expected.size(), 5u);
  EXPECT_NE(text.find(expected.substr(0, expected.size() - 1)), std::string::npos) << text.substr(0, 300);
  const std::string words = RunCommand("unzip -p '" + dir + "/p.xlsx' xl/sharedStrings.xml xl/worksheets/sheet1.xml");
  const std::string first = RunCommand("pdftotext '" + plain + "' - | head -1 | cut -d' ' -f1");
  ASSERT_GT(first.size(), 1u);
  EXPECT_NE(words.find(first.substr(0, first.size() - 1)), std::string::npos) << words.substr(0, 300);
  // A wrong password is the clear error it always was.
  int status = -1;
  const std::string wrong = RunCommand("'" + LibProbe() + "' txt '" + locked + "' --password nope 2>&1", &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(wrong.find("MUZ::ERR_PDF_WRONG_PASSWORD"), std::string::npos) << wrong;
}

TEST(OnDemandLibraries, SettingsFilesOpenTheXmlModuleAndATextExportDoesNot) {
  struct Case {
    const char* what;
    std::string command;
    bool xml; // the XML module and Poco opened
  };
  const std::string dir = MakeScratchDir("on_demand_xml");
  const std::string plain = LibCorpus("001-trivial/minimal-document.pdf");
  const std::string settings = dir + "/in.xml";
  std::ofstream(settings) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<Options a=\"1\"><Page Size=\"A4\">x &amp; y</Page><Empty/></Options>\n";
  const Case cases[] = {
      {"text of a plain file", "'" + LibProbe() + "' txt '" + plain + "'", false},
      {"document of a plain file", "'" + LibProbe() + "' convert '" + plain + "' --to docx '" + dir + "/p.docx'",
       false},
      {"a settings file read and written",
       "'" + LibProbe() + "' props '" + settings + "' --out '" + dir + "/out.xml'", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int status = -1;
    const std::string loaded = LoadedLibraries(c.command, status);
    ASSERT_EQ(status, 0) << loaded;
    ASSERT_TRUE(Mentions(loaded, "libc.so")) << loaded;
    EXPECT_EQ(Mentions(loaded, "libtovi_xml.so"), c.xml) << loaded;
    EXPECT_EQ(Mentions(loaded, "libPocoXML"), c.xml) << loaded;
    EXPECT_EQ(Mentions(loaded, "libPocoFoundation"), c.xml) << loaded;
  }
  // What the module read and wrote is right: the tree read back from what it wrote.
  const std::string again = RunCommand("'" + LibProbe() + "' props '" + dir + "/out.xml'");
  const std::string first = RunCommand("'" + LibProbe() + "' props '" + settings + "'");
  EXPECT_EQ(again, first);
  EXPECT_NE(first.find("x & y"), std::string::npos) << first;
  EXPECT_NE(first.find("A4"), std::string::npos) << first;
}

TEST(OnDemandLibraries, AMissingXmlModuleIsAClearErrorAndTheTextExportStillWorks) {
  // The program alone in a folder of its own: no module beside it.
  const std::string dir = MakeScratchDir("no_xml_module");
  const std::string alone = dir + "/wrtprobe";
  if (::link(LibProbe().c_str(), alone.c_str()) != 0)
    GTEST_SKIP() << "no hard link from the build folder to " << dir;
  const std::string settings = dir + "/in.xml";
  std::ofstream(settings) << "<Options a=\"1\"/>\n";
  int status = -1;
  const std::string read = RunCommand("'" + alone + "' props '" + settings + "' 2>&1", &status);
  ASSERT_TRUE(WIFEXITED(status)) << read; // an error, not a crash
  EXPECT_EQ(WEXITSTATUS(status), 1) << read;
  EXPECT_NE(read.find("KOB::externalResourceNotFound"), std::string::npos) << read;
  EXPECT_NE(read.find(dir + "/libtovi_xml.so"), std::string::npos) << read;
  const std::string plain = LibCorpus("001-trivial/minimal-document.pdf");
  const std::string text = RunCommand("'" + alone + "' txt '" + plain + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, RunCommand("'" + LibProbe() + "' txt '" + plain + "'"));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
