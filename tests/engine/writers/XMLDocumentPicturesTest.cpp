// The layout XML document's pictures: each selected bitmap of the pages is
// saved as a numbered picture in the folder beside the XML and referenced
// by an embedded image element; in memory no picture is written.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string XMLPicturesProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string XMLPicturesCorpus(const std::string& name) {
  return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + name;
}

TEST(XMLDocumentPictures, EmbeddedPicturesAreSavedBesideTheDocumentAndOpen) {
  struct Case {
    const char* file;
    const char* format;
    const char* ext;
    // The picture's pixel size as identify prints it.
    const char* size;
    const char* element;
  };
  const Case cases[] = {
      {"003-pdflatex-image/pdflatex-image.pdf", "jpeg", "jpg", "300x200",
       "<image type=\"embedded\" left=\"147.638\" top=\"229.314\" width=\"447.638\" height=\"429.314\" SPIx=\"72\" "
       "SPIy=\"72\">./out_files/image-00000001.jpg</image>"},
      {"003-pdflatex-image/pdflatex-image.pdf", "png", "png", "300x200", nullptr},
      {"019-grayscale-image/grayscale-image.pdf", "gif", "gif", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::string dir = MakeScratchDir(std::string("xml_pictures_") + c.format + c.file[2]);
    const std::string xml = dir + "/out.xml";
    int status = -1;
    const std::string said = RunCommand("'" + XMLPicturesProbe() + "' convert '" + XMLPicturesCorpus(c.file) +
                                            "' --to xml '" + xml + "' --option ResImageFormat=" + c.format + " 2>&1",
                                        &status);
    ASSERT_EQ(status, 0) << c.file << ": " << said;
    EXPECT_EQ(RunCommand("xmllint --noout '" + xml + "' 2>&1", &status), "") << c.file;
    EXPECT_EQ(status, 0) << c.file;
    const std::string text = RunCommand("cat '" + xml + "'");
    const std::string picture = std::string("image-00000001.") + c.ext;
    const std::regex embedded("<image type=\"embedded\" [^>]*>\\./out_files/image-0000000[0-9]\\.[a-z]+</image>");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), embedded), std::sregex_iterator()), 1)
        << c.file << "\n" << text.substr(0, 2000);
    if (c.element) {
      EXPECT_NE(text.find(c.element), std::string::npos) << text.substr(0, 2000);
    }
    const std::string identified = RunCommand("identify '" + dir + "/out_files/" + picture + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << identified;
    if (c.size) {
      EXPECT_NE(identified.find(std::string(" ") + c.size + " "), std::string::npos) << identified;
    }
    EXPECT_EQ(RunCommand("ls '" + dir + "/out_files'"), std::string("background.") + c.ext + "\n" + picture + "\n");
  }
}

// The background is the page without what its tokens carry: on pages of
// text alone it is the paper only. Its reference begins with a dot and a
// backslash, and its element states 300 dots per inch.
TEST(XMLDocumentPictures, TheBackgroundLeavesOutTheTextTheTokensCarry) {
  const std::string dir = MakeScratchDir("xml_pictures_background");
  int status = -1;
  const std::string said = RunCommand("'" + XMLPicturesProbe() + "' convert '" +
                                          XMLPicturesCorpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf") +
                                          "' --to xml '" + dir + "/o.xml' 2>&1",
                                      &status);
  ASSERT_EQ(status, 0) << said;
  const std::string text = ReadBytes(dir + "/o.xml");
  for (int page = 1; page <= 4; ++page) {
    const std::string element = "<image type=\"background\" left=\"0\" top=\"0\" width=\"595\" height=\"841\" "
                                "DPIx=\"300\" DPIy=\"300\">.\\o_files/background-" +
                                std::to_string(page) + ".jpg</image>\n";
    EXPECT_NE(text.find(element), std::string::npos) << page << "\n" << text.substr(0, 1500);
  }
  EXPECT_NE(text.find("<para"), std::string::npos);
  // At the default 150 samples per inch, and white wherever text stood.
  EXPECT_EQ(RunCommand("identify -format '%wx%h %[fx:minima]' '" + dir + "/o_files/background-1.jpg'"),
            "1240x1754 1");
}

