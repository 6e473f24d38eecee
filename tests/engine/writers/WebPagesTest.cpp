// Web pages of positioned text: the passes the monitor hears, what a cancel
// between them leaves, form fields drawn into the page backgrounds, and
// pages that need no background picture.
#include "common/FileSystem.h"
#include "engine/ConversionPages.h"
#include "engine/options/Options.h"
#include "engine/pdf/Document.h"
#include "engine/writers/html/PDF2HTML.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string WebProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string WebCorpus(const std::string& name) { return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + name; }

std::shared_ptr<PDF::Document> OpenSelected(const std::string& path, uint32_t pages, bool threaded = true) {
  auto file = std::make_shared<MUZ::IO::File>(WidePath(path), false, true);
  auto pdf = std::make_shared<MUZ::DAL::Document>(file, nullptr, MUZ::DAL::Core::Settings(), nullptr);
  Options options;
  options.SetMultithreadedConversion(threaded);
  auto doc = std::make_shared<PDF::Document>(options, pdf, false, nullptr);
  for (uint32_t p = 1; p <= pages; ++p)
    doc->GetPage(p)->Select();
  return doc;
}

// The stages of the conversion itself, without those of each page's drawing.
std::vector<int> PassMessages(const std::vector<int>& messages) {
  std::vector<int> passes;
  for (int m : messages)
    if (m == ProgressMonitor::PreConversion || m == ProgressMonitor::Generic)
      passes.push_back(m);
  return passes;
}

// Asks to stop once the given stage has been announced. The page drawing
// asks from its own threads while the caller's thread announces stages: the
// stage seen is a flag of its own, not a look into the list being added to.
class StopAtStage : public RecordingMonitor {
public:
  explicit StopAtStage(int stage) : m_stage(stage) {}
  void SetMessage(Message message) override {
    RecordingMonitor::SetMessage(message);
    if (message == m_stage)
      m_seen = true;
  }
  bool IsAborted() override {
    CountPoll();
    return m_seen;
  }

private:
  const int m_stage;
  std::atomic<bool> m_seen{false};
};

TEST(WebPages, ThePassesReachTheMonitorInOrderFromTwoPagesOn) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::string dir = MakeScratchDir("web_pages_progress");
  const std::string pdf = WebCorpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  for (bool threaded : {true, false})
    for (uint32_t pages : {3u, 1u}) {
      SCOPED_TRACE(testing::Message() << pages << (threaded ? " threaded" : " on one thread"));
      auto doc = OpenSelected(pdf, pages, threaded);
      RecordingMonitor monitor;
      std::vector<std::wstring> files;
      const std::string stem = dir + "/p" + std::to_string(pages) + (threaded ? "t" : "u");
      ASSERT_EQ(
          ThrownCode([&] { doc->ConvertToHTML(WidePath(stem + ".html"), files, &monitor, Document::TextAndGraphics); }),
          "");
      const std::vector<int>& m = monitor.messages;
      if (pages == 1) {
        // One page: neither pass is announced (its drawing may still be).
        EXPECT_EQ(PassMessages(m), std::vector<int>());
        continue;
      }
      // Every page is drawn before the first is laid out, and the backgrounds
      // are drawn in the second pass.
      EXPECT_EQ(PassMessages(m), (std::vector<int>{ProgressMonitor::PreConversion, ProgressMonitor::Generic}));
      const long second = std::find(m.begin(), m.end(), ProgressMonitor::Generic) - m.begin();
      for (size_t i = 0; i < m.size(); ++i) {
        if (m[i] == ProgressMonitor::ParsingPageContent) {
          EXPECT_LT(static_cast<long>(i), second) << i;
        }
        if (m[i] == ProgressMonitor::BackgroundImage) {
          EXPECT_GT(static_cast<long>(i), second) << i;
        }
      }
      // The pages are drawn one after another on the caller's thread, with
      // or without the threaded-conversion option: the monitor hears each.
      EXPECT_EQ(std::count(m.begin(), m.end(), ProgressMonitor::ParsingPageContent), 3);
      EXPECT_EQ(std::count(m.begin(), m.end(), ProgressMonitor::BackgroundImage), 3);
      // The passes end at the top of the monitor's range.
      ASSERT_FALSE(monitor.positions.empty());
      EXPECT_EQ(monitor.positions.back(), 1000);
      // The page, its folder and each page's background, numbered by the
      // page's place in the conversion.
      EXPECT_EQ(files.size(), 5u);
      EXPECT_TRUE(Exists(stem + "_files/background-3.jpg"));
      EXPECT_FALSE(Exists(stem + "_files/background-4.jpg"));
    }
}

