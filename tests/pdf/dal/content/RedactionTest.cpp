// Redaction over pages made in the test and over corpus pages: the text in
// the area goes in every rendering mode and inside forms, the rest keeps its
// place, boxes cover what was visible, what cannot be taken out is
// reported, shared content streams stay as they were, and after the save
// the removed text is nowhere in the file.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/dal/content/ContentEditor.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace RedactionTestDetail {

using namespace FontTestSupport;
namespace AT = AdpTestSupport;

const char* const kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

std::string PdfText(const std::string& path, int page = 1) {
  std::string text;
  AT::Run("pdftotext -raw -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' - 2>/dev/null",
          &text);
  return text;
}

// Every stream of the file, decoded, as one text (what a reader of the file
// could find).
std::string FileStreams(const std::string& path) {
  const std::string out = path + ".qdf";
  AT::Run("qpdf --qdf --object-streams=disable --decode-level=all '" + path + "' '" + out + "' 2>/dev/null");
  return AT::ReadFile(out);
}

// One character of the page as the text model places it: its text and its
// box in user space.
struct PageChar {
  std::u16string text;
  RectAltUS box;
};

std::vector<PageChar> PageChars(const DAL::Core::Ptr& core, int page = 0) {
  const std::vector<DAL::TextToken::Ptr> tokens =
      DAL::TextToken::List(core, core->GetContent(core->GetPages()[static_cast<size_t>(page)]));
  std::vector<PageChar> chars;
  for (const DAL::TextToken::Ptr& token : tokens) {
    DAL::TextToken::OldChars oldChars;
    token->GetChars(oldChars);
    double m[6];
    token->GetLineMatrix(m);
    for (const DAL::TextToken::OldChar& c : oldChars) {
      double xs[4], ys[4];
      const double px[4] = {c.x0, c.x1, c.x0, c.x1}, py[4] = {c.y0, c.y0, c.y1, c.y1};
      for (int i = 0; i < 4; ++i) {
        xs[i] = m[0] * px[i] + m[2] * py[i] + m[4];
        ys[i] = m[1] * px[i] + m[3] * py[i] + m[5];
      }
      chars.push_back({c.text, RectAltUS(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                                         *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4))});
    }
  }
  return chars;
}

struct Page {
  DAL::Document::Ptr document;
  std::string path;
  DAL::RedactionReport Redact(const RectAltUS& area, int page = 0) {
    const DAL::Core::Ptr core = document->GetCore();
    document->TakeSnapshot();
    return DAL::ContentEditor(core, core->GetContent(core->GetPages()[static_cast<size_t>(page)])).Redact(area);
  }
};

Page Make(const std::string& content, const std::vector<std::pair<COS::ObjNo, std::string>>& extra = {}) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.content = content;
  spec.extra = extra;
  Page page;
  page.document = spec.Open(page.path);
  return page;
}

TEST(Redaction, TakesOutTheTextInTheAreaAndKeepsTheRestInPlace) {
  Page page = Make("BT /F1 20 Tf 10 100 Td (Hello Secret World) Tj ET");
  const DAL::Core::Ptr core = page.document->GetCore();
  const std::vector<PageChar> before = PageChars(core);
  ASSERT_EQ(before.size(), 18u);
  // "Secret" runs from character 6 to 11.
  const RectAltUS area(before[6].box.x1 + 1, 95, before[11].box.x2 - 1, 110);
  const DAL::RedactionReport report = page.Redact(area);
  EXPECT_EQ(report.removedChars, 6u);
  EXPECT_EQ(report.boxes, 1u);
  EXPECT_TRUE(report.Complete());
  const std::vector<PageChar> after = PageChars(core);
  ASSERT_EQ(after.size(), 12u);
  EXPECT_NEAR(after[7].box.x1, before[13].box.x1, 1e-9) << "World keeps its place";
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  const std::string text = PdfText(page.path);
  EXPECT_NE(text.find("Hello"), std::string::npos);
  EXPECT_NE(text.find("World"), std::string::npos) << text;
  EXPECT_EQ(text.find("Secret"), std::string::npos);
  const std::string streams = FileStreams(page.path);
  EXPECT_EQ(streams.find("Secret"), std::string::npos) << "the old stream is gone from the file";
  EXPECT_NE(streams.find("World"), std::string::npos) << streams;
}

TEST(Redaction, InvisibleTextGoesWithoutABox) {
  Page page = Make("BT /F1 20 Tf 3 Tr 10 100 Td (Hidden) Tj ET");
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.removedChars, 6u);
  EXPECT_EQ(report.boxes, 0u);
  page.document->Save(nullptr);
  EXPECT_EQ(FileStreams(page.path).find("Hidden"), std::string::npos);
}

