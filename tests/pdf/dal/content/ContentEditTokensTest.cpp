// Tokens of corpus pages moved, recoloured and deleted through the token
// classes: saved and rendered with pdftoppm, the page changes only inside
// the token's boxes (before and after the edit), and it does change there.
// Pages made in the test show that what a token set for later content stays
// set when the token is edited.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/content/Operator_rg.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/VectorToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace ContentEditTokensTestDetail {

using namespace FontTestSupport;
namespace AT = AdpTestSupport;

// Half a pixel per point: Compare scales boxes by 36 / 72 = 0.5. Render passes int(kDpi) to
// pdftoppm, so this must stay a whole number or the boxes and the pixels no longer line up.
const double kDpi = 36;

// One byte per pixel, rows from the top of the page down. When pdftoppm fails, the width stays 0,
// which the caller checks for.
struct Gray {
  int width = 0, height = 0;
  std::string pixels;
};

Gray Render(const std::string& pdf) {
  const std::string base = pdf + ".render";
  Gray image;
  if (AT::Run("pdftoppm -gray -r " + std::to_string(int(kDpi)) + " -f 1 -l 1 -singlefile '" + pdf + "' '" + base +
              "' 2>/dev/null") != 0)
    return image;
  const std::string data = AT::ReadFile(base + ".pgm");
  int max = 0, used = 0;
  // The header reads as three numbers; %n is not counted in the result, so success is 3. It leaves
  // in used the count of characters up to the end of the maximum value.
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &image.width, &image.height, &max, &used) != 3)
    return image;
  // Exactly one whitespace byte separates the header from the pixels. For "P5", "306 396" and
  // "255" on lines of their own, used is 14 and the pixels start at byte 15. Skipping more
  // whitespace could eat pixels whose value happens to be that of a space or newline.
  image.pixels = data.substr(static_cast<size_t>(used) + 1);
  return image;
}

// Pixels that differ by more than antialiasing noise, outside allowed.
struct Difference {
  size_t inside = 0, outside = 0;
};

// Both images must have the same size, since b is indexed with a's width and height. The allowed
// boxes and media are in points with y pointing up, while the pixel rows run down.
Difference Compare(const Gray& a, const Gray& b, const std::vector<RectAltUS>& allowed, const RectAltUS& media) {
  Difference d;
  const double scale = kDpi / 72;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      // Through uint8_t first, because plain char may be signed and a light pixel would turn
      // negative.
      if (std::abs(int(uint8_t(a.pixels[i])) - int(uint8_t(b.pixels[i]))) <= 8)
        continue;
      bool in = false;
      for (const RectAltUS& r : allowed) {
        const double margin = 3; // pixels: antialiasing and glyph overshoot
        const double x1 = (r.x1 - media.x1) * scale - margin, x2 = (r.x2 - media.x1) * scale + margin;
        // Flips y: the box's top edge gives the smaller row. With media.y2 = 792, a box from y 700
        // to 720 covers rows (792 - 720) * 0.5 - 3 = 33 to (792 - 700) * 0.5 + 3 = 49.
        const double y1 = (media.y2 - r.y2) * scale - margin, y2 = (media.y2 - r.y1) * scale + margin;
        in = in || (x >= x1 && x <= x2 && y >= y1 && y <= y2);
      }
      // The conditional yields the counter itself, so a pixel lying in several allowed boxes is
      // still counted once.
      ++(in ? d.inside : d.outside);
    }
  return d;
}

// The tokens of the first page: text tokens (whatever the editor's text
// mode), images as the editor lists them, painted paths (clip-only paths
// paint nothing) as vector tokens.
std::vector<DAL::Token::Ptr> PageTokens(const DAL::Core::Ptr& core) {
  const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  std::vector<DAL::Token::Ptr> tokens;
  for (const DAL::TextToken::Ptr& text : DAL::TextToken::List(core, content))
    tokens.push_back(text);
  std::vector<DAL::ImageToken::Ptr> images;
  DAL::ContentEditor(core, content).GetImageTokens(images);
  tokens.insert(tokens.end(), images.begin(), images.end());
  for (auto it = content->GetOperators().begin(); it != content->GetOperators().end(); ++it) {
    namespace C = ADP::Content;
    const C::OperatorType t = (*it)->GetType();
    if (t != C::OP_S && t != C::OP_s && t != C::OP_f && t != C::OP_f_star && t != C::OP_B && t != C::OP_B_star &&
        t != C::OP_b && t != C::OP_b_star)
      continue;
    // The token is built from the painting operator that ends the path, and kept only if it
    // reports a stroke or a fill.
    auto path = std::make_shared<DAL::VectorToken>(core, content, it);
    if (path->GetStrokeMode() || path->GetFillMode() != DAL::FillMode::None)
      tokens.push_back(path);
  }
  return tokens;
}

