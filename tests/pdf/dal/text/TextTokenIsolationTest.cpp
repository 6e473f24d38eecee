// The isolation property of text tokens: every setter and edit applied to
// every token of a few generated pages, saved and drawn with pdftoppm,
// changes pixels only inside the token's box (as it was before and after
// the edit), and does change them there.
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "tests/pdf/dal/text/TextTestSupport.h"

#include "pdf/dal/text/TextToken.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace TextTokenIsolationTestDetail {

using namespace DocumentTestSupport;

// At 36 dots per inch one pixel covers 2 points, so the 400 by 300 page is drawn as 200 by 150
// pixels. Draw passes the value as an int, so a fractional one would no longer match the scale
// used in Differences.
const double kDpi = 36;
// The height turns PDF's upward y into image rows, so it has to match the MediaBox written out in
// IsolationPage.
const int kWidth = 400, kHeight = 300;

std::string IsolationPage(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
           "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >> >> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  return b.Build();
}

// One byte per pixel, rows from the top down. The width stays 0 when pdftoppm fails, which the
// test checks before it compares anything.
struct GrayPage {
  int width = 0, height = 0;
  std::string pixels;
};

// Renders to a PGM file next to the PDF. With -singlefile no page number is added to the name, so
// the result is found at the path plus ".r.pgm".
GrayPage Draw(const std::string& pdf) {
  GrayPage image;
  if (Run("pdftoppm -gray -r " + std::to_string(int(kDpi)) + " -singlefile '" + pdf + "' '" + pdf + ".r'") != 0)
    return image;
  const std::string data = ReadFile(pdf + ".r.pgm");
  int max = 0, used = 0;
  // %n stores how many characters the header took and is not counted in the result, hence 3 for
  // four arguments.
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &image.width, &image.height, &max, &used) != 3)
    return image;
  // A single whitespace byte ends the header. Skipping exactly one matters, because a pixel may
  // itself have the value of a space or newline.
  image.pixels = data.substr(static_cast<size_t>(used) + 1);
  return image;
}

// Corners in page points with y upwards; Differences expects x0 <= x1 and y0 <= y1.
struct Box {
  double x0, y0, x1, y1;
};

// Pixels that differ beyond antialiasing noise, inside and outside the boxes.
void Differences(const GrayPage& a, const GrayPage& b, const std::vector<Box>& boxes, size_t& inside, size_t& outside) {
  inside = outside = 0;
  // The scale is 36 / 72 = 0.5 pixel per point, and the margin is in pixels, so 2 allows 4 points
  // around a box.
  const double scale = kDpi / 72, margin = 2;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      // The cast to uint8_t comes first because char may be signed: 250 would read as -6 and pass
      // as noise beside 0. A difference of 8 is ignored, 9 counts.
      if (std::abs(int(uint8_t(a.pixels[i])) - int(uint8_t(b.pixels[i]))) <= 8)
        continue;
      bool in = false;
      // The boxes work as a union. With y from 40 to 60, a box covers rows (300 - 60) * 0.5 - 2 =
      // 118 to (300 - 40) * 0.5 + 2 = 132.
      for (const Box& r : boxes)
        in = in || (x >= r.x0 * scale - margin && x <= r.x1 * scale + margin &&
                    y >= (kHeight - r.y1) * scale - margin && y <= (kHeight - r.y0) * scale + margin);
      ++(in ? inside : outside);
    }
}

// A change about the centre of the token's box.
void Turn(DAL::TextToken& token, const std::function<void(DAL::TextToken&, double, double)>& change) {
  double x0, y0, x1, y1;
  // A failed assertion leaves only this helper: the change is skipped and the calling test runs
  // on.
  ASSERT_TRUE(token.GetBoundingRect(x0, y0, x1, y1));
  change(token, (x0 + x1) / 2, (y0 + y1) / 2);
}

