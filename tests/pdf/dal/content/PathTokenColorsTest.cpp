// Colours of path tokens: the colour space and values in effect, the
// undercolour-removal and black-generation functions read from the
// ExtGState resources, and the colour setters, which rewrite the operator in
// effect where nothing else draws with it, insert before the token
// otherwise, and put the old colour back after the token where later
// content draws with it.
#include "tests/pdf/dal/content/ContentSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/content/VectorToken.h"

#include <gtest/gtest.h>

#include "tests/pdf/dal/DocumentTestSupport.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace PathTokenColorsTestDetail {

using AdpTestSupport::CodeOf;
using ContentSupport::EditPage;
using DocumentTestSupport::QpdfCheck;

DAL::VectorToken::Ptr PathAt(const EditPage& page, size_t n) {
  auto& ops = page.content->GetOperators();
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    const auto t = (*it)->GetType();
    if (t >= ADP::Content::OP_S && t <= ADP::Content::OP_n && t != 43 && n-- == 0)
      return std::make_shared<DAL::VectorToken>(page.Core(), page.content, it);
  }
  return nullptr;
}

// Type 2 functions told apart by their C1.
std::string Fn(double c1) { return "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [" + std::to_string(c1) + "] /N 1 >>"; }

const std::string kStates = "/ExtGState << /U1 << /UCR " + Fn(0.5) + " /BG " + Fn(0.25) +
                            " >> /U2 << /UCR2 /Default /BG2 " + Fn(0.75) + " >> /U3 << /UCR2 " + Fn(0.125) +
                            " /UCR " + Fn(0.5) + " /BG2 /Foo >> /LW << /LW 3 >> >>";

double C1(const ADP::FunctionPtr& f) { return f.IsEmpty() || f->C1.empty() ? -1 : f->C1[0]; }