// One change to try on the first suitable token of its kind. The casts inside apply rely on kind:
// the test hands it only tokens whose GetType equals it.
struct Edit {
  const char* name;
  DAL::Token::Type kind;
  std::function<void(DAL::Token&)> apply;
  // In points, and equal to the offset that apply passes to Translate; 0, 0 for edits that leave
  // the token in place.
  double dx, dy; // how far the token's box moves
};

TEST(ContentEditTokens, CorpusEditsChangePixelsOnlyInsideTheTokensBoxes) {
  if (AT::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  const std::vector<double> blue{0.2, 0.6, 1};
  const Edit edits[] = {
      {"move text", DAL::Token::Text, [](DAL::Token& token) { token.Translate(OffsetUS(15, -10)); }, 15, -10},
      {"recolour text", DAL::Token::Text,
       [](DAL::Token& token) { static_cast<DAL::TextToken&>(token).SetFillColorRGB(1, 1, 1); }, 0, 0},
      {"delete text", DAL::Token::Text, [](DAL::Token& token) { token.Delete(); }, 0, 0},
      {"delete image", DAL::Token::Image, [](DAL::Token& token) { token.Delete(); }, 0, 0},
      {"move image", DAL::Token::Image, [](DAL::Token& token) { token.Translate(OffsetUS(20, 20)); }, 20, 20},
      {"recolour path", DAL::Token::Vector,
       [&](DAL::Token& token) {
         auto& path = static_cast<DAL::VectorToken&>(token);
         // Fill and stroke are both set, since the path found may paint with either one alone.
         path.SetFillColor(DAL::ColorSpaceSRGB, blue);
         path.SetStrokeColor(DAL::ColorSpaceSRGB, blue);
       },
       0, 0},
      // A path may paint white on white: its deletion need not show.
      {"delete path", DAL::Token::Vector, [](DAL::Token& token) { token.Delete(); }, 0, 0},
  };
  size_t done = 0;
  for (const std::string& source : AT::CorpusFiles()) {
    const std::string file = std::filesystem::path(source).filename().string();
    if (file != "pdflatex-4-pages.pdf" && file != "pdfkit.pdf" && file != "002-trivial-libre-office-writer.pdf" &&
        file != "pdflatex-image.pdf" && file != "grayscale-image.pdf" && file != "multicolumn.pdf")
      continue;
    const std::string dir = AT::WorkDir("tokens-" + file);
    // Rendered from a copy: the image goes beside the file, never into the
    // corpus folder.
    const std::string original = dir + "/original.pdf";
    AT::WriteFile(original, AT::ReadFile(source));
    const Gray before = Render(original);
    ASSERT_GT(before.width, 0) << file;
    for (const Edit& edit : edits) {
      // Named by the edit's index in the array, "0.pdf" to "6.pdf". Each edit starts from a fresh
      // copy of the source, so edits never add up and all of them compare with the same before
      // image.
      const std::string path = dir + "/" + std::to_string(&edit - edits) + ".pdf";
      AT::WriteFile(path, AT::ReadFile(source));
      const DAL::Document::Ptr document = OpenDocumentFile(path);
      const DAL::Core::Ptr core = document->GetCore();
      const RectAltUS media(0, 0, document->GetPages()[0]->GetMediaBox().x2,
                            document->GetPages()[0]->GetMediaBox().y2);
      const std::vector<DAL::Token::Ptr> tokens = PageTokens(core);
      DAL::Token::Ptr token;
      RectAltUS box;
      for (const DAL::Token::Ptr& t : tokens) {
        if (t->GetType() != edit.kind)
          continue;
        const RectAltUS b = t->GetBoundingRectF();
        // Strictly inside the page and more than 2 points each way: a token as large as the page
        // would allow changes everywhere and leave the outside count nothing to catch, and a
        // hairline might barely show at this resolution.
        if (b.x2 - b.x1 > 2 && b.y2 - b.y1 > 2 && b.x1 > 0 && b.y1 > 0 && b.x2 < media.x2 && b.y2 < media.y2) {
          token = t;
          box = b;
          break;
        }
      }
      // Not every page has a token of each kind; such an edit is skipped and not added to done.
      if (!token)
        continue;
      document->TakeSnapshot();
      edit.apply(*token);
      document->Save(nullptr);
      ASSERT_TRUE(QpdfCheck(path)) << file << " " << edit.name;
      const Gray after = Render(path);
      ASSERT_EQ(after.width, before.width);
      // A move changes pixels both where the token was and where it lands, so both boxes are
      // allowed. The old box was read before the edit.
      const RectAltUS moved(box.x1 + edit.dx, box.y1 + edit.dy, box.x2 + edit.dx, box.y2 + edit.dy);
      const Difference d = Compare(before, after, {box, moved}, media);
      // Compared as a std::string, because == on two const char* would compare addresses.
      if (std::string(edit.name) != "delete path") {
        EXPECT_GT(d.inside, 0u) << file << " " << edit.name << ": nothing changed";
      }
      EXPECT_EQ(d.outside, 0u) << file << " " << edit.name << ": pixels changed outside the token";
      std::printf("tokens %-36s %-14s %zu pixels changed, %zu outside\n", file.c_str(), edit.name, d.inside, d.outside);
      ++done;
    }
  }
  // Guards against a run that passes because the corpus files or fitting tokens were not found;
  // six files with seven edits give at most 42.
  EXPECT_GE(done, 10u);
}

// In PDF the font and the fill colour outlive ET, so removing or replacing the first object's
// operators outright would change the second text.
TEST(ContentEditTokens, StateATokenSetsStaysForWhatFollows) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  // The second text object relies on the font and colour the first one set.
  spec.content = "BT /F1 20 Tf 1 0 0 rg 10 150 Td (First) Tj ET BT 10 100 Td (Second) Tj ET";
  // 0 moves the first text, 1 recolours it, 2 deletes it; each starts from a newly opened
  // document.
  for (int what = 0; what < 3; ++what) {
    std::string path;
    const DAL::Document::Ptr document = spec.Open(path);
    const DAL::Core::Ptr core = document->GetCore();
    const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    const std::vector<DAL::TextToken::Ptr> tokens = DAL::TextToken::List(core, content);
    ASSERT_EQ(tokens.size(), 2u);
    if (what == 0)
      tokens[0]->Translate(OffsetUS(5, 5));
    else if (what == 1)
      tokens[0]->SetFillColorRGB(0, 0, 1);
    else
      tokens[0]->Delete();
    // Listed before the edit and read after it, so the token must also survive changes to the
    // operators ahead of it.
    const DAL::TextToken& second = *tokens[1];
    EXPECT_EQ(second.GetText(), L"Second") << what;
    EXPECT_EQ(second.GetTffs().size, 20) << "Second still shows in the font of size 20";
    double x0, y0, x1, y1;
    ASSERT_TRUE(second.GetBoundingRect(x0, y0, x1, y1));
    // BT resets the text matrix, so the first text's move by 5 must not reach this one: it still
    // starts at its own Td's 10.
    EXPECT_NEAR(x0, 10, 1e-9) << what;
    // Looks for the fill colour in force before Second's anchor. After the recolouring this must
    // be red again, not First's blue, and after the deletion the rg must still be there.
    const DAL::OpIt colour = second.GetParamChangingOp(std::prev(second.GetAnchor()), DAL::Token::FillColor);
    ASSERT_NE(colour, content->GetOperators().end()) << what;
    // The type is asserted before the cast below, which checks nothing itself.
    ASSERT_EQ((*colour)->GetType(), ADP::Content::OP_rg) << what;
    const auto* rg = static_cast<const ADP::Content::Operator_rg*>(*colour);
    EXPECT_EQ(std::vector<double>({rg->red, rg->green, rg->blue}), (std::vector<double>{1, 0, 0})) << "and in red";
  }
  // Opened afresh, so that IsModified at the end speaks only of the two refused edits.
  std::string path;
  const DAL::Document::Ptr document = spec.Open(path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  const std::vector<DAL::TextToken::Ptr> tokens = DAL::TextToken::List(core, content);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(AT::CodeOf([&] { tokens[0]->Translate(OffsetUS(NAN, 0)); }), "MUZ::ERR_WRONG_PARAM");
  // Colour components run from 0 to 1, so a red of 2 is refused, and like the NaN offset it must
  // be refused before any operator is touched.
  EXPECT_EQ(AT::CodeOf([&] { tokens[0]->SetFillColorRGB(2, 0, 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_FALSE(content->IsModified());
}

} // namespace ContentEditTokensTestDetail
} // namespace MUZ
} // namespace Brevanteclor