TEST(Redaction, TextInsideFormsAndBatesBlocksGoesToo) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.resources = "/XObject << /Fm1 20 0 R >>";
  spec.content = "q 1 0 0 1 10 10 cm /Fm1 Do Q BT /F1 10 Tf 150 5 Td /MUZ::BatesNumber BMC (ABC0001) Tj EMC ET";
  spec.extra = {{20, AT::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                                            "/Resources << /Font << /F1 10 0 R >> >>",
                                            "BT /F1 12 Tf 5 50 Td (Inner) Tj ET")}};
  Page page;
  page.document = spec.Open(page.path);
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.removedChars, 12u);
  EXPECT_EQ(report.boxes, 2u);
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  const std::string streams = FileStreams(page.path);
  EXPECT_EQ(streams.find("Inner"), std::string::npos);
  EXPECT_EQ(streams.find("ABC0001"), std::string::npos);
}

TEST(Redaction, ReportsWhatItCannotTakeOut) {
  Page page = Make("q 30 0 0 30 20 20 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q "
                   "0 0 m 100 100 l S "
                   "BT /F1 20 Tf 0.866 0.5 -0.5 0.866 40 40 Tm (Turned) Tj ET");
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.keptImages, 1u);
  EXPECT_EQ(report.keptPaths, 1u);
  EXPECT_EQ(report.keptTurnedChars, 6u);
  EXPECT_EQ(report.removedChars, 0u);
  EXPECT_FALSE(report.Complete());
}

TEST(Redaction, RightAngleTurnsAreRedactedAndEdgesDoNotCount) {
  Page page = Make("BT /F1 20 Tf 0 1 -1 0 100 40 Tm (Up) Tj ET");
  const DAL::Core::Ptr core = page.document->GetCore();
  const std::vector<PageChar> chars = PageChars(core);
  ASSERT_EQ(chars.size(), 2u);
  // An area that only touches the first character's top edge takes nothing.
  EXPECT_EQ(page.Redact(RectAltUS(0, chars[0].box.y2, 200, 200)).removedChars, 1u) << "only the second letter";
  EXPECT_EQ(AT::CodeOf([&] { page.Redact(RectAltUS(10, 10, 10, 20)); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(Redaction, AContentStreamSharedWithAnotherPageStaysAsItWas) {
  AT::PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           "/Resources << /Font << /F1 10 0 R >> >> >>");
  b.Add(5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           "/Resources << /Font << /F1 10 0 R >> >> >>");
  b.Add(4, AT::PdfBuilder::Stream("", "BT /F1 20 Tf 10 100 Td (Shared) Tj ET"));
  b.Add(10, kHelvetica);
  Page page;
  page.document = OpenDocument(b.Build(), page.path);
  EXPECT_EQ(page.Redact(RectAltUS(0, 0, 200, 200), 0).removedChars, 6u);
  page.document->Save(nullptr);
  EXPECT_EQ(PdfText(page.path, 1).find("Shared"), std::string::npos);
  EXPECT_NE(PdfText(page.path, 2).find("Shared"), std::string::npos) << "page 2 keeps its text";
}

TEST(Redaction, CorpusPagesLoseExactlyTheTextInTheArea) {
  size_t tried = 0;
  for (const std::string& source : AT::CorpusFiles()) {
    const std::string file = std::filesystem::path(source).filename().string();
    if (file != "pdflatex-4-pages.pdf" && file != "pdfkit.pdf" && file != "002-trivial-libre-office-writer.pdf" &&
        file != "multicolumn.pdf")
      continue;
    ++tried;
    const char* name = file.c_str();
    Page page;
    page.path = AT::WorkDir("redact") + "/" + std::filesystem::path(source).filename().string();
    AT::WriteFile(page.path, AT::ReadFile(source));
    page.document = OpenDocumentFile(page.path);
    const DAL::Core::Ptr core = page.document->GetCore();
    const std::vector<PageChar> chars = PageChars(core);
    ASSERT_FALSE(chars.empty()) << name;
    // The area: the first shown character's line, across the whole page.
    const RectAltUS& first = chars.front().box;
    const double middle = (first.y1 + first.y2) / 2;
    const RectAltUS area(-10000, middle - 0.5, 10000, middle + 0.5);
    std::u16string gone;
    for (const PageChar& c : chars)
      if (c.box.y1 < area.y2 && c.box.y2 > area.y1 && c.box.x1 < c.box.x2)
        gone += c.text;
    const auto count = [](const std::string& text) {
      size_t n = 0;
      for (unsigned char c : text)
        n += !std::isspace(c) && (c < 0x80 || c >= 0xC0); // characters, not UTF-8 bytes
      return n;
    };
    const size_t before = count(PdfText(page.path));
    const DAL::RedactionReport report = page.Redact(area);
    EXPECT_GT(report.removedChars, 0u) << name;
    page.document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(page.path)) << name;
    size_t removedVisible = 0;
    for (char16_t c : gone)
      removedVisible += c > 0x20;
    const size_t after = count(PdfText(page.path));
    EXPECT_EQ(before - after, removedVisible) << name;
    std::printf("redact %-45s removed %zu characters, %zu boxes\n", name, report.removedChars, report.boxes);
  }
  EXPECT_EQ(tried, 4u) << "corpus files missing";
}

} // namespace RedactionTestDetail
} // namespace MUZ
} // namespace Brevanteclor
