// Content tokens of corpus pages moved, recoloured and deleted: saved and
// rendered with pdftoppm, the page changes only inside the token's boxes
// (before and after the edit), and it does change there. Pages made in the
// test show that what a token set for later content stays set.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/dal/content/ContentTokens.h"
#include "pdf/dal/content/ShownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace ContentTokensTestDetail {

using namespace FontTestSupport;
namespace AT = AdpTestSupport;

const double kDpi = 36;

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
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &image.width, &image.height, &max, &used) != 3)
    return image;
  image.pixels = data.substr(static_cast<size_t>(used) + 1);
  return image;
}

// Pixels that differ by more than antialiasing noise, outside allowed.
struct Difference {
  size_t inside = 0, outside = 0;
};

Difference Compare(const Gray& a, const Gray& b, const std::vector<RectAltUS>& allowed, const RectAltUS& media) {
  Difference d;
  const double scale = kDpi / 72;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      if (std::abs(int(uint8_t(a.pixels[i])) - int(uint8_t(b.pixels[i]))) <= 8)
        continue;
      bool in = false;
      for (const RectAltUS& r : allowed) {
        const double margin = 3; // pixels: antialiasing and glyph overshoot
        const double x1 = (r.x1 - media.x1) * scale - margin, x2 = (r.x2 - media.x1) * scale + margin;
        const double y1 = (media.y2 - r.y2) * scale - margin, y2 = (media.y2 - r.y1) * scale + margin;
        in = in || (x >= x1 && x <= x2 && y >= y1 && y <= y2);
      }
      ++(in ? d.inside : d.outside);
    }
  return d;
}

struct Edit {
  const char* name;
  DAL::ContentToken::Kind kind;
  std::function<void(const DAL::Core::Ptr&, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>&,
                     const DAL::ContentToken&)>
      apply;
  double dx, dy; // how far the token's box moves
};