TEST(PathTokenTransfer, UndercolourRemovalAndBlackGenerationInEffect) {
  EditPage page("0 0 m 1 0 l S /U1 gs 0 0 m 2 0 l S /LW gs 0 0 m 3 0 l S /U2 gs 0 0 m 4 0 l S "
                "q /U3 gs Q 0 0 m 5 0 l S q /U3 gs 0 0 m 6 0 l S Q",
                kStates);
  DAL::Core::AutoLock lock(page.Core());
  const auto end = page.content->GetOperators().end();
  DAL::OpIt it;
  // Nothing set: no functions, the content's end.
  EXPECT_TRUE(PathAt(page, 0)->GetUCR(it).IsEmpty());
  EXPECT_EQ(it, end);
  EXPECT_TRUE(PathAt(page, 0)->GetBG(it).IsEmpty());
  // U1 gives both.
  EXPECT_EQ(C1(PathAt(page, 1)->GetUCR(it)), 0.5);
  EXPECT_EQ(it, page.At(3));
  EXPECT_EQ(C1(PathAt(page, 1)->GetBG(it)), 0.25);
  // A gs without the entries is passed over.
  EXPECT_EQ(C1(PathAt(page, 2)->GetUCR(it)), 0.5);
  EXPECT_EQ(it, page.At(3));
  // UCR2 /Default: no function, on that gs; its BG2 function counts.
  EXPECT_TRUE(PathAt(page, 3)->GetUCR(it).IsEmpty());
  EXPECT_EQ(it, page.At(11));
  EXPECT_EQ(C1(PathAt(page, 3)->GetBG(it)), 0.75);
  // A gs inside a closed q ... Q does not count.
  EXPECT_TRUE(PathAt(page, 4)->GetUCR(it).IsEmpty());
  // Inside the q, U3: UCR2 wins over UCR; BG2 naming anything but Default.
  EXPECT_EQ(C1(PathAt(page, 5)->GetUCR(it)), 0.125);
  EXPECT_EQ(CodeOf([&] { PathAt(page, 5)->GetBG(it); }), "MUZ::ERR_PDF_SYNTAX");
  // The colour getters read them too: the failure passes through.
  EXPECT_EQ(CodeOf([&] { PathAt(page, 5)->GetFillColor(DAL::ColorSpaceSRGB); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(CodeOf([&] { PathAt(page, 3)->GetFillColor(DAL::ColorSpaceSRGB); }), "");
  EXPECT_EQ(CodeOf([&] { PathAt(page, 1)->GetStrokeColor(DAL::ColorSpaceCMYK); }), "");
  // A deleted token, in a content with resources.
  auto gone = PathAt(page, 1);
  gone->Delete();
  EXPECT_EQ(CodeOf([&] { gone->GetUCR(it); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // A gs naming no ExtGState sets nothing here (the line state fails on it).
  EditPage missing("/U1 gs /Missing gs 0 0 m 1 0 l S", kStates);
  DAL::Core::AutoLock lock2(missing.Core());
  EXPECT_EQ(C1(PathAt(missing, 0)->GetUCR(it)), 0.5);
  EXPECT_EQ(it, missing.At(0));
  EXPECT_EQ(CodeOf([&] { PathAt(missing, 0)->GetLineWidth(); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
}

TEST(PathTokenColors, ColourInEffect) {
  const std::string spaces = "/ColorSpace << /CS0 [/CalGray << /WhitePoint [0.9505 1 1.089] >>] "
                             "/PS [/Pattern /DeviceRGB] >>";
  EditPage page("0 0 m 1 0 l S q 1 0 0 RG Q 0 0 m 2 0 l S 1 0 0 RG q 0 0 m 3 0 l S Q /CS0 CS 0 0 m 4 0 l S "
                "/PS CS 0.2 0.4 0.6 /P0 SCN 0 0 m 5 0 l S /Pattern CS 0 0 m 6 0 l S /Foo CS 0 0 m 7 0 l S",
                spaces);
  DAL::Core::AutoLock lock(page.Core());
  const auto end = page.content->GetOperators().end();
  DAL::OpIt cs, colour;
  std::vector<double> values{9};
  ADP::ColorSpacePtr space = PathAt(page, 0)->GetStrokeColor(cs, colour, values);
  EXPECT_EQ(space->type, ADP::ColorSpace::DeviceGray);
  EXPECT_EQ(values, std::vector<double>{0});
  EXPECT_EQ(cs, end);
  EXPECT_EQ(colour, end);
  PathAt(page, 1)->GetStrokeColor(cs, colour, values); // the RG inside q ... Q is gone
  EXPECT_EQ(values, std::vector<double>{0});
  space = PathAt(page, 2)->GetStrokeColor(cs, colour, values); // a q still open passes
  EXPECT_EQ(space->type, ADP::ColorSpace::DeviceRGB);
  EXPECT_EQ(values, (std::vector<double>{1, 0, 0}));
  space = PathAt(page, 3)->GetStrokeColor(cs, colour, values); // CS alone: its initial colour
  EXPECT_EQ(space->type, ADP::ColorSpace::CalGray);
  EXPECT_EQ(cs, colour);
  EXPECT_EQ(values, std::vector<double>{0});
  PathAt(page, 4)->GetStrokeColor(cs, colour, values); // the pattern name is not a value
  EXPECT_EQ(values, (std::vector<double>{0.2, 0.4, 0.6}));
  EXPECT_NE(cs, colour);
  auto pattern = PathAt(page, 5);
  EXPECT_EQ(CodeOf([&] { pattern->GetStrokeColor(cs, colour, values); }), "MUZ::ERR_PDF_UNSUPPORTED_FEATURE");
  EXPECT_EQ(CodeOf([&] { pattern->GetStrokeColor(DAL::ColorSpaceSRGB); }), "MUZ::ERR_PDF_UNSUPPORTED_FEATURE");
  EXPECT_EQ(CodeOf([&] { pattern->SetStrokeColor(DAL::ColorSpaceSRGB, {1, 0, 0}); }),
            "MUZ::ERR_PDF_UNSUPPORTED_FEATURE");
  EXPECT_EQ(CodeOf([&] { pattern->GetFillColor(DAL::ColorSpaceSRGB); }), ""); // the fill side is not concerned
  EXPECT_EQ(CodeOf([&] { PathAt(page, 6)->GetStrokeColor(cs, colour, values); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
  // The first operator of its content reads the default colour.
  EditPage first("0 0 m 1 0 l S 1 0 0 RG 0 0 m 2 0 l S");
  DAL::Core::AutoLock lock2(first.Core());
  EXPECT_EQ(PathAt(first, 0)->GetStrokeColor(DAL::ColorSpaceGray18), std::vector<double>{0});
}

struct ColourEdit {
  const char* name;
  const char* content;
  size_t path;
  std::function<void(DAL::VectorToken&)> apply;
  const char* expected;
};

TEST(PathTokenColors, SettersRewriteInPlaceOrInsertAndRestore) {
  const std::string spaces = "/ColorSpace << /CS0 [/CalGray << /WhitePoint [0.9505 1 1.089] >>] >>";
  const ColourEdit edits[] = {
      // The first G is used by the first path: a new RG before the token, the
      // G again after it for the last path (one copy: space and colour are
      // one operator).
      {"insert and restore", "0 G 0 0 m 1 0 l S 0 0 m 2 0 l S 0 0 m 3 0 l S", 1,
       [](DAL::VectorToken& t) { t.SetStrokeColor(DAL::ColorSpaceSRGB, {1, 0, 0}); },
       "0 G 0 0 m 1 0 l S 1 0 0 RG 0 0 m 2 0 l S 0 G 0 0 m 3 0 l S"},
      // Nothing draws between the CS and the token: the CS takes the device
      // colour, the SC goes, and both come back after the token.
      {"space rewritten", "/CS0 CS 0.5 SC 0 0 m 1 0 l S 0 0 m 2 0 l S", 0,
       [](DAL::VectorToken& t) { t.SetStrokeColor(DAL::ColorSpaceSRGB, {1, 0, 0}); },
       "1 0 0 RG 0 0 m 1 0 l S /CS0 CS 0.5 SC 0 0 m 2 0 l S"},
      // Only the colour changes: the rg in effect is rewritten, and copied
      // after the token for the next square.
      {"colour rewritten", "1 0 0 rg 0 0 10 10 re f 0 0 20 20 re f", 0,
       [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceSRGB, {0, 1, 0}); },
       "0 1 0 rg 0 0 10 10 re f 1 0 0 rg 0 0 20 20 re f"},
      // The rg is drawn with before: an sc in the same space, no copy.
      {"last token needs no copy", "1 0 0 rg 0 0 10 10 re f 0 0 20 20 re f", 1,
       [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceSRGB, {0, 1, 0}); },
       "1 0 0 rg 0 0 10 10 re f 0 1 0 sc 0 0 20 20 re f"},
      // The space is drawn with before the token, its last SC is not.
      {"general colour rewritten", "/DeviceRGB CS 1 0 0 SC 0 0 m 1 0 l S 0 1 0 SC 0 0 m 2 0 l S", 1,
       [](DAL::VectorToken& t) { t.SetStrokeColor(DAL::ColorSpaceSRGB, {0, 0, 1}); },
       "/DeviceRGB CS 1 0 0 SC 0 0 m 1 0 l S 0 0 1 SC 0 0 m 2 0 l S"},
      // A device operator over a space operator of another kind but an equal
      // space: only the colour comes back after the token, and later content
      // reads it in the device space, which is the same.
      {"device over a CS", "/DeviceRGB CS 0.5 0.5 0.5 SC 0 0 m 1 0 l S 0 0 m 2 0 l S", 0,
       [](DAL::VectorToken& t) { t.SetStrokeColor(DAL::ColorSpaceSRGB, {1, 0, 0}); },
       "1 0 0 RG 0 0 m 1 0 l S 0.5 0.5 0.5 SC 0 0 m 2 0 l S"},
      // No colour operator before, later content draws with the default.
      {"default restored", "0 0 10 10 re f 0 0 20 20 re f", 0,
       [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceCMYK, {0, 0, 0, 0.5}); },
       "0 0 0 0.5 k 0 0 10 10 re f 0 g 0 0 20 20 re f"},
      // The token inside q ... Q: the Q restores, no copy.
      {"inside q Q", "q 0 0 10 10 re f Q 0 0 20 20 re f", 0,
       [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceGray18, {0.5}); }, "q 0.5 g 0 0 10 10 re f Q 0 0 20 20 re f"},
      // Text after the token fills with the colour too.
      {"text after", "0 0 10 10 re f BT /F1 12 Tf (a) Tj ET", 0,
       [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceGray18, {0.5}); },
       "0.5 g 0 0 10 10 re f 0 g BT /F1 12 Tf [ (a) ] TJ ET"},
  };
  for (const ColourEdit& e : edits) {
    SCOPED_TRACE(e.name);
    EditPage page(e.content, spaces);
    DAL::Core::AutoLock lock(page.Core());
    const std::string before = page.Text();
    page.document->TakeSnapshot();
    auto t = PathAt(page, e.path);
    ASSERT_TRUE(t);
    EXPECT_EQ(CodeOf([&] { e.apply(*t); }), "");
    EXPECT_EQ(page.Text(), e.expected);
    // One undo step takes every rewrite, insertion and removal back.
    page.document->Undo(true);
    EXPECT_EQ(page.Text(), before);
  }
}

TEST(PathTokenColors, NewSpacesBecomeResourcesAndAreFoundAgain) {
  EditPage page("0 0 m 1 0 l S");
  DAL::Core::AutoLock lock(page.Core());
  auto t = PathAt(page, 0);
  t->SetStrokeColor(DAL::ColorSpaceGray22, {0.5});
  const std::string once = page.Text();
  ASSERT_EQ(once.rfind("/CS", 0), 0u) << once;
  const std::string name = once.substr(1, once.find(' ') - 1);
  EXPECT_EQ(once, "/" + name + " CS 0.5 SC 0 0 m 1 0 l S");
  const auto resources = page.content->GetResources();
  ASSERT_TRUE(resources->ColorSpace.items.count(name));
  EXPECT_TRUE(DAL::Colors::IsEqualCS(DAL::ColorSpaceGray22, resources->ColorSpace.items.at(name)));
  // The space is in effect now: only the SC changes.
  t->SetStrokeColor(DAL::ColorSpaceGray22, {0.25});
  EXPECT_EQ(page.Text(), "/" + name + " CS 0.25 SC 0 0 m 1 0 l S");
  EXPECT_EQ(t->GetStrokeColor(DAL::ColorSpaceGray22), std::vector<double>{0.25});
  // Adobe RGB: a resource of its own, written as CS and SC.
  t->SetStrokeColor(DAL::ColorSpaceAdobeRGB, {1, 0, 0});
  const std::string rgb = page.Text();
  EXPECT_EQ(rgb.find("/" + name + " CS"), std::string::npos);
  EXPECT_EQ(rgb.rfind("/CS", 0), 0u) << rgb;
  EXPECT_NE(rgb.find(" CS "), std::string::npos) << rgb;
  EXPECT_NE(rgb.find(" SC 0 0 m 1 0 l S"), std::string::npos) << rgb;
  const std::vector<double> red = t->GetStrokeColor(DAL::ColorSpaceAdobeRGB);
  ASSERT_EQ(red.size(), 3u);
  EXPECT_NEAR(red[0], 1, 0.01);
  EXPECT_NEAR(red[1], 0, 0.01);
}

TEST(PathTokenColors, RefusedAndUnchangedColoursWriteNothing) {
  EditPage page("0 0 0 RG 0 0 0 rg 0 0 m 1 0 l B 0 0 m 2 0 l S", "/ColorSpace << /CS0 [/CalGray << /WhitePoint [1 1 1] >>] >>");
  DAL::Core::AutoLock lock(page.Core());
  auto t = PathAt(page, 0);
  const std::string before = page.Text();
  // The colour in effect, and defaults already in effect: DeviceRGB values
  // compare equal in the configured RGB space.
  t->SetStrokeColor(DAL::ColorSpaceSRGB, {0, 0, 0});
  t->ResetPropertiesToDefaults();
  const std::function<void()> refused[] = {
      [&] { t->SetStrokeColor(DAL::ColorSpaceSRGB, {1, 0}); },
      [&] { t->SetFillColor(DAL::ColorSpaceCMYK, {1, 0, 0}); },
      [&] { t->SetFillColor(DAL::ColorSpaceSRGB, {std::nan(""), 0, 0}); },
  };
  for (const auto& call : refused) {
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(DataOf(call, 1), "");
  }
  EXPECT_EQ(CodeOf([&] { t->SetFillColor(static_cast<DAL::ColorSpace>(7), {1}); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(page.Text(), before);
  EXPECT_FALSE(page.content->IsModified());
}

// Every colour setter on every path of a page whose colours are shared in
// all the ways the setters must respect (a colour-space resource with its
// SC, a device colour used again by a later path, by a form XObject that
// fills with the colour it inherits, by a stencil mask and by text) changes
// pdftoppm's pixels only inside that path's box.
TEST(PathTokenColorsIsolation, ColourSettersChangePixelsOnlyInsideTheirPath) {
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  const std::string spaces = "/ColorSpace << /CS0 [/CalGray << /WhitePoint [0.9505 1 1.089] >>] >>";
  const std::string content = "/CS0 cs 0.3 sc 20 20 40 40 re f "
                              "0.2 0 0.8 rg 80 20 40 40 re f q 1 0 0 1 140 20 cm 4 0 0 4 0 0 cm /Fm1 Do Q "
                              "1 0 0 RG 4 w 20 100 m 80 140 l S 20 150 m 80 150 l S "
                              "0 0 0.6 rg 100 100 30 30 re f "
                              "q 40 0 0 10 140 100 cm BI /IM true /W 8 /H 1 /BPC 1 /F /AHx ID 0F> EI Q "
                              "0.1 0.5 0.1 rg 100 140 30 20 re f BT /F1 24 Tf 140 140 Td (Hi) Tj ET "
                              "0.5 g 20 170 m 80 170 l 50 195 l h B";
  struct Setter {
    const char* name;
    std::function<void(DAL::VectorToken&)> apply;
  };
  const Setter setters[] = {
      {"fill rgb", [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceSRGB, {0.95, 0.95, 0.9}); }},
      {"fill gray", [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceGray18, {0.9}); }},
      {"fill cmyk", [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceCMYK, {0, 0, 0, 0.05}); }},
      {"fill calibrated", [](DAL::VectorToken& t) { t.SetFillColor(DAL::ColorSpaceGray22, {0.95}); }},
      {"stroke rgb", [](DAL::VectorToken& t) { t.SetStrokeColor(DAL::ColorSpaceSRGB, {0.9, 0.95, 0.95}); }},
      {"stroke gray", [](DAL::VectorToken& t) { t.SetStrokeColor(DAL::ColorSpaceGray18, {0.95}); }},
      {"defaults", [](DAL::VectorToken& t) { t.ResetPropertiesToDefaults(); }},
  };
  auto draw = [](const std::string& pdf) {
    std::string pixels;
    if (AdpTestSupport::Run("pdftoppm -gray -r 72 -singlefile '" + pdf + "' '" + pdf + ".r'") == 0) {
      const std::string data = AdpTestSupport::ReadFile(pdf + ".r.pgm");
      int w = 0, h = 0, max = 0, used = 0;
      if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &w, &h, &max, &used) == 3)
        pixels = data.substr(static_cast<size_t>(used) + 1);
    }
    return pixels;
  };
  EditPage original(content, spaces);
  const std::string base = draw(original.path);
  ASSERT_FALSE(base.empty());
  const int width = static_cast<int>(std::sqrt(static_cast<double>(base.size())));
  for (size_t k = 0; k < 6; ++k) {
    size_t shown = 0;
    for (const Setter& s : setters) {
      SCOPED_TRACE(std::to_string(k) + " " + s.name);
      EditPage page(content, spaces);
      RectAltUS box;
      {
        DAL::Core::AutoLock lock(page.Core());
        auto t = PathAt(page, k);
        ASSERT_TRUE(t);
        box = t->GetBoundingRectF();
        const double grow = t->GetLineWidth() * 5 + 2;
        box = RectAltUS(box.x1 - grow, box.y1 - grow, box.x2 + grow, box.y2 + grow);
        EXPECT_EQ(CodeOf([&] { s.apply(*t); }), "");
        page.document->Save(nullptr);
      }
      ASSERT_TRUE(QpdfCheck(page.path));
      const std::string after = draw(page.path);
      ASSERT_EQ(after.size(), base.size());
      size_t outside = 0, inside = 0;
      for (size_t i = 0; i < base.size(); ++i) {
        if (std::abs(int(uint8_t(base[i])) - int(uint8_t(after[i]))) <= 8)
          continue;
        const double x = static_cast<double>(i % width), y = width - static_cast<double>(i / width);
        ++(x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2 ? inside : outside);
      }
      EXPECT_EQ(outside, 0u);
      shown += inside > 0;
    }
    EXPECT_GE(shown, 3u) << k;
  }
}

} // namespace PathTokenColorsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