TEST(WebPages, ACancelInOrBetweenThePassesLeavesNothing) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::string dir = MakeScratchDir("web_pages_cancel");
  const std::string pdf = WebCorpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  struct Case {
    const char* what;
    int stage;
  };
  const Case cases[] = {
      {"while the pages are drawn", ProgressMonitor::PreConversion},
      {"once they are all drawn, before the first background", ProgressMonitor::Generic},
      {"while the backgrounds are drawn", ProgressMonitor::BackgroundImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = OpenSelected(pdf, 3);
    StopAtStage monitor(c.stage);
    std::vector<std::wstring> files;
    EXPECT_EQ(ThrownCode([&] {
                doc->ConvertToHTML(WidePath(dir + "/a.html"), files, &monitor, Document::TextAndGraphics);
              }),
              "KOB::aborted");
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
  }
  // Straight through the page-images writer's own type: the same page.
  auto doc = OpenSelected(pdf, 2);
  DocSelections selections;
  doc->GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(doc.get(), selections, pages);
  std::vector<std::wstring> files;
  ASSERT_EQ(ThrownCode([&] {
              PDF2HTML(pages, doc->GetOptions(), PDF2HTML::TextAndGraphics,
                       WidePath(dir + "/b.html"), files, nullptr);
            }),
            "");
  EXPECT_EQ(files, (std::vector<std::wstring>{WidePath(dir + "/b.html"), WidePath(dir + "/b_files/"),
                                              WidePath(dir + "/b_files/background-1.jpg"),
                                              WidePath(dir + "/b_files/background-2.jpg")}));
  // Two page blocks, the second ten points below the first.
  EXPECT_NE(ReadBytes(dir + "/b.html").find("<div style=\"position:absolute;left:50%;margin-left:-297px;top:851px;"
                                            "width:595px;height:841px;border-style:outset;overflow:hidden\">\n"),
            std::string::npos);
}

TEST(WebPages, PageBlocksTakeTheirOwnSizesAndPagesWithoutTextTakeNoRoom) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::string dir = MakeScratchDir("web_pages_blocks");
  TestDocument doc;
  auto first = doc.AddPage(612, 792, 0);
  first->AddText(u"First page", UnrotatedRect(72, 72, 132, 84), 1, 1);
  first->Select();
  doc.AddPage(300, 400, 0)->Select();
  auto third = doc.AddPage(200, 100, 0);
  third->AddText(u"Third page", UnrotatedRect(10, 10, 70, 22), 1, 1);
  third->Select();
  std::vector<std::wstring> files;
  ASSERT_EQ(ThrownCode([&] { doc.ConvertToHTML(WidePath(dir + "/b.html"), files, nullptr, Document::TextAndGraphics); }),
            "");
  const std::string page = ReadBytes(dir + "/b.html");
  std::vector<std::string> blocks;
  for (size_t at = page.find("<div style=\"position:absolute;left:50%"); at != std::string::npos;
       at = page.find("<div style=\"position:absolute;left:50%", at + 1))
    blocks.push_back(page.substr(at + 39, page.find(";border-style", at) - at - 39));
  // The empty second page leaves the third page's block where its own began.
  EXPECT_EQ(blocks, (std::vector<std::string>{"margin-left:-306px;top:0px;width:612px;height:792px",
                                              "margin-left:-150px;top:802px;width:300px;height:400px",
                                              "margin-left:-100px;top:802px;width:200px;height:100px"}));
  // Each token a positioned block of its own, its font's class completing
  // the start tag.
  EXPECT_NE(page.find("<div style=\"position:absolute;left:10.00px;top:10.00px\" class=\"cls_"), std::string::npos)
      << page;
  // The head is the plain one (no document type, no title): tidy warns of
  // both and finds no error.
  int status = -1;
  const std::string tidy = RunCommand("tidy -q -e '" + dir + "/b.html' 2>&1", &status);
  EXPECT_EQ(tidy, "line 1 column 1 - Warning: missing <!DOCTYPE> declaration\n"
                  "line 2 column 1 - Warning: inserting missing 'title' element\n");
  EXPECT_LT(WEXITSTATUS(status), 2);
  const std::string head = "<html>\n<head><meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\">\n"
                           "<style type=\"text/css\">\n<!--\n";
  EXPECT_EQ(page.compare(0, head.size(), head), 0) << page.substr(0, 200);
}