TEST(ContentTokens, CorpusEditsChangePixelsOnlyInsideTheTokensBoxes) {
  if (AT::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  const Edit edits[] = {
      {"move text", DAL::ContentToken::Text,
       [](const auto& core, const auto& page, const auto& token) {
         DAL::ContentTokens::Move(core, page, token, 15, -10);
       },
       15, -10},
      {"recolour text", DAL::ContentToken::Text,
       [](const auto& core, const auto& page, const auto& token) {
         DAL::ContentTokens::Recolour(core, page, token, 1, 1, 1);
       },
       0, 0},
      {"delete text", DAL::ContentToken::Text,
       [](const auto& core, const auto& page, const auto& token) { DAL::ContentTokens::Delete(core, page, token); }, 0,
       0},
      {"delete image", DAL::ContentToken::Image,
       [](const auto& core, const auto& page, const auto& token) { DAL::ContentTokens::Delete(core, page, token); }, 0,
       0},
      {"move image", DAL::ContentToken::Image,
       [](const auto& core, const auto& page, const auto& token) {
         DAL::ContentTokens::Move(core, page, token, 20, 20);
       },
       20, 20},
      {"recolour path", DAL::ContentToken::Path,
       [](const auto& core, const auto& page, const auto& token) {
         DAL::ContentTokens::Recolour(core, page, token, 0.2, 0.6, 1);
       },
       0, 0},
      // A path may paint white on white: its deletion need not show.
      {"delete path", DAL::ContentToken::Path,
       [](const auto& core, const auto& page, const auto& token) { DAL::ContentTokens::Delete(core, page, token); }, 0,
       0},
  };
  size_t done = 0;
  for (const std::string& source : AT::CorpusFiles()) {
    const std::string file = std::filesystem::path(source).filename().string();
    if (file != "pdflatex-4-pages.pdf" && file != "pdfkit.pdf" && file != "002-trivial-libre-office-writer.pdf" &&
        file != "pdflatex-image.pdf" && file != "grayscale-image.pdf" && file != "multicolumn.pdf")
      continue;
    const std::string dir = AT::WorkDir("tokens-" + file);
    const Gray before = Render(source);
    ASSERT_GT(before.width, 0) << file;
    for (const Edit& edit : edits) {
      const std::string path = dir + "/" + std::to_string(&edit - edits) + ".pdf";
      AT::WriteFile(path, AT::ReadFile(source));
      const DAL::Document::Ptr document = OpenDocumentFile(path);
      const DAL::Core::Ptr core = document->GetCore();
      const auto page = core->GetPages()[0];
      const RectAltUS media(0, 0, document->GetPages()[0]->GetMediaBox().x2,
                            document->GetPages()[0]->GetMediaBox().y2);
      const std::vector<DAL::ContentToken> tokens = DAL::ContentTokens::List(core, page);
      const DAL::ContentToken* token = nullptr;
      for (const DAL::ContentToken& t : tokens)
        if (t.kind == edit.kind && t.box.x2 - t.box.x1 > 2 && t.box.y2 - t.box.y1 > 2 && t.box.x1 > 0 && t.box.y1 > 0 &&
            t.box.x2 < media.x2 && t.box.y2 < media.y2) {
          token = &t;
          break;
        }
      if (!token)
        continue;
      const RectAltUS box = token->box;
      document->TakeSnapshot();
      edit.apply(core, page, *token);
      document->Save(nullptr);
      ASSERT_TRUE(QpdfCheck(path)) << file << " " << edit.name;
      const Gray after = Render(path);
      ASSERT_EQ(after.width, before.width);
      const RectAltUS moved(box.x1 + edit.dx, box.y1 + edit.dy, box.x2 + edit.dx, box.y2 + edit.dy);
      const Difference d = Compare(before, after, {box, moved}, media);
      if (std::string(edit.name) != "delete path")
        EXPECT_GT(d.inside, 0u) << file << " " << edit.name << ": nothing changed";
      EXPECT_EQ(d.outside, 0u) << file << " " << edit.name << ": pixels changed outside the token";
      std::printf("tokens %-36s %-14s %zu pixels changed, %zu outside\n", file.c_str(), edit.name, d.inside, d.outside);
      ++done;
    }
  }
  EXPECT_GE(done, 10u);
}

TEST(ContentTokens, StateATokenSetsStaysForWhatFollows) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  // The second text object relies on the font and colour the first one set.
  spec.content = "BT /F1 20 Tf 1 0 0 rg 10 150 Td (First) Tj ET BT 10 100 Td (Second) Tj ET";
  for (int what = 0; what < 3; ++what) {
    std::string path;
    const DAL::Document::Ptr document = spec.Open(path);
    const DAL::Core::Ptr core = document->GetCore();
    const auto page = core->GetPages()[0];
    const std::vector<DAL::ContentToken> tokens = DAL::ContentTokens::List(core, page);
    ASSERT_EQ(tokens.size(), 2u);
    if (what == 0)
      DAL::ContentTokens::Move(core, page, tokens[0], 5, 5);
    else if (what == 1)
      DAL::ContentTokens::Recolour(core, page, tokens[0], 0, 0, 1);
    else
      DAL::ContentTokens::Delete(core, page, tokens[0]);
    const std::vector<DAL::ShownChar> chars = DAL::ShownText(core, page).GetChars();
    ASSERT_FALSE(chars.empty());
    const DAL::ShownChar& last = chars.back();
    EXPECT_EQ(last.unicode, u"d") << what;
    EXPECT_GT(last.box.x2 - last.box.x1, 5) << "Second still shows in the font of size 20";
    EXPECT_EQ(last.fillRGB, (std::vector<double>{1, 0, 0})) << "and in red";
  }
  std::string path;
  const DAL::Document::Ptr document = spec.Open(path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto tokens = DAL::ContentTokens::List(core, core->GetPages()[0]);
  EXPECT_EQ(AT::CodeOf([&] { DAL::ContentTokens::Move(core, core->GetPages()[0], tokens[0], NAN, 0); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { DAL::ContentTokens::Recolour(core, core->GetPages()[0], tokens[0], 2, 0, 0); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_FALSE(core->GetContent(core->GetPages()[0])->IsModified());
}

} // namespace ContentTokensTestDetail
} // namespace MUZ
} // namespace Brevanteclor