// LinesToRTF decides where a page's painted paths go: as shape elements,
// and then not into the background picture, or into the picture alone.
TEST(XMLDocumentPictures, PaintedPathsAreShapesOrPartOfTheBackground) {
  const std::string dir = MakeScratchDir("xml_pictures_shapes");
  const std::string pdf = dir + "/shapes.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "--shapes"));
  struct Case {
    const char* linesToRTF;
    const char* shapes;
    const char* darkest;
  };
  for (const Case& c : {Case{"0", "0\n", "0"}, Case{"1", "4\n", "1"}}) {
    const std::string xml = dir + "/s" + c.linesToRTF + ".xml";
    int status = -1;
    const std::string said = RunCommand("'" + XMLPicturesProbe() + "' convert '" + pdf + "' --to xml '" + xml +
                                            "' --option LinesToRTF=" + c.linesToRTF + " 2>&1",
                                        &status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(RunCommand("grep -c '<PDFShape' '" + xml + "'"), c.shapes) << c.linesToRTF;
    EXPECT_EQ(RunCommand("identify -format '%[fx:minima]' '" + dir + "/s" + c.linesToRTF + "_files/background.jpg'"),
              c.darkest)
        << c.linesToRTF;
  }
}

// The references name the folder and the file as they are, in UTF-8: a
// blank stays a blank, and only what would end the element's text or the
// document ("&", "<") takes its entity, so that the document stays
// well-formed.
TEST(XMLDocumentPictures, ReferencesNameTheFolderAsItIsEscapedForTheDocument) {
  const std::string dir = MakeScratchDir("xml_pictures_names");
  int status = -1;
  const std::string xml = dir + "/a&b c.xml";
  const std::string said = RunCommand("'" + XMLPicturesProbe() + "' convert '" +
                                          XMLPicturesCorpus("003-pdflatex-image/pdflatex-image.pdf") +
                                          "' --to xml '" + xml + "' 2>&1",
                                      &status);
  ASSERT_EQ(status, 0) << said;
  EXPECT_EQ(RunCommand("xmllint --noout '" + xml + "' 2>&1", &status), "");
  EXPECT_EQ(status, 0);
  const std::string text = ReadBytes(xml);
  EXPECT_NE(text.find(">.\\a&amp;b c_files/background.jpg</image>"), std::string::npos) << text.substr(0, 1500);
  EXPECT_NE(text.find(">./a&amp;b c_files/image-00000001.jpg</image>"), std::string::npos) << text.substr(0, 1500);
  EXPECT_EQ(RunCommand("ls '" + dir + "/a&b c_files'"), "background.jpg\nimage-00000001.jpg\n");
}

TEST(XMLDocumentPictures, ConvertingAgainReplacesTheDocumentAndItsPictures) {
  const std::string dir = MakeScratchDir("xml_pictures_again");
  const std::string pdf = XMLPicturesCorpus("003-pdflatex-image/pdflatex-image.pdf");
  int status = -1;
  const std::string convert = "'" + XMLPicturesProbe() + "' convert '" + pdf + "' --to xml '" + dir + "/out.xml' 2>&1";
  RunCommand(convert, &status);
  ASSERT_EQ(status, 0);
  const std::string first = RunCommand("ls -A '" + dir + "/out_files'");
  const std::string document = ReadBytes(dir + "/out.xml");
  RunCommand("echo old > '" + dir + "/out_files/stray.jpg'");
  const std::string said = RunCommand(convert, &status);
  EXPECT_EQ(status, 0) << said;
  // The same document and pictures, the earlier folder's stray file gone,
  // nothing left beside them.
  EXPECT_EQ(ReadBytes(dir + "/out.xml"), document);
  EXPECT_EQ(RunCommand("ls -A '" + dir + "/out_files'"), first);
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "out.xml\nout_files\n");
}

TEST(XMLDocumentPictures, AFolderLeftWithoutItsDocumentIsReplacedWhole) {
  const std::string dir = MakeScratchDir("xml_pictures_exists");
  const std::string pdf = XMLPicturesCorpus("003-pdflatex-image/pdflatex-image.pdf");
  int status = -1;
  RunCommand("mkdir '" + dir + "/out_files' && echo old > '" + dir + "/out_files/image-00000001.jpg'", &status);
  ASSERT_EQ(status, 0);
  const std::string said =
      RunCommand("'" + XMLPicturesProbe() + "' convert '" + pdf + "' --to xml '" + dir + "/out.xml' 2>&1", &status);
  EXPECT_EQ(status, 0) << said;
  // The earlier picture of the same name is not mixed with the new ones:
  // the whole folder is the new conversion's.
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "out.xml\nout_files\n");
  EXPECT_NE(RunCommand("ls -A '" + dir + "/out_files'").find("image-00000001.jpg\n"), std::string::npos);
  EXPECT_NE(ReadBytes(dir + "/out_files/image-00000001.jpg"), "old\n");
  EXPECT_EQ(ReadBytes(dir + "/out_files/image-00000001.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

// Without a suffix the folder of a document without an extension would take
// the document's own name: refused before anything is drawn, an earlier
// document left as it was.
TEST(XMLDocumentPictures, AFolderNamedAsTheDocumentIsRefused) {
  const std::string dir = EngineTest::MakeScratchDir("xml_pictures_own_name");
  EngineTest::RunCommand("echo old > '" + dir + "/keep'");
  int status = -1;
  for (const char* name : {"out", "keep"}) {
    const std::string said = EngineTest::RunCommand(
        "'" + XMLPicturesProbe() + "' convert '" + XMLPicturesCorpus("003-pdflatex-image/pdflatex-image.pdf") +
            "' --to xml '" + dir + "/" + name + "' --option ResDirNamePostfix= 2>&1",
        &status);
    EXPECT_NE(status, 0) << name;
    EXPECT_NE(said.find("WRT::wrongParam"), std::string::npos) << said;
  }
  EXPECT_EQ(EngineTest::RunCommand("ls -A '" + dir + "'"), "keep\n");
  EXPECT_EQ(EngineTest::ReadBytes(dir + "/keep"), "old\n");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