// One page, with nothing drawn of its own, holding a text field whose look
// is a blue-bordered pale box with "Jane Doe" in it (without shown: the box
// alone).
std::string FieldPage(bool shown = true) {
  const std::string look = std::string("0.85 0.9 1 rg 0 0 200 30 re f 0 0 1 RG 2 w 1 1 198 28 re S ") +
                           (shown ? "BT /Helv 16 Tf 0 0 0 rg 6 9 Td (Jane Doe) Tj ET" : "");
  const std::string content = "q Q";
  const std::vector<std::string> objects = {
      "<</Type/Catalog/Pages 2 0 R/AcroForm<</Fields[4 0 R]/DA(/Helv 0 Tf 0 g)"
      "/DR<</Font<</Helv 6 0 R>>>>>>>>",
      "<</Type/Pages/Kids[3 0 R]/Count 1>>",
      "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 7 0 R/Annots[4 0 R]/Resources<<>>>>",
      "<</Type/Annot/Subtype/Widget/FT/Tx/T(name)/V(Jane Doe)/F 4/Rect[150 680 350 710]/P 3 0 R"
      "/DA(/Helv 16 Tf 0 g)/AP<</N 5 0 R>>>>",
      "<</Type/XObject/Subtype/Form/BBox[0 0 200 30]/Resources<</Font<</Helv 6 0 R>>>>/Length " +
          std::to_string(look.size()) + ">>stream\n" + look + "\nendstream",
      "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>",
      "<</Length " + std::to_string(content.size()) + ">>stream\n" + content + "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t o : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
    pdf += entry;
  }
  pdf += "trailer\n<</Size " + std::to_string(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

TEST(WebPages, FormFieldsTakenAsPicturesShowInTheBackground) {
  const std::string dir = MakeScratchDir("web_pages_fields");
  const std::string pdf = dir + "/field.pdf";
  KOB::FileWriteContent(WidePath(pdf), FieldPage());
  int status = -1;
  RunCommand("pdftoppm -r 150 -singlefile '" + pdf + "' '" + dir + "/source'", &status);
  ASSERT_EQ(status, 0);
  PixelDistance::Image source;
  ASSERT_TRUE(PixelDistance::Read(dir + "/source.ppm", source));
  // Ink of the field's box (150..350 x 82..112 points from the top) at 150
  // dpi: pdftoppm draws the field.
  const auto fieldInk = [](const PixelDistance::Image& image) {
    size_t ink = 0;
    for (size_t y = 175; y < 230 && y < image.height; ++y)
      for (size_t x = 315; x < 725 && x < image.width; ++x) {
        const size_t at = (y * image.width + x) * 3;
        ink += image.rgb[at] < 200 || image.rgb[at + 2] < 200;
      }
    return ink;
  };
  ASSERT_GT(fieldInk(source), 1000u);
  // Dark ink inside the field's border: its value's letters, black on the
  // pale box (the border is blue).
  const auto darkInk = [](const PixelDistance::Image& image) {
    size_t ink = 0;
    for (size_t y = 180; y < 225 && y < image.height; ++y)
      for (size_t x = 322; x < 718 && x < image.width; ++x) {
        const size_t at = (y * image.width + x) * 3;
        ink += image.rgb[at] < 100 && image.rgb[at + 1] < 100 && image.rgb[at + 2] < 100;
      }
    return ink;
  };
  ASSERT_GT(darkInk(source), 200u);
  // The page as it should be drawn under the field's value written as text:
  // the field's box without the value.
  KOB::FileWriteContent(WidePath(dir + "/box.pdf"), FieldPage(false));
  RunCommand("pdftoppm -r 150 -singlefile '" + dir + "/box.pdf' '" + dir + "/box'", &status);
  ASSERT_EQ(status, 0);
  PixelDistance::Image box;
  ASSERT_TRUE(PixelDistance::Read(dir + "/box.ppm", box));
  ASSERT_EQ(darkInk(box), 0u);
  // The same as mutool draws it: the peers part at the box's edges, which
  // lie off the pixel grid (pdftoppm snaps the appearance's clip to whole
  // pixels, mutool anti-aliases its edges once, as we do).
  RunCommand("mutool draw -q -r 150 -o '" + dir + "/box-mutool.ppm' '" + dir + "/box.pdf' 1", &status);
  ASSERT_EQ(status, 0);
  PixelDistance::Image boxMutool;
  ASSERT_TRUE(PixelDistance::Read(dir + "/box-mutool.ppm", boxMutool));
  struct Case {
    const char* name;
    const char* set;
    bool drawn;
  };
  const Case cases[] = {
      {"bitmap", "", true},
      {"ignored", " --set FormConversionMethod1=ignore", false},
      {"controls-then-bitmap", " --set FormConversionMethod1=asControl --set FormConversionMethod2=asBitmap", true},
      {"controls-then-ignored", " --set FormConversionMethod1=asControl", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string page = dir + "/" + c.name + ".html";
    RunCommand("'" + WebProbe() + "' convert '" + pdf + "' --to html --out '" + page + "' --set ResImageFormat=png" +
                   c.set,
               &status);
    ASSERT_EQ(status, 0);
    const std::string background = dir + "/" + c.name + "_files/background.png";
    RunCommand("convert '" + background + "' '" + dir + "/" + c.name + ".ppm'", &status);
    ASSERT_EQ(status, 0);
    PixelDistance::Image drawn;
    ASSERT_TRUE(PixelDistance::Read(dir + "/" + c.name + ".ppm", drawn));
    ASSERT_EQ(drawn.width, source.width);
    ASSERT_EQ(drawn.height, source.height);
    // Fields left out leave the page's background white, without their text.
    if (!c.drawn) {
      EXPECT_EQ(fieldInk(drawn), 0u);
      EXPECT_EQ(darkInk(drawn), 0u);
      EXPECT_EQ(ReadBytes(page).find("Jane Doe"), std::string::npos);
      continue;
    }
    // The page as pdftoppm draws it, the field's box and border, but not its
    // value, which is the page's text: drawn in the picture too, a reader
    // would show it twice.
    const PixelDistance::Result diff = PixelDistance::Compare(box, drawn);
    const PixelDistance::Result diffMutool = PixelDistance::Compare(boxMutool, drawn);
    EXPECT_LT(std::min(diff.InkShare(), diffMutool.InkShare()), 4.0)
        << PixelDistance::ToJson(diff) << " " << PixelDistance::ToJson(diffMutool);
    EXPECT_GT(fieldInk(drawn), fieldInk(box) * 8 / 10);
    EXPECT_EQ(darkInk(drawn), 0u);
    // The value the field shows is the page's text.
    EXPECT_NE(ReadBytes(page).find("Jane Doe"), std::string::npos);
  }
  // Pictures kept apart: the field's picture is one of them, over its box,
  // and the page's background, white without it, does not show the field.
  const std::string page = dir + "/apart.html";
  RunCommand("'" + WebProbe() + "' convert '" + pdf + "' --to html --out '" + page +
                 "' --set ResImageFormat=png --set ImagesToBkgrnd=false",
             &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(ReadBytes(page).find("<div style=\"position:absolute;left:150.00px;top:82.00px\">\n"
                                 "<img src=\"apart_files/image-00000001.png\" width=200.00 height=30.00></div>"),
            std::string::npos)
      << ReadBytes(page);
  // 200 x 30 points at 150 dpi, as the field's look was sampled.
  EXPECT_EQ(RunCommand("identify -format '%wx%h' '" + dir + "/apart_files/image-00000001.png'"), "414x63");
  RunCommand("convert '" + dir + "/apart_files/background.png' '" + dir + "/apart.ppm'", &status);
  ASSERT_EQ(status, 0);
  PixelDistance::Image apart;
  ASSERT_TRUE(PixelDistance::Read(dir + "/apart.ppm", apart));
  EXPECT_EQ(fieldInk(apart), 0u);
}

// A one-page file of the given content over Helvetica as /F1, a shading
// /Sh1 (red to blue across the page) and a form /Fm1 that fills a green
// square.
std::string DrawnPage(const std::string& content) {
  PdfInputTest::PdfObjects pdf;
  pdf.objects[1] = "<</Type/Catalog/Pages 2 0 R>>";
  pdf.objects[2] = "<</Type/Pages/Kids[3 0 R]/Count 1>>";
  pdf.objects[3] = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>"
                   "/Shading<</Sh1<</ShadingType 2/ColorSpace/DeviceRGB/Coords[0 0 612 0]"
                   "/Function<</FunctionType 2/Domain[0 1]/C0[1 0 0]/C1[0 0 1]/N 1>>>>>>/XObject<</Fm1 6 0 R>>>>>>";
  pdf.objects[4] = PdfInputTest::PdfObjects::Stream("", content);
  pdf.objects[5] = "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>";
  pdf.objects[6] =
      PdfInputTest::PdfObjects::Stream("/Type/XObject/Subtype/Form/BBox[0 0 100 100]", "0 0.6 0 rg 0 0 100 100 re f");
  return pdf.Build();
}

TEST(WebPages, EveryPageHasABackgroundPictureOfWhatIsDrawnBehindItsText) {
  const std::string dir = MakeScratchDir("web_pages_blank");
  const std::string text = "BT /F1 14 Tf 72 700 Td (Quarterly figures of the northern region) Tj ET "
                           "BT /F1 11 Tf 72 660 Td (Sales rose in every district but one) Tj ET";
  struct Case {
    const char* name;
    // Drawn before the page's upright text.
    const char* drawing;
    // The drawing shows something besides the page's white.
    bool inked;
    // Share of the ink that may differ from pdftoppm's drawing.
    double inkLimit;
  };
  const Case cases[] = {
      {"text", "", false, 0},
      // Known only once drawn: a white fill under the text.
      {"white-fill", "1 g 0 0 612 792 re f 0 g ", false, 0},
      // A clip and a path that paints nothing.
      {"clip", "q 100 100 200 200 re W n 300 300 m 400 400 l n Q ", false, 0},
      {"lines-and-box", "0 0 1 RG 4 w 100 400 m 500 400 l S 1 0 0 rg 100 100 200 150 re f 0 g ", true, 4},
      {"shading", "q 100 100 300 200 re W n /Sh1 sh Q ", true, 4},
      {"form", "q 1 0 0 1 300 300 cm /Fm1 Do Q ", true, 4},
      // Turned words are drawn into the picture and are no text of the
      // markup; two rasterisers' glyphs of the substitute font differ along
      // their strokes.
      {"turned", "BT /F1 16 Tf 0 1 -1 0 400 200 Tm (Turned label) Tj ET ", true, 25},
  };
  int status = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = dir + "/" + c.name + ".pdf";
    KOB::FileWriteContent(WidePath(pdf), DrawnPage(std::string(c.drawing) + text));
    const std::string page = dir + "/" + c.name + ".html";
    const std::string listed = RunCommand("'" + WebProbe() + "' convert '" + pdf + "' --to html --out '" + page + "'",
                                          &status);
    ASSERT_EQ(status, 0) << listed;
    const std::string folder = dir + "/" + c.name + "_files";
    const std::string html = ReadBytes(page);
    EXPECT_TRUE(Exists(folder + "/background.jpg"));
    EXPECT_NE(html.find("_files/background.jpg\""), std::string::npos) << html;
    EXPECT_EQ(listed, page + "\n" + folder + "/\n" + folder + "/background.jpg\n");
    // The page's upright words, as pdftotext reads them, in the page's
    // markup.
    const std::string words = "| tr -s ' \\n\\f' '\\n\\n\\n' | grep . | grep -v -x 'Turned\\|label' | sort";
    EXPECT_EQ(RunCommand("sed -n '/<body>/,$p' '" + page + "' | sed 's/<[^>]*>/ /g' " + words),
              RunCommand("pdftotext '" + pdf + "' - " + words));
    EXPECT_EQ(html.find("Turned"), std::string::npos);
    // The picture is the page as pdftoppm draws it without the text the
    // markup writes.
    const std::string stem = dir + "/" + c.name;
    KOB::FileWriteContent(WidePath(stem + "-drawing.pdf"), DrawnPage(c.drawing));
    RunCommand("pdftoppm -r 150 -singlefile '" + stem + "-drawing.pdf' '" + stem + "-drawing'", &status);
    ASSERT_EQ(status, 0);
    RunCommand("convert '" + folder + "/background.jpg' '" + stem + "-drawn.ppm'", &status);
    ASSERT_EQ(status, 0);
    PixelDistance::Image expected, drawn;
    ASSERT_TRUE(PixelDistance::Read(stem + "-drawing.ppm", expected));
    ASSERT_TRUE(PixelDistance::Read(stem + "-drawn.ppm", drawn));
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    const PixelDistance::Result diff = PixelDistance::Compare(expected, drawn);
    if (!c.inked) {
      // White where pdftoppm draws white: the text is not in the picture.
      EXPECT_EQ(diff.ink, 0u) << PixelDistance::ToJson(diff);
      EXPECT_EQ(diff.differing, 0u) << PixelDistance::ToJson(diff);
      continue;
    }
    EXPECT_GT(diff.ink, 1000u) << PixelDistance::ToJson(diff);
    EXPECT_LT(diff.InkShare(), c.inkLimit) << PixelDistance::ToJson(diff);
  }
}

// A page named with characters that mean something in an address or in the
// markup ("#" a fragment, "&" an entity, a double quote the end of the
// attribute) keeps its title whole and every picture it names reachable:
// the folder's name goes into each address percent-encoded.
TEST(WebPages, AddressesAndTitleOfAPageNamedWithMarkupCharacters) {
  const std::string dir = MakeScratchDir("web_pages_names");
  const std::string pdf = WebCorpus("007-imagemagick-images/imagemagick-images.pdf");
  const std::string stem = "r#1 & \"x\"";
  for (const char* format : {"html-images", "html"}) {
    SCOPED_TRACE(format);
    const std::string page = dir + "/" + format + " " + stem + ".html";
    int status = -1;
    const std::string listed = RunCommand("'" + WebProbe() + "' convert '" + pdf + "' --to " + format + " --out '" +
                                              page + "' --pages 1-1",
                                          &status);
    ASSERT_EQ(status, 0) << listed;
    const std::string html = ReadBytes(page);
    if (std::string(format) == "html-images") {
      EXPECT_NE(html.find("<title>html-images r#1 &amp; &quot;x&quot;</title>"), std::string::npos) << html;
    }
    // Every picture address, decoded, names a file beside the page.
    std::vector<std::string> addresses;
    for (const char* attribute : {"href=\"", "<img src=\"", "<iframe name=pic width=\"100%\" height=\"100%\" src=\""})
      for (size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
        const size_t from = at + std::string(attribute).size();
        addresses.push_back(html.substr(from, html.find('"', from) - from));
      }
    ASSERT_FALSE(addresses.empty()) << html;
    for (const std::string& address : addresses) {
      std::string decoded;
      for (size_t i = 0; i < address.size(); ++i)
        if (address[i] == '%' && i + 2 < address.size()) {
          decoded += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          decoded += address[i];
        }
      EXPECT_EQ(address.find_first_of("#& \""), std::string::npos) << address;
      EXPECT_TRUE(Exists(dir + "/" + decoded)) << address;
    }
    EXPECT_EQ(RunCommand("xmllint --html --noout '" + page + "' 2>&1"), "");
  }
}

// A text token without text completes its own start tag (no piece of text
// does it): the markup after it stays markup.
TEST(WebPages, ATokenWithoutTextIsAnEmptyBlock) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::string dir = MakeScratchDir("web_pages_empty_token");
  TestDocument doc;
  auto page = doc.AddPage(300, 200, 0);
  page->AddText(u"", UnrotatedRect(10, 10, 40, 22), 1, 1);
  page->AddText(u"After", UnrotatedRect(10, 40, 60, 52), 2, 1);
  page->Select();
  std::vector<std::wstring> files;
  ASSERT_EQ(ThrownCode([&] { doc.ConvertToHTML(WidePath(dir + "/e.html"), files, nullptr, Document::TextAndGraphics); }),
            "");
  const std::string html = ReadBytes(dir + "/e.html");
  EXPECT_NE(html.find("<div style=\"position:absolute;left:10.00px;top:10.00px\"></div>\n"
                      "<div style=\"position:absolute;left:10.00px;top:40.00px\" class=\"cls_"),
            std::string::npos)
      << html;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + dir + "/e.html' 2>&1"), "");
}

// The resource folder's name never leaves the page's folder nor takes the
// page's own name: "..html" with the suffix "." would name the folder "..",
// the page's parent, and "x" without a suffix the page itself. Both are
// refused before anything is made, there or above.
TEST(WebPages, AResourceFolderNamedOutOfItsPlaceIsRefused) {
  const std::string root = MakeScratchDir("web_pages_folder_names");
  const std::string dir = root + "/out";
  const std::string pdf = WebCorpus("007-imagemagick-images/imagemagick-images.pdf");
  int status = -1;
  RunCommand("mkdir -p '" + dir + "'", &status);
  ASSERT_EQ(status, 0);
  const std::pair<const char*, const char*> cases[] = {{"..html", "."}, {"x", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const std::string said = RunCommand("'" + WebProbe() + "' convert '" + pdf + "' --to html --out '" + dir + "/" +
                                            c.first + "' --pages 1-1 --set 'ResDirNamePostfix=" + c.second + "' 2>&1",
                                        &status);
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(said.find("WRT::wrongParam"), std::string::npos) << said;
    EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
    EXPECT_EQ(RunCommand("ls -A '" + root + "'"), "out\n");
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