TEST(TextTokenIsolation, EverySetterOnEveryTokenChangesPixelsOnlyInsideIt) {
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  // Between them the pages cover text sized by Tf or by Tm, a scaled CTM, spacing, rise and
  // stroked text. The rectangle at the end of the second must survive each text edit unchanged.
  const std::string pages[] = {
      "BT /F1 12 Tf 20 250 Td (Alpha ) Tj (Bravo ) Tj (Charlie) Tj 0 -20 Td (Delta) Tj ET "
      "BT /F1 1 Tf 12 0 0 12 20 150 Tm (Echo ) Tj (Foxtrot ) Tj (Golf) Tj ET",
      "q 0 0 1 rg 1.5 0 0 1.5 0 0 cm BT /F2 10 Tf 2 Tc 14 TL 20 120 Td (Hotel India) Tj T* (Juliet) Tj ET Q "
      "BT /F1 14 Tf 1 0 0 rg 200 40 Td (Kilo ) Tj 3 Ts (Lima) Tj 0 Ts 1 Tr (Mike) Tj ET "
      "2 w 300 200 60 40 re B",
  };
  struct Setter {
    const char* name;
    std::function<void(DAL::TextToken&, const DAL::Content::Ptr&)> apply;
    // False where some tokens rightly look the same afterwards, such as word spacing on a token
    // without a space or stroke colour on filled text.
    bool mustChange;
    // Text shown after the token on its line starts where the token ends,
    // and moves with it.
    bool movesLaterTextOnLine = false;
  };
  // Numeric text state is changed relative to its current value, so a token that already has a
  // setting still gets a different one: Tc 2 becomes 5, a rise of 3 becomes 7.
  const Setter setters[] = {
      {"Tc", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetTc(t.GetTc() + 3); }, true},
      {"Tw", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetTw(t.GetTw() + 6); }, false},
      {"Tz", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetHorScaling(t.GetHorScaling() * 0.6); }, true, true},
      {"Ts", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetTextRise(t.GetTextRise() + 4); }, true},
      {"Tr",
       [](DAL::TextToken& t, const DAL::Content::Ptr&) {
         t.SetTmode(t.GetTmode() == ADP::Content::Operator_Tr::StrokeText ? ADP::Content::Operator_Tr::FillText
                                                                          : ADP::Content::Operator_Tr::StrokeText);
       },
       true},
      {"size", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetFontSize(t.GetTffs().size * 1.5); }, true},
      {"font",
       [](DAL::TextToken& t, const DAL::Content::Ptr& content) {
         // Picks the typeface the token does not use. An empty name, when no Tf is in effect, also
         // leads to Helvetica.
         t.SetFont(std::make_shared<DAL::Font>(t.GetCore(), TextTestSupport::FontNameOf(*content, t) == "F1"
                                                                ? DAL::StandardFontTimesRoman
                                                                : DAL::StandardFontHelvetica));
       },
       true},
      {"set text", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetText(L"Zz"); }, true},
      {"remove", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.RemoveChars(0, 1); }, true},
      {"insert", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.AddChars(1, u"W"); }, true},
      {"offset", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.OffsetChar(0, 10); }, true},
      {"delete", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.Delete(); }, true},
      {"move", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.Translate(OffsetUS(6, -9)); }, true},
      {"rotate", [](DAL::TextToken& t, const DAL::Content::Ptr&) { Turn(t, [](DAL::TextToken& u, double x, double y) { u.Rotate(PointUS(x, y), 20); }); },
       true},
      {"scale",
       [](DAL::TextToken& t, const DAL::Content::Ptr&) { Turn(t, [](DAL::TextToken& u, double x, double y) { u.Scale(PointUS(x, y), 1.3, 0.8); }); },
       true},
      {"skew", [](DAL::TextToken& t, const DAL::Content::Ptr&) { Turn(t, [](DAL::TextToken& u, double x, double y) { u.Skew(PointUS(x, y), 0.3, 0); }); },
       true},
      {"shear",
       [](DAL::TextToken& t, const DAL::Content::Ptr&) { Turn(t, [](DAL::TextToken& u, double x, double y) { u.Shear(PointUS(x, y), 0, 0.2); }); }, true},
      {"insert codes",
       [](DAL::TextToken& t, const DAL::Content::Ptr&) {
         t.AddChars(1, DAL::TextToken::NewChars{{"Q", 2}, {"R", 0}});
       },
       true},
      {"fill colour", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetFillColorRGB(0.2, 0.8, 0.2); }, true},
      {"stroke colour", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetStrokeColorRGB(0.9, 0.9, 0.1); }, false},
      {"line width", [](DAL::TextToken& t, const DAL::Content::Ptr&) { t.SetLineWidth(3); }, false},
  };
  const std::string dir = WorkDir("text-isolation");
  for (size_t p = 0; p < std::size(pages); ++p) {
    const std::string original = dir + "/page" + std::to_string(p) + ".pdf";
    WriteFile(original, IsolationPage(pages[p]));
    // Drawn from the bytes as built, never saved by the library, so a Save that altered the page
    // elsewhere would show up as well.
    const GrayPage before = Draw(original);
    ASSERT_GT(before.width, 0);
    size_t count = 0;
    // The number of tokens is known only once a document is open, so the loop has no bound here
    // and ends through more.
    for (size_t k = 0;; ++k) {
      bool more = false;
      for (const Setter& setter : setters) {
        SCOPED_TRACE("page " + std::to_string(p) + " token " + std::to_string(k) + " " + setter.name);
        std::string path;
        // A fresh document for each setter keeps edits from adding up, so every result is compared
        // with the same untouched page.
        DAL::Document::Ptr document = OpenDocument(IsolationPage(pages[p]), path);
        std::vector<Box> boxes;
        bool strokedOnly = false; // fill colour does not show
        {
          DAL::Core::AutoLock lock(document->GetCore());
          const DAL::Core::Ptr core = document->GetCore();
          const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
          const auto tokens = DAL::TextToken::List(core, content);
          count = tokens.size();
          // Leaves the setter loop with more still false, which then ends the token loop too.
          if (k >= tokens.size())
            break;
          more = true;
          DAL::TextToken& token = *tokens[k];
          Box box{};
          ASSERT_TRUE(token.GetBoundingRect(box.x0, box.y0, box.x1, box.y1));
          // Read before the edit, since the setter may change the mode or delete the token.
          strokedOnly = token.GetTmode() == 1;
          boxes.push_back(box);
          // The later tokens beside it on its line, before and after.
          std::vector<DAL::TextToken::Ptr> following;
          // Collected before the edit, while the boxes still show the old positions. Tokens whose
          // vertical extents overlap count as one line; touching edges do not.
          for (size_t j = k + 1; setter.movesLaterTextOnLine && j < tokens.size(); ++j) {
            Box other{};
            if (tokens[j]->GetBoundingRect(other.x0, other.y0, other.x1, other.y1) && other.y0 < box.y1 &&
                box.y0 < other.y1) {
              following.push_back(tokens[j]);
              boxes.push_back(other);
            }
          }
          document->TakeSnapshot();
          setter.apply(token, content);
          // A deleted token has no new box. The old one was copied into the list already, so
          // reusing the variable does not lose the area the text has left.
          if (!token.IsNull() && token.GetBoundingRect(box.x0, box.y0, box.x1, box.y1))
            boxes.push_back(box);
          for (const DAL::TextToken::Ptr& other : following) {
            Box moved{};
            if (other->GetBoundingRect(moved.x0, moved.y0, moved.x1, moved.y1))
              boxes.push_back(moved);
          }
          document->Save(nullptr);
        }
        const GrayPage after = Draw(path);
        // Differences indexes both images by the size of the first, so they have to agree.
        ASSERT_EQ(after.width, before.width);
        size_t inside = 0, outside = 0;
        Differences(before, after, boxes, inside, outside);
        EXPECT_EQ(outside, 0u) << "pixels changed outside the token";
        // Stroked text paints no fill, so a new fill colour cannot show on it.
        if (setter.mustChange && !(strokedOnly && std::string(setter.name) == "fill colour")) {
          EXPECT_GT(inside, 0u) << "nothing changed";
        }
      }
      if (!more)
        break;
    }
    // Without this, a listing that found no tokens would pass with nothing tested.
    EXPECT_GE(count, 4u);
  }
}

} // namespace TextTokenIsolationTestDetail
} // namespace MUZ
} // namespace Brevanteclor
