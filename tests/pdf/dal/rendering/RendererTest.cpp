// The renderer object: construction over a caller's buffer, the render
// entry's checks and transforms, the state stack and the observer.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "common/ProgressMonitor.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_w.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::RectAltUS;
using DAL::Rendering::Renderer;

std::string ConstructionCode(std::vector<uint8_t>& buffer, uint32_t w, uint32_t h, DAL::ColorSpace space,
                             std::vector<double> background, bool alpha, int32_t stride, RectAltUS area) {
  return CodeOf([&]() { Renderer r(buffer.data(), w, h, space, background, alpha, stride, area); });
}

TEST(RendererConstruction, PrefillsEveryLayoutAndChecksItsArguments) {
  struct Case {
    DAL::ColorSpace space;
    std::vector<double> background;
    bool alpha;
    std::vector<uint8_t> pixel;
  };
  const Case cases[] = {
      {DAL::ColorSpaceGray22, {}, false, {255}},         {DAL::ColorSpaceGray22, {0.5}, true, {128, 0}},
      {DAL::ColorSpaceSRGB, {}, false, {255, 255, 255}}, {DAL::ColorSpaceSRGB, {1, 0, 0}, true, {255, 0, 0, 0}},
      {DAL::ColorSpaceCMYK, {}, false, {0, 0, 0, 0}},    {DAL::ColorSpaceCMYK, {}, true, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(10 * 4 * c.pixel.size(), 7);
    Renderer renderer(buffer.data(), 10, 4, c.space, c.background, c.alpha, 0, RectAltUS(0, 0, 10, 4));
    for (size_t i = 0; i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], c.pixel[i % c.pixel.size()]) << "layout " << c.space << " alpha " << c.alpha;
  }
  std::vector<uint8_t> buffer(100 * 10 * 5);
  const RectAltUS area(0, 0, 100, 10);
  EXPECT_EQ(CodeOf([&]() { Renderer r(nullptr, 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, area); }),
            Code(ERR_WRONG_PARAM));
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {1.0000001, 0, 0}, false, 0, area),
            Code(ERR_WRONG_PARAM));
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {0, 1, 0, 0}, false, 0, area),
            Code(ERR_WRONG_PARAM));
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceNone, {}, false, 0, area), Code(ERR_INCONSISTENCY));
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {}, false, 299, area), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {}, false, 300, area), "");
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {}, false, -300, area), "");
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(5, 0, 5, 10)),
            Code(ERR_WRONG_PARAM));
  // An area whose width overflows to infinity has no scale to the pixels:
  // every device coordinate would come out infinite or not a number.
  EXPECT_EQ(ConstructionCode(buffer, 100, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(-1e308, 0, 1e308, 10)),
            Code(ERR_WRONG_PARAM));
  // Outputs beyond the size limit are refused before anything is touched.
  EXPECT_EQ(ConstructionCode(buffer, Renderer::MaxDimension + 1, 1, DAL::ColorSpaceGray22, {}, false, 0, area),
            Code(ERR_WRONG_PARAM));
}

TEST(RendererConstruction, LongerStrideLeavesTheSpareBytesAlone) {
  std::vector<uint8_t> buffer(4 * 40, 9);
  Renderer renderer(buffer.data(), 10, 4, DAL::ColorSpaceSRGB, {}, false, 40, RectAltUS(0, 0, 10, 4));
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(buffer[row * 40 + 29], 255);
    EXPECT_EQ(buffer[row * 40 + 30], 9);
    EXPECT_EQ(buffer[row * 40 + 39], 9);
  }
}

// A document whose one page we render by hand.
class RenderEntry : public ::testing::Test {
protected:
  void SetUp() override {
    document = OpenDocument(OnePage("1 0 0 rg 0 0 200 100 re f"), path, 0);
    lock.reset(new DAL::Core::AutoLock(document->GetCore()));
    page = document->GetPage(1);
  }
  void TearDown() override { lock.reset(); }

  const ADP::Content::Operators& Operators() { return page->GetContent()->GetOperators(); }

  std::string path;
  DAL::Document::Ptr document;
  std::unique_ptr<DAL::Core::AutoLock> lock;
  DAL::Page::Ptr page;
};

TEST_F(RenderEntry, RejectsEmptyCoreAndRectanglesOutsideTheArea) {
  std::vector<uint8_t> buffer(200 * 200 * 3);
  Renderer renderer(buffer.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 200, 200));
  Renderer::Options options;
  auto render = [&](DAL::Core::Ptr core, RectAltUS rect) {
    return CodeOf([&]() {
      renderer.Render(core, rect, KOB::RightAnglesDegs(), Renderer::NoAdjustment, Operators(),
                      ADP::Dictionary_ResourcePtr(), options, nullptr, nullptr);
    });
  };
  EXPECT_EQ(render(nullptr, RectAltUS(0, 0, 200, 200)), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(render(document->GetCore(), RectAltUS(-10, 0, 0, 200)), Code(ERR_WRONG_PARAM)); // touches only
  EXPECT_EQ(render(document->GetCore(), RectAltUS(10, 10, 10, 20)), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(render(document->GetCore(), RectAltUS(-50, -50, 500, 500)), "");
}

// Pixel (x, y) of a top-down RGB buffer of width w.
const uint8_t* PixelAt(const std::vector<uint8_t>& buffer, uint32_t w, uint32_t x, uint32_t y) {
  return buffer.data() + (static_cast<size_t>(y) * w + x) * 3;
}

TEST_F(RenderEntry, RotationsTurnThePageClockwise) {
  // The red rectangle covers the lower half of the 200 x 200 page.
  struct Case {
    uint16_t degrees;
    uint32_t redX, redY, whiteX, whiteY; // top-down pixel coordinates
  };
  const Case cases[] = {
      {0, 100, 150, 100, 50}, {90, 50, 100, 150, 100}, {180, 100, 50, 100, 150}, {270, 150, 100, 50, 100}};
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(200 * 200 * 3);
    Renderer renderer(buffer.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600, RectAltUS(0, 0, 200, 200));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(c.degrees, true),
                    Renderer::NoAdjustment, Operators(), page->GetDictionary()->Resources, Renderer::Options(), nullptr,
                    nullptr);
    const uint8_t* red = PixelAt(buffer, 200, c.redX, c.redY);
    const uint8_t* white = PixelAt(buffer, 200, c.whiteX, c.whiteY);
    EXPECT_EQ(red[0], 255) << c.degrees;
    EXPECT_EQ(red[1], 0) << c.degrees;
    EXPECT_EQ(white[1], 255) << c.degrees;
  }
}

// The requested rectangle maps to device x 10.2 to 20.7; the adjustment
// decides which of its edge pixels the red fill of the page reaches.
TEST_F(RenderEntry, TheAdjustmentDecidesTheEdgePixelsOfTheRequestedRectangle) {
  enum Expect { White, Red, Part };
  struct Case {
    Renderer::RectAdjustment adjustment;
    Expect at9, at10, at11, at19, at20, at21;
  };
  const Case cases[] = {
      {Renderer::GrowToPixels, White, Red, Red, Red, Red, White},
      {Renderer::ShrinkToPixels, White, White, Red, Red, White, White},
      {Renderer::RoundToPixels, White, Red, Red, Red, Red, White},
      {Renderer::NoAdjustment, White, Part, Red, Red, Part, White},
      {static_cast<Renderer::RectAdjustment>(9), White, Part, Red, Red, Part, White},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(200 * 200 * 3);
    Renderer renderer(buffer.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600, RectAltUS(0, 0, 200, 200));
    renderer.Render(document->GetCore(), RectAltUS(10.2, 0, 20.7, 200), KOB::RightAnglesDegs(), c.adjustment,
                    Operators(), page->GetDictionary()->Resources, Renderer::Options(), nullptr, nullptr);
    const std::pair<uint32_t, Expect> columns[] = {{9, c.at9},   {10, c.at10}, {11, c.at11},
                                                   {19, c.at19}, {20, c.at20}, {21, c.at21}};
    for (const auto& [x, expect] : columns) {
      const uint8_t* pixel = PixelAt(buffer, 200, x, 150);
      EXPECT_EQ(pixel[0], 255) << c.adjustment << " x " << x;
      if (expect == White)
        EXPECT_EQ(pixel[1], 255) << c.adjustment << " x " << x;
      else if (expect == Red)
        EXPECT_EQ(pixel[1], 0) << c.adjustment << " x " << x;
      else
        EXPECT_TRUE(pixel[1] > 0 && pixel[1] < 255) << c.adjustment << " x " << x << " " << int(pixel[1]);
    }
  }
}

// The page scales are pixels per unit along the buffer's own axes: a
// quarter turn puts the area's height along the buffer's width. Taken as
// the buffer's width over the area's width whatever the turn, a page wider
// than high would, turned, give its thin lines a minimum width of 1.2
// pixels (scales 0.5 and 2) where the upright page gives them 0.6.
TEST_F(RenderEntry, ThinLinesKeepTheirWeightWhenThePageIsTurned) {
  ADP::Content::Operators operators;
  operators.push_back(new ADP::Content::Operator_w(0.1));
  operators.push_back(new ADP::Content::Operator_m(20, 50));
  operators.push_back(new ADP::Content::Operator_l(180, 50));
  operators.push_back(new ADP::Content::Operator_S());
  Renderer::Options options;
  options.minimumLineWidth = true;
  auto ink = [&](uint16_t degrees) {
    const bool quarter = degrees == 90 || degrees == 270;
    const uint32_t w = quarter ? 100 : 200, h = quarter ? 200 : 100;
    std::vector<uint8_t> buffer(w * h * 3);
    Renderer renderer(buffer.data(), w, h, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 200, 100));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 200, 100), KOB::RightAnglesDegs(degrees, true),
                    Renderer::NoAdjustment, operators, ADP::Dictionary_ResourcePtr(), options, nullptr, nullptr);
    int64_t sum = 0;
    for (uint8_t v : buffer)
      sum += 255 - v;
    return sum;
  };
  const int64_t upright = ink(0);
  // 160 units of a line 0.6 pixels wide, in each of three channels.
  EXPECT_NEAR(static_cast<double>(upright), 160 * 0.6 * 255 * 3, 160 * 0.1 * 255 * 3);
  for (uint16_t degrees : {90, 180, 270})
    EXPECT_NEAR(static_cast<double>(ink(degrees)), static_cast<double>(upright), upright * 0.02) << degrees;
}

// The caller's progress monitor: the values it is sent, and an abort on ask.
struct ProgressLog : KOB::ProgressMonitor {
  bool Show(int64_t&, int64_t&) override {
    ++shown;
    return true;
  }
  void SetProgress(int64_t value) override { values.push_back(value); }
  void End() override { ++ended; }
  bool IsAborted() override { return abort; }
  int shown = 0, ended = 0;
  bool abort = false;
  std::vector<int64_t> values;
};

// Counts what the observer is asked.
struct AskCount : Renderer::Monitor {
  bool ProcessingOperator(const ADP::Content::Operator&, bool) override {
    ++asked;
    return true;
  }
  void EnteringXObjectForm(const std::string&) override {}
  void ExitingXObjectForm(const std::string&) override {}
  int asked = 0;
};

TEST_F(RenderEntry, OnePixelWideOrHighOutputKeepsItsBackgroundAndRendererIsReusable) {
  for (const auto& size : {std::make_pair(1u, 1u), std::make_pair(1u, 5u), std::make_pair(5u, 1u)}) {
    std::vector<uint8_t> buffer(size.first * size.second * 3);
    Renderer renderer(buffer.data(), size.first, size.second, DAL::ColorSpaceSRGB, {}, false, 0,
                      RectAltUS(0, 0, size.first, size.second));
    AskCount observer;
    ProgressLog progress;
    // It has no drawing objects: its glyph cache cannot be set either.
    renderer.UseOwnDrawingGlyphs(*document->GetCore());
    // The page's red fill is not painted, nobody is asked or told anything.
    renderer.Render(document->GetCore(), RectAltUS(0, 0, size.first, size.second), KOB::RightAnglesDegs(),
                    Renderer::NoAdjustment, Operators(), ADP::Dictionary_ResourcePtr(), Renderer::Options(), &observer,
                    &progress);
    EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 255));
    EXPECT_EQ(observer.asked, 0);
    EXPECT_EQ(progress.shown, 0);
    // The checks of the core and the rectangle come first.
    EXPECT_EQ(CodeOf([&]() {
                renderer.Render(nullptr, RectAltUS(0, 0, 1, 1), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                                Operators(), ADP::Dictionary_ResourcePtr(), Renderer::Options(), nullptr, nullptr);
              }),
              Code(ERR_WRONG_PARAM));
    EXPECT_EQ(CodeOf([&]() {
                renderer.Render(document->GetCore(), RectAltUS(0, 0, 0, 1), KOB::RightAnglesDegs(),
                                Renderer::NoAdjustment, Operators(), ADP::Dictionary_ResourcePtr(), Renderer::Options(),
                                nullptr, nullptr);
              }),
              Code(ERR_WRONG_PARAM));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 1, 1), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    Operators(), ADP::Dictionary_ResourcePtr(), Renderer::Options(), nullptr, nullptr);
    EXPECT_EQ(renderer.GetSavedStateCount(), 0u);
  }
  // Two pixels each way paint.
  std::vector<uint8_t> buffer(2 * 2 * 3);
  Renderer renderer(buffer.data(), 2, 2, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 2, 2));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 2, 2), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  Operators(), ADP::Dictionary_ResourcePtr(), Renderer::Options(), nullptr, nullptr);
  EXPECT_EQ(buffer[0], 255);
  EXPECT_EQ(buffer[1], 0);
}

TEST_F(RenderEntry, ProgressGoesByHundredsOfOperatorsAndTheEnd) {
  struct Case {
    size_t operators;
    std::vector<int64_t> values;
  };
  // Position 100 of a list of 100 is sent once: the end reports no change.
  const Case cases[] = {{250, {100, 200, 250}}, {100, {100}}, {99, {99}}, {1, {1}}};
  for (const Case& c : cases) {
    ADP::Content::Operators operators;
    for (size_t i = 0; i < c.operators; ++i)
      operators.push_back(new ADP::Content::Operator_rg(0, 0, 1));
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    ProgressLog progress;
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(), nullptr, &progress);
    EXPECT_EQ(progress.values, c.values) << c.operators;
    EXPECT_EQ(progress.ended, 1) << c.operators;
  }
  // A stop asked for ends the render at the next hundred, or at the end.
  for (size_t count : {250u, 20u}) {
    ADP::Content::Operators operators;
    for (size_t i = 0; i < count; ++i)
      operators.push_back(new ADP::Content::Operator_rg(0, 0, 1));
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    ProgressLog progress;
    progress.abort = true;
    EXPECT_EQ(CodeOf([&]() {
                renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(),
                                Renderer::NoAdjustment, operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(),
                                nullptr, &progress);
              }),
              "KOB::aborted")
        << count;
    EXPECT_TRUE(progress.values.empty()) << count;
    EXPECT_EQ(renderer.GetSavedStateCount(), 0u);
  }
}

TEST_F(RenderEntry, AnEmptyEntryOfTheListIsAnInconsistencyAndEndsTheRender) {
  ADP::Content::Operators operators;
  operators.push_back(new ADP::Content::Operator_q());
  operators.push_back(nullptr);
  operators.push_back(new ADP::Content::Operator_rg(1, 0, 0));
  operators.push_back(new ADP::Content::Operator_re(0, 0, 10, 10));
  operators.push_back(new ADP::Content::Operator_f());
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  EXPECT_EQ(CodeOf([&]() {
              renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(),
                              Renderer::NoAdjustment, operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(),
                              nullptr, nullptr);
            }),
            Code(ERR_INCONSISTENCY));
  // Nothing after it ran; the saved states are gone.
  EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 255));
  EXPECT_EQ(renderer.GetSavedStateCount(), 0u);
}

// A failure of a type the library does not know still empties the saved
// states on its way out, and reaches the caller as it was thrown.
TEST_F(RenderEntry, AForeignThrowPassesOnUnchangedAndTheNextRenderStartsAfresh) {
  struct Foreign {
    int value;
  };
  struct ThrowAtFill : Renderer::Monitor {
    bool ProcessingOperator(const ADP::Content::Operator& op, bool) override {
      if (armed && op.GetType() == ADP::Content::OP_f)
        throw Foreign{7};
      return true;
    }
    void EnteringXObjectForm(const std::string&) override {}
    void ExitingXObjectForm(const std::string&) override {}
    bool armed = true;
  } monitor;
  ADP::Content::Operators operators;
  operators.push_back(new ADP::Content::Operator_q());
  operators.push_back(new ADP::Content::Operator_q());
  operators.push_back(new ADP::Content::Operator_rg(1, 0, 0));
  operators.push_back(new ADP::Content::Operator_re(0, 0, 10, 10));
  operators.push_back(new ADP::Content::Operator_f());
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  int caught = 0;
  try {
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(), &monitor, nullptr);
  } catch (const Foreign& e) {
    caught = e.value;
  }
  EXPECT_EQ(caught, 7);
  EXPECT_EQ(renderer.GetSavedStateCount(), 0u);
  EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 255));
  monitor.armed = false;
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(), &monitor, nullptr);
  EXPECT_EQ(renderer.GetSavedStateCount(), 0u);
  EXPECT_EQ(PixelAt(buffer, 10, 5, 5)[0], 255);
  EXPECT_EQ(PixelAt(buffer, 10, 5, 5)[1], 0);
}

TEST_F(RenderEntry, UnbalancedSaveLeavesNoStateAndRestoreCannotPopBelowTheFloor) {
  ADP::Content::Operators operators;
  operators.push_back(new ADP::Content::Operator_q());
  operators.push_back(new ADP::Content::Operator_q());
  operators.push_back(new ADP::Content::Operator_Q());
  operators.push_back(new ADP::Content::Operator_Q());
  operators.push_back(new ADP::Content::Operator_Q()); // one too many: ignored
  operators.push_back(new ADP::Content::Operator_q());
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(), nullptr, nullptr);
  EXPECT_EQ(renderer.GetSavedStateCount(), 0u);
}

TEST_F(RenderEntry, ObserverSeesOperatorsAndItsRefusalPaintsNothing) {
  struct Refuser : Renderer::Monitor {
    bool ProcessingOperator(const ADP::Content::Operator& op, bool) override {
      seen.push_back(op.GetType());
      return op.GetType() != ADP::Content::OP_f;
    }
    void EnteringXObjectForm(const std::string&) override {}
    void ExitingXObjectForm(const std::string&) override {}
    std::vector<int> seen;
  } refuser;
  std::vector<uint8_t> buffer(200 * 200 * 3);
  Renderer renderer(buffer.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600, RectAltUS(0, 0, 200, 200));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  Operators(), ADP::Dictionary_ResourcePtr(), Renderer::Options(), &refuser, nullptr);
  EXPECT_EQ(refuser.seen, (std::vector<int>{ADP::Content::OP_rg, ADP::Content::OP_re, ADP::Content::OP_f}));
  EXPECT_EQ(PixelAt(buffer, 200, 100, 150)[1], 255); // the fill was declined
  // With paths switched off nothing reaches the observer but the colour.
  refuser.seen.clear();
  Renderer::Options noPaths;
  noPaths.processPaths = false;
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  Operators(), ADP::Dictionary_ResourcePtr(), noPaths, &refuser, nullptr);
  EXPECT_EQ(refuser.seen, (std::vector<int>{ADP::Content::OP_rg}));
}

// sh paints the clip region unless the observer declines it; a clip that
// holds nothing leaves every pixel as it was, with or without a BBox.
TEST(RendererShading, ShPaintsTheClipUnlessDeclinedAndAnEmptyClipPaintsNothing) {
  struct Decline : Renderer::Monitor {
    bool ProcessingOperator(const ADP::Content::Operator& op, bool) override {
      asked += op.GetType() == ADP::Content::OP_sh;
      return !(refuse && op.GetType() == ADP::Content::OP_sh);
    }
    void EnteringXObjectForm(const std::string&) override {}
    void ExitingXObjectForm(const std::string&) override {}
    bool refuse = false;
    int asked = 0;
  };
  const std::string red = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 10 0] /Extend [true true] "
                          "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >>";
  const struct {
    const char* name;
    std::string content;
    std::string shading;
    bool refuse;
    bool painted;
  } cases[] = {
      {"whole clip", "/Sh1 sh", red + " >>", false, true},
      {"declined", "/Sh1 sh", red + " >>", true, false},
      {"declined, name not held", "/Sh9 sh", red + " >>", true, false},
      {"empty clip", "2 2 0 0 re W n /Sh1 sh", red + " >>", false, false},
      {"empty clip, with a box", "2 2 0 0 re W n /Sh1 sh", red + " /BBox [0 0 10 10] >>", false, false},
      {"clips apart", "0 0 3 3 re W n 6 6 3 3 re W n /Sh1 sh", red + " >>", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    DAL::Document::Ptr document =
        OpenDocument(OnePage(c.content, "<< /Shading << /Sh1 10 0 R >> >>", {c.shading}, 10, 10), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    Decline monitor;
    monitor.refuse = c.refuse;
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(),
                    &monitor, nullptr);
    EXPECT_EQ(monitor.asked, 1);
    const std::vector<uint8_t> white(buffer.size(), 255);
    if (c.painted) {
      for (uint32_t y : {0u, 5u, 9u})
        EXPECT_EQ(PixelAt(buffer, 10, 5, y)[1], 0) << y;
    } else {
      EXPECT_EQ(buffer, white);
    }
  }
}

// A form is drawn from the document's content of it, edits included: an
// edit not yet saved shows at once (the stream still holds the old colour,
// and drawing from it would show the form as it was before the edit).
TEST(RendererForms, AFormIsDrawnAsEditedBeforeItIsSaved) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("/Fm1 Do", "<< /XObject << /Fm1 10 0 R >> >>",
                           {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]",
                                               "1 0 0 rg 0 0 10 10 re f")},
                           10, 10),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  const ADP::Dictionary_ResourcePtr resources = page->GetDictionary()->Resources;
  auto draw = [&]() {
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), resources, Renderer::Options(), nullptr, nullptr);
    return std::vector<int>(PixelAt(buffer, 10, 5, 5), PixelAt(buffer, 10, 5, 5) + 3);
  };
  EXPECT_EQ(draw(), (std::vector<int>{255, 0, 0}));
  const DAL::Content::Ptr form = document->GetCore()->GetContent(
      ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>(resources->XObject.items3.at("Fm1")));
  auto colour = form->GetOperators().begin();
  ASSERT_EQ((*colour)->GetType(), ADP::Content::OP_rg);
  form->ReplaceOperator(colour, new ADP::Content::Operator_rg(0, 0, 1));
  ASSERT_NE(resources->XObject.items3.at("Fm1")->GetData().find("1 0 0 rg"), std::string::npos)
      << "the stream is written at the save";
  EXPECT_EQ(draw(), (std::vector<int>{0, 0, 255}));
}

// A form stays in memory while its content runs: the document cannot swap
// it out from under the drawing, and can once the drawing is done.
TEST(RendererForms, AFormIsHeldInMemoryWhileItsContentRuns) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("/Fm1 Do", "<< /XObject << /Fm1 10 0 R >> >>",
                           {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]",
                                               "1 0 0 rg 0 0 10 10 re f")},
                           10, 10),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  const ADP::Dictionary_ResourcePtr resources = page->GetDictionary()->Resources;
  const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form(resources->XObject.items3.at("Fm1"));
  struct TryUnload : Renderer::Monitor {
    ADP::Document& document;
    const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form;
    int entered = 0;
    bool unloaded = false;
    TryUnload(ADP::Document& d, const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& f) : document(d), form(f) {}
    bool ProcessingOperator(const ADP::Content::Operator&, bool) override { return true; }
    void EnteringXObjectForm(const std::string&) override {
      ++entered;
      unloaded = document.Unload(form) || unloaded;
    }
    void ExitingXObjectForm(const std::string&) override {}
  } monitor(document->GetCore()->GetDocument(), form);
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  page->GetContent()->GetOperators(), resources, Renderer::Options(), &monitor, nullptr);
  EXPECT_EQ(monitor.entered, 1);
  EXPECT_FALSE(monitor.unloaded);
  EXPECT_EQ(std::vector<int>(PixelAt(buffer, 10, 5, 5), PixelAt(buffer, 10, 5, 5) + 3), (std::vector<int>{255, 0, 0}));
  EXPECT_TRUE(document->GetCore()->GetDocument().Unload(form));
}

// The observer hears of a form around its operators alone: on entry the
// form's matrix is in force, on exit a group's result is not composited
// yet; a form whose content fails is never left.
TEST(RendererForms, TheObserverHearsOfAFormAroundItsOperators) {
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [1 0 0 1 2 0]";
  const struct {
    const char* name;
    std::string content;
    std::string formDictionary;
    bool fails; // the observer fails at the form's fill
  } cases[] = {
      {"plain", "/Fm1 Do", form, false},
      {"group", "/G gs /Fm1 Do", form + " /Group << /S /Transparency >>", false},
      {"failing", "/Fm1 Do", form, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    DAL::Document::Ptr document =
        OpenDocument(OnePage(c.content, "<< /ExtGState << /G << /ca 0.5 >> >> /XObject << /Fm1 10 0 R >> >>",
                             {PdfBuilder::Stream(c.formDictionary, "1 0 0 rg 0 0 10 10 re f")}, 10, 10),
                     path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    struct Listener : Renderer::Monitor {
      const Renderer& renderer;
      const std::vector<uint8_t>& buffer;
      bool fails;
      Listener(const Renderer& r, const std::vector<uint8_t>& b, bool f) : renderer(r), buffer(b), fails(f) {}
      bool ProcessingOperator(const ADP::Content::Operator& op, bool) override {
        if (fails && op.GetType() == ADP::Content::OP_f && !heard.empty())
          throw std::runtime_error("observer stopped");
        return true;
      }
      void EnteringXObjectForm(const std::string& name) override {
        heard += "enter " + name + ";";
        shiftOnEntry = renderer.GetGraphicsState().ctm.tx;
      }
      void ExitingXObjectForm(const std::string& name) override {
        heard += "exit " + name + ";";
        pixelOnExit = std::vector<int>(PixelAt(buffer, 10, 5, 5), PixelAt(buffer, 10, 5, 5) + 3);
      }
      std::string heard;
      double shiftOnEntry = 0;
      std::vector<int> pixelOnExit;
    } listener(renderer, buffer, c.fails);
    auto render = [&]() {
      renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                      page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(),
                      &listener, nullptr);
    };
    if (c.fails) {
      EXPECT_THROW(render(), KOB::Errors);
      EXPECT_EQ(listener.heard, "enter Fm1;");
      continue;
    }
    render();
    EXPECT_EQ(listener.heard, "enter Fm1;exit Fm1;");
    // The page's own transform is the state after the form.
    const agg::trans_affine& pageMatrix = renderer.GetGraphicsState().ctm;
    EXPECT_NEAR(listener.shiftOnEntry, pageMatrix.tx + 2.0 * pageMatrix.sx, 1e-9);
    const std::vector<int> after(PixelAt(buffer, 10, 5, 5), PixelAt(buffer, 10, 5, 5) + 3);
    if (std::string(c.name) == "group") {
      EXPECT_EQ(listener.pixelOnExit, (std::vector<int>{255, 255, 255})) << "composited before the exit";
      EXPECT_NE(after, listener.pixelOnExit);
    } else {
      EXPECT_EQ(listener.pixelOnExit, (std::vector<int>{255, 0, 0}));
    }
  }
}

// Device colour values outside 0..1 paint as the nearest valid value, in
// every output model (the PDF standard's rule). Taken unclamped, 1.5 g would
// give the byte 255 x 1.5 + 0.5 = 383, a mid gray (127) once stored in a
// byte, and 2 0 0 rg would reach the CMYK transform outside its range.
TEST(RendererColours, DeviceValuesOutsideTheRangePaintAsTheNearestValue) {
  const struct {
    const char* given;
    const char* nearest;
  } colours[] = {{"1.5 g", "1 g"},
                 {"-0.5 g", "0 g"},
                 {"2 0 0 rg", "1 0 0 rg"},
                 {"1.2 -3 0.5 rg", "1 0 0.5 rg"},
                 {"0 0 0 1.7 k", "0 0 0 1 k"},
                 {"-1 0.3 2 0 k", "0 0.3 1 0 k"}};
  const struct {
    DAL::ColorSpace space;
    size_t bytes;
  } outputs[] = {{DAL::ColorSpaceGray22, 1}, {DAL::ColorSpaceSRGB, 3}, {DAL::ColorSpaceCMYK, 4}};
  auto draw = [](const std::string& colour, DAL::ColorSpace space, size_t bytes) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(colour + " 0 0 10 10 re f", "<< >>", {}, 10, 10), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(10 * 10 * bytes);
    Renderer renderer(buffer.data(), 10, 10, space, {}, false, 0, RectAltUS(0, 0, 10, 10));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(), nullptr,
                    nullptr);
    const size_t at = (5 * 10 + 5) * bytes;
    return std::vector<int>(buffer.begin() + at, buffer.begin() + at + bytes);
  };
  for (const auto& output : outputs)
    for (const auto& c : colours) {
      SCOPED_TRACE(std::string(c.given) + " on output " + std::to_string(output.space));
      EXPECT_EQ(draw(c.given, output.space, output.bytes), draw(c.nearest, output.space, output.bytes));
    }
  EXPECT_EQ(draw("1.5 g", DAL::ColorSpaceGray22, 1), std::vector<int>{255});
}

// The graphics state after rendering content with the given resources.
Renderer::GraphicsState StateAfter(const std::string& content, const std::string& resources,
                                   const std::vector<std::string>& extra = {}) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(content, resources, extra), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(), nullptr,
                  nullptr);
  return renderer.GetGraphicsState();
}

// Black generation and undercolour removal: the second form's function
// wins over its name, which wins over the first form's function; the name
// Default empties the function and says so; another name is left out.
TEST(RendererGraphicsState, BlackGenerationAndUndercolourRemovalTakeTheirFirstForm) {
  const std::string resources =
      "<< /ExtGState << /One << /BG 10 0 R /UCR 11 0 R >> /Two << /BG2 11 0 R /BG 10 0 R /UCR 11 0 R >> "
      "/Three << /UCR2 /Default /UCR 10 0 R >> /Def << /BG2 /Default /UCR2 /Default >> "
      "/Bad << /BG2 /Other /UCR2 /Other >> >> >>";
  const std::vector<std::string> functions = {"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
                                              "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>"};
  const Renderer::GraphicsState initial = StateAfter("", resources, functions);
  EXPECT_FALSE(static_cast<bool>(initial.blackGeneration));
  EXPECT_TRUE(initial.blackGenerationDefault);
  EXPECT_FALSE(static_cast<bool>(initial.undercolorRemoval));
  EXPECT_TRUE(initial.undercolorRemovalDefault);
  const Renderer::GraphicsState one = StateAfter("/One gs", resources, functions);
  ASSERT_TRUE(one.blackGeneration && one.undercolorRemoval);
  EXPECT_FALSE(one.blackGenerationDefault);
  EXPECT_FALSE(one.undercolorRemovalDefault);
  EXPECT_FALSE(one.blackGeneration == one.undercolorRemoval);
  // BG2's function (object 11) over BG's (object 10).
  const Renderer::GraphicsState two = StateAfter("/Two gs", resources, functions);
  ASSERT_TRUE(two.blackGeneration && two.undercolorRemoval);
  EXPECT_FALSE(two.blackGenerationDefault);
  EXPECT_TRUE(two.blackGeneration == two.undercolorRemoval);
  const Renderer::GraphicsState three = StateAfter("/One gs /Three gs", resources, functions);
  EXPECT_TRUE(static_cast<bool>(three.blackGeneration));
  EXPECT_FALSE(static_cast<bool>(three.undercolorRemoval));
  EXPECT_TRUE(three.undercolorRemovalDefault);
  const Renderer::GraphicsState def = StateAfter("/One gs /Def gs", resources, functions);
  EXPECT_FALSE(static_cast<bool>(def.blackGeneration));
  EXPECT_TRUE(def.blackGenerationDefault);
  EXPECT_FALSE(static_cast<bool>(def.undercolorRemoval));
  EXPECT_TRUE(def.undercolorRemovalDefault);
  const Renderer::GraphicsState bad = StateAfter("/One gs /Bad gs", resources, functions);
  EXPECT_TRUE(bad.blackGeneration && bad.undercolorRemoval);
  EXPECT_FALSE(bad.blackGenerationDefault);
  // q and Q keep them as any state field.
  const Renderer::GraphicsState restored = StateAfter("/One gs q /Def gs Q", resources, functions);
  EXPECT_TRUE(restored.blackGeneration && restored.undercolorRemoval);
}

TEST(RendererGraphicsState, EntriesApplyAsGivenAndValuesNoStateHoldsAreLeftOut) {
  const std::string resources =
      "<< /ExtGState << /A << /LW 3 /LC 1 /LJ 3 /ML 4 /D [[2 1] 3] /RI /Saturation /OPM 2 /CA 1.5 /ca -0.5 "
      "/AIS true >> /B << /LW -2 /RI /Unknown /D [[4] 1] /OP true /op false /OPM 1 >> "
      "/F << /Font [10 0 R 14] >> /M1 << /BM [/Screen /Multiply] >> /M2 << /BM /Compatible >> "
      "/N << /SMask /Unknown >> >> >>";
  const std::vector<std::string> font = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  const Renderer::GraphicsState a = StateAfter("/A gs", resources, font);
  EXPECT_DOUBLE_EQ(a.lineWidth, 3);
  EXPECT_EQ(a.lineCap, 1);
  EXPECT_EQ(a.lineJoin, 0); // 3 is no join: the join in force stays
  EXPECT_DOUBLE_EQ(a.miterLimit, 4);
  EXPECT_EQ(a.dashArray, (std::vector<double>{2, 1}));
  EXPECT_DOUBLE_EQ(a.dashPhase, 3);
  EXPECT_EQ(a.renderingIntent, 2);
  EXPECT_EQ(a.overprintMode, 0); // 2 is no mode
  // Alphas are kept as the dictionary gives them; painting reads them as
  // coverage from 0 to 1.
  EXPECT_DOUBLE_EQ(a.strokeAlpha, 1.5);
  EXPECT_DOUBLE_EQ(a.fillAlpha, -0.5);
  EXPECT_TRUE(a.alphaIsShape);
  const Renderer::GraphicsState b = StateAfter("/A gs /B gs", resources, font);
  EXPECT_DOUBLE_EQ(b.lineWidth, -2);
  EXPECT_EQ(b.renderingIntent, 2); // an unknown intent leaves the one in force
  EXPECT_EQ(b.dashArray, (std::vector<double>{4}));
  EXPECT_DOUBLE_EQ(b.dashPhase, 1);
  EXPECT_TRUE(b.strokeOverprint);
  EXPECT_FALSE(b.fillOverprint);
  EXPECT_EQ(b.overprintMode, 1);
  EXPECT_DOUBLE_EQ(StateAfter("-4 w", resources, font).lineWidth, -4); // w stores its width as given too
  const Renderer::GraphicsState f = StateAfter("/F gs", resources, font);
  EXPECT_TRUE(static_cast<bool>(f.font));
  EXPECT_DOUBLE_EQ(f.fontSize, 14);
  // Of a list of blend modes the first known counts; a list with none known
  // gives Normal.
  EXPECT_EQ(StateAfter("/M1 gs", resources, font).blendMode, DAL::Rendering::BlendScreen);
  EXPECT_EQ(StateAfter("/M1 gs /M2 gs", resources, font).blendMode, DAL::Rendering::BlendNormal);
  EXPECT_FALSE(static_cast<bool>(StateAfter("/N gs", resources, font).softMask));
  // Applied inside a path and a text object too; a name the resources lack
  // changes nothing.
  EXPECT_DOUBLE_EQ(StateAfter("0 0 m /A gs 1 1 l S", resources, font).lineWidth, 3);
  EXPECT_DOUBLE_EQ(StateAfter("BT /A gs ET", resources, font).lineWidth, 3);
  EXPECT_DOUBLE_EQ(StateAfter("/A gs /Z gs", resources, font).lineWidth, 3);
}

// Inside a group the alphas start from one and as opacity, whether the group
// is painted straight or apart; a form that is no group keeps those of the
// Do.
TEST(RendererGraphicsState, AGroupStartsFromAlphasOfOneAsOpacity) {
  struct AtStroke : Renderer::Monitor {
    bool ProcessingOperator(const ADP::Content::Operator& op, bool) override {
      if (op.GetType() == ADP::Content::OP_S)
        seen = renderer->GetGraphicsState();
      return true;
    }
    void EnteringXObjectForm(const std::string&) override {}
    void ExitingXObjectForm(const std::string&) override {}
    const Renderer* renderer = nullptr;
    Renderer::GraphicsState seen;
  };
  const struct {
    const char* state;
    const char* group;
    double stroke, fill;
    bool shape;
  } cases[] = {
      {"/CA 0.5 /AIS true", "/Group << /S /Transparency >>", 1, 1, false},         // straight
      {"/CA 0.5 /AIS true", "/Group << /S /Transparency /I true >>", 1, 1, false}, // apart
      {"/CA 0.5 /ca 0.25 /AIS true", "/Group << /S /Transparency >>", 1, 1, false}, // apart by its alpha
      {"/CA 0.5 /ca 0.25 /AIS true", "", 0.5, 0.25, true},                         // no group
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " | " + c.group);
    std::string path;
    DAL::Document::Ptr document = OpenDocument(
        OnePage("/A gs /Fm1 Do",
                std::string("<< /XObject << /Fm1 10 0 R >> /ExtGState << /A << ") + c.state + " >> >> >>",
                {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 10 10] ") + c.group,
                                    "0 0 m 10 10 l S")}),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    AtStroke monitor;
    monitor.renderer = &renderer;
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(),
                    &monitor, nullptr);
    EXPECT_DOUBLE_EQ(monitor.seen.strokeAlpha, c.stroke);
    EXPECT_DOUBLE_EQ(monitor.seen.fillAlpha, c.fill);
    EXPECT_EQ(monitor.seen.alphaIsShape, c.shape);
    // The Do's own state comes back after the form.
    EXPECT_DOUBLE_EQ(renderer.GetGraphicsState().strokeAlpha, 0.5);
  }
}

// q saves every field and Q gives it back; q, Q and the line state wait
// for an open path to end; flatness and dash phase start at 1.
// The state holds the blend code the group compositing takes: Normal 1 and
// the separable modes 14 to 24; the non-separable ones come after them.
TEST(RendererGraphicsState, BlendModesGiveTheCompositingCodes) {
  const struct {
    const char* name;
    int32_t code;
  } cases[] = {{"Normal", 1},      {"Compatible", 1},  {"Multiply", 14},   {"Screen", 15},    {"Overlay", 16},
               {"Darken", 17},     {"Lighten", 18},    {"ColorDodge", 19}, {"ColorBurn", 20}, {"HardLight", 21},
               {"SoftLight", 22},  {"Difference", 23}, {"Exclusion", 24},  {"Hue", 25},       {"Saturation", 26},
               {"Color", 27},      {"Luminosity", 28}, {"Unknown", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string resources = std::string("<< /ExtGState << /M << /BM /") + c.name + " >> >> >>";
    EXPECT_EQ(static_cast<int32_t>(StateAfter("/M gs", resources).blendMode), c.code);
  }
  EXPECT_EQ(static_cast<int32_t>(StateAfter("", "<< >>").blendMode), 1); // the initial mode is Normal
}

TEST(RendererGraphicsState, SaveRestoreAndPlainParameters) {
  const Renderer::GraphicsState initial = StateAfter("", "<< >>");
  EXPECT_DOUBLE_EQ(initial.flatness, 1.0);
  EXPECT_DOUBLE_EQ(initial.dashPhase, 1.0);
  EXPECT_TRUE(initial.dashArray.empty());
  EXPECT_DOUBLE_EQ(initial.miterLimit, 10.0);
  EXPECT_EQ(initial.renderingIntent, 1);
  const agg::trans_affine& base = initial.ctm;
  const struct {
    const char* content;
    double lineWidth;
    std::vector<double> dash;
    double phase;
    bool sameCtm;
  } cases[] = {
      {"q 1 0 0 1 10 10 cm Q", 1, {}, 1, true},
      {"1 0 0 1 10 10 cm", 1, {}, 1, false},
      {"[3 2] 1 d q [] 0 d Q", 1, {3, 2}, 1, true},
      {"q q 4 w Q Q Q", 1, {}, 1, true},
      // The q inside the path is ignored, so Q finds nothing to restore.
      {"0 0 m q n 5 w Q", 5, {}, 1, true},
      // Inside the path w and d are ignored too.
      {"0 0 m 6 w [1] 0 d n", 1, {}, 1, true},
  };
  for (const auto& c : cases) {
    const Renderer::GraphicsState state = StateAfter(c.content, "<< >>");
    EXPECT_DOUBLE_EQ(state.lineWidth, c.lineWidth) << c.content;
    EXPECT_EQ(state.dashArray, c.dash) << c.content;
    EXPECT_DOUBLE_EQ(state.dashPhase, c.phase) << c.content;
    EXPECT_EQ(state.ctm == base, c.sameCtm) << c.content;
  }
  const Renderer::GraphicsState text = StateAfter("50 Tz 12 TL 2 Tc 3 Tw 1 Ts 2 Tr 0.5 i", "<< >>");
  EXPECT_DOUBLE_EQ(text.horizontalScaling, 0.5);
  EXPECT_DOUBLE_EQ(text.leading, 12);
  EXPECT_DOUBLE_EQ(text.charSpacing, 2);
  EXPECT_DOUBLE_EQ(text.wordSpacing, 3);
  EXPECT_DOUBLE_EQ(text.rise, 1);
  EXPECT_EQ(text.renderMode, 2);
  EXPECT_DOUBLE_EQ(text.flatness, 0.5);
}

// Q brings back the fill colour a fill then paints with.
// The soft mask is kept with the size of the output it was drawn for;
// removing it leaves 0 by 0, and Q brings back the mask saved by q. A
// backdrop or transfer value beyond 1 is taken as 1 (as a byte it would not
// fit: 2 x 255 would be kept as 254).
TEST(RendererGraphicsState, TheSoftMaskKeepsItsSize) {
  const std::string resources = "<< /ExtGState << /M << /SMask << /S /Luminosity /G 10 0 R >> >> "
                                "/B << /SMask << /S /Luminosity /G 10 0 R /BC [3] >> >> "
                                "/T << /SMask << /S /Luminosity /G 10 0 R /TR 11 0 R >> >> "
                                "/None << /SMask /None >> >> >>";
  const std::vector<std::string> group = {
      PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS "
                         "/DeviceGray >>",
                         "1 g 0 0 5 10 re f"),
      "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [2] /N 1 >>"};
  const struct {
    const char* content;
    bool masked;
    int backdrop;
  } cases[] = {{"", false, 0},
               {"/M gs", true, 0},
               {"/B gs", true, 255},
               {"/T gs", true, 0}, // the transfer's 2 for white is taken as 1
               {"/M gs /None gs", false, 0},
               {"/M gs q /None gs Q", true, 0},
               {"q /M gs Q", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const Renderer::GraphicsState state = StateAfter(c.content, resources, group);
    ASSERT_EQ(static_cast<bool>(state.softMask), c.masked);
    EXPECT_EQ(state.softMaskWidth, c.masked ? 10u : 0u);
    EXPECT_EQ(state.softMaskHeight, c.masked ? 10u : 0u);
    if (c.masked) {
      ASSERT_EQ(state.softMask->size(), 100u);
      EXPECT_EQ((*state.softMask)[5 * 10 + 2], 255); // the white half
      EXPECT_EQ((*state.softMask)[5 * 10 + 7], c.backdrop);
    }
  }
}

// A soft mask without its group cannot be drawn: the entry is refused
// when the graphics state is read, and the page draws unmasked.
TEST(RendererGraphicsState, ASoftMaskWithoutItsGroupIsRefusedAndThePageDrawsUnmasked) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      OnePage("/N gs 1 0 0 rg 0 0 10 10 re f", "<< /ExtGState << /N << /SMask << /S /Luminosity >> >> >> >>"),
      path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(), nullptr,
                  nullptr);
  EXPECT_FALSE(renderer.GetGraphicsState().softMask);
  EXPECT_EQ(std::vector<int>(PixelAt(buffer, 10, 5, 5), PixelAt(buffer, 10, 5, 5) + 3),
            (std::vector<int>{255, 0, 0}));
}

// The mask is made of every pixel its group paints: with clipping switched
// off the group's box does not bound it, and the mask shows the group's
// paint beyond the box too.
TEST(RendererGraphicsState, TheSoftMaskTakesWhatItsGroupPaintsBeyondItsBoxWithoutClipping) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      OnePage("/M gs", "<< /ExtGState << /M << /SMask << /S /Luminosity /G 10 0 R >> >> >> >>",
              {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 5 10] /Group << /S /Transparency /CS "
                                  "/DeviceGray >>",
                                  "1 g 0 0 10 10 re f")},
              10, 10),
      path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  for (bool clipping : {true, false}) {
    SCOPED_TRACE(clipping ? "clipping" : "no clipping");
    Renderer::Options options;
    options.applyClipping = clipping;
    std::vector<uint8_t> buffer(10 * 10 * 3);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), page->GetDictionary()->Resources, options, nullptr, nullptr);
    const Renderer::GraphicsState state = renderer.GetGraphicsState();
    ASSERT_TRUE(state.softMask);
    ASSERT_EQ(state.softMask->size(), 100u);
    EXPECT_EQ((*state.softMask)[5 * 10 + 2], 255);
    EXPECT_EQ((*state.softMask)[5 * 10 + 8], clipping ? 0 : 255);
  }
}

// A mask that fails after its group was drawn leaves the renderer drawing
// into its own output again: the next render paints the page, not the
// group's buffer, which is gone.
TEST(RendererGraphicsState, AFailedMaskLeavesTheOutputTheTarget) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      OnePage("/A gs", "<< /ExtGState << /A << /SMask << /S /Alpha /G 10 0 R >> >> >> >>",
              {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 g 0 0 10 10 re f")}, 10,
              10),
      path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  std::vector<uint8_t> buffer(10 * 10 * 3);
  Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, false, 0, RectAltUS(0, 0, 10, 10));
  EXPECT_EQ(CodeOf([&]() {
              renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(),
                              Renderer::NoAdjustment, page->GetContent()->GetOperators(),
                              page->GetDictionary()->Resources, Renderer::Options(), nullptr, nullptr);
            }),
            "MUZ::ERR_PDF_UNSUPPORTED_FEATURE");
  EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 255)) << "the group was drawn apart";
  ADP::Content::Operators operators;
  operators.push_back(new ADP::Content::Operator_rg(0, 0, 1));
  operators.push_back(new ADP::Content::Operator_re(0, 0, 10, 10));
  operators.push_back(new ADP::Content::Operator_f());
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  operators, ADP::Dictionary_ResourcePtr(), Renderer::Options(), nullptr, nullptr);
  EXPECT_EQ(std::vector<int>(PixelAt(buffer, 10, 5, 5), PixelAt(buffer, 10, 5, 5) + 3), (std::vector<int>{0, 0, 255}));
}

TEST(RendererGraphicsState, RestoredColourIsTheOnePainted) {
  auto middle = [](const std::string& content) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(content), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(10 * 10);
    Renderer renderer(buffer.data(), 10, 10, DAL::ColorSpaceGray22, {}, false, 0, RectAltUS(0, 0, 10, 10));
    renderer.Render(document->GetCore(), RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                    page->GetContent()->GetOperators(), page->GetDictionary()->Resources, Renderer::Options(),
                    nullptr, nullptr);
    return buffer[5 * 10 + 5];
  };
  const uint8_t half = middle("0.5 g 0 0 10 10 re f");
  EXPECT_NE(half, 255);
  EXPECT_EQ(middle("0.5 g q 1 g Q 0 0 10 10 re f"), half);
  EXPECT_EQ(middle("0.5 g q 1 g 0 0 10 10 re f Q"), 255);
}

TEST(RendererGraphicsState, InitialColoursAreThoseOfTheDefaultSpaceOfTheOutput) {
  const Renderer::GraphicsState plain = StateAfter("", "<< >>");
  ASSERT_TRUE(static_cast<bool>(plain.fillSpace));
  EXPECT_EQ(plain.fillSpace->type, ADP::ColorSpace::DeviceRGB);
  const Renderer::GraphicsState calibrated =
      StateAfter("", "<< /ColorSpace << /DefaultRGB [/CalRGB << /WhitePoint [0.9505 1 1.089] >>] >> >>");
  ASSERT_TRUE(static_cast<bool>(calibrated.fillSpace));
  EXPECT_EQ(calibrated.fillSpace->type, ADP::ColorSpace::CalRGB);
  EXPECT_EQ(calibrated.strokeSpace.GetRef(), calibrated.fillSpace.GetRef());
  EXPECT_EQ(calibrated.fillComponents, (std::vector<double>{0, 0, 0}));
  // What stands for the device space is asked for at every render: a
  // device space the resources name stands for itself, an unusable entry
  // gives the device space; both colours share the one space.
  const struct {
    const char* resources;
    ADP::ColorSpace::Type type;
  } cases[] = {
      {"<< /ColorSpace << /DefaultRGB /DeviceRGB >> >>", ADP::ColorSpace::DeviceRGB},
      {"<< /ColorSpace << /DefaultRGB [/Indexed /DeviceRGB 0 <00FF00>] >> >>", ADP::ColorSpace::DeviceRGB},
      {"<< /ColorSpace << /DefaultGray [/CalGray << /WhitePoint [0.9505 1 1.089] >>] >> >>",
       ADP::ColorSpace::DeviceRGB},
      {"<< /ColorSpace << /DefaultRGB [/CalRGB << /WhitePoint [0.9505 1 1.089] >>] >> >>", ADP::ColorSpace::CalRGB},
  };
  for (const auto& c : cases) {
    const Renderer::GraphicsState state = StateAfter("", c.resources);
    ASSERT_TRUE(static_cast<bool>(state.fillSpace)) << c.resources;
    EXPECT_EQ(state.fillSpace->type, c.type) << c.resources;
    EXPECT_EQ(state.strokeSpace.GetRef(), state.fillSpace.GetRef()) << c.resources;
    EXPECT_EQ(state.fillComponents, (std::vector<double>{0, 0, 0})) << c.resources;
  }
}

TEST(RendererGraphicsState, ColourSpaceNamesAndDeviceColours) {
  auto fillType = [](const std::string& content, const std::string& resources) {
    const Renderer::GraphicsState state = StateAfter(content, resources);
    return state.fillSpace ? static_cast<int>(state.fillSpace->type) : -1;
  };
  // CalCMYK stands for DeviceCMYK; an abbreviation is a resource name like
  // any other, and one the resources lack leaves the space as it was.
  EXPECT_EQ(fillType("/CalCMYK cs", "<< >>"), ADP::ColorSpace::DeviceCMYK);
  EXPECT_EQ(fillType("/G cs", "<< >>"), ADP::ColorSpace::DeviceRGB);
  EXPECT_EQ(fillType("/CMYK cs", "<< /ColorSpace << /CMYK /DeviceGray >> >>"), ADP::ColorSpace::DeviceGray);
  // A device colour leaves the pattern chosen before it; only a new Pattern
  // space empties it.
  const std::string patterns = "<< /Pattern << /P1 10 0 R >> >>";
  const std::vector<std::string> cell = {
      PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 "
                         "/Resources << >>",
                         "0 0 4 4 re f")};
  EXPECT_TRUE(static_cast<bool>(StateAfter("/Pattern cs /P1 scn 0.5 g", patterns, cell).fillTiling));
  EXPECT_FALSE(static_cast<bool>(StateAfter("/Pattern cs /P1 scn 0.5 g /Pattern cs", patterns, cell).fillTiling));
}

// A pattern name picks the tiling or the shading pattern it names and
// empties the other; a name the resources lack changes nothing; the colour
// given with a shading stays out of the state.
TEST(RendererGraphicsState, PatternNamesChooseOnePatternAndUnknownNamesChangeNothing) {
  const std::string patterns = "<< /Pattern << /P1 10 0 R /S1 11 0 R >> >>";
  const std::vector<std::string> objects = {
      PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 "
                         "/Resources << >>",
                         "0 0 4 4 re f"),
      "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 10 0] /Function "
      "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>"};
  const struct {
    const char* content;
    bool tiling;
    bool shading;
  } cases[] = {
      {"/Pattern cs /P1 scn", true, false},
      {"/Pattern cs /S1 scn", false, true},
      {"/Pattern cs /S1 scn /P1 scn", true, false},
      {"/Pattern cs /P1 scn /S1 scn", false, true},
      {"/Pattern cs /P1 scn /Missing scn", true, false},
      {"/Pattern cs /S1 scn /Missing scn", false, true},
      {"/Pattern cs /S1 scn 0.5 sc", false, true},
      {"/Pattern cs /Missing scn", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const Renderer::GraphicsState state = StateAfter(c.content, patterns, objects);
    ASSERT_TRUE(state.fillSpace);
    EXPECT_EQ(state.fillSpace->type, ADP::ColorSpace::Pattern);
    EXPECT_EQ(static_cast<bool>(state.fillTiling), c.tiling);
    EXPECT_EQ(static_cast<bool>(state.fillShading), c.shading);
  }
  EXPECT_EQ(StateAfter("0.2 g /Pattern cs 0.7 /S1 scn", patterns, objects).fillComponents, std::vector<double>{0.2});
  EXPECT_EQ(StateAfter("0.2 g /Pattern cs /P1 scn", patterns, objects).fillComponents, std::vector<double>{0.2});
}

TEST(RendererGraphicsState, AShadingPatternPaintGivesTheCtmBackBitForBit) {
  // A CTM of inexact values, a pattern matrix that scales and moves, and a
  // box: the fill, the stroke and an empty fill leave the CTM as it was.
  const std::string patterns = "<< /Pattern << /S1 10 0 R >> >>";
  const std::vector<std::string> objects = {
      "<< /PatternType 2 /Matrix [0.3 0.1 -0.2 0.7 1.1 2.3] /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
      "/BBox [0 0 7 7] /Coords [0 0 10 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 "
      ">> >> >>"};
  const std::string cm = "0.7071 0.7071 -0.7071 0.7071 3.3 1.7 cm ";
  const Renderer::GraphicsState before = StateAfter(cm, patterns, objects);
  for (const char* paint : {"/Pattern cs /S1 scn 1 1 6 6 re f", "/Pattern CS /S1 SCN 2 w 1 1 m 8 8 l S",
                            "/Pattern cs /S1 scn 1 1 0 0 re f", "/Pattern cs /S1 scn /Pattern CS /S1 SCN 1 1 6 6 re B"}) {
    SCOPED_TRACE(paint);
    const Renderer::GraphicsState after = StateAfter(cm + paint, patterns, objects);
    const double a[6] = {before.ctm.sx, before.ctm.shy, before.ctm.shx, before.ctm.sy, before.ctm.tx, before.ctm.ty};
    const double b[6] = {after.ctm.sx, after.ctm.shy, after.ctm.shx, after.ctm.sy, after.ctm.tx, after.ctm.ty};
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
  }
}

TEST(RendererLineWidth, MinimumWidthFollowsThePageScale) {
  EXPECT_DOUBLE_EQ(Renderer::GetMinimumLineWidth(0, 1, 1), 0.6);
  EXPECT_NEAR(Renderer::GetMinimumLineWidth(0, 2, 3), 0.34, 1e-12);
  EXPECT_DOUBLE_EQ(Renderer::GetMinimumLineWidth(2, 1, 1), 2);
  EXPECT_DOUBLE_EQ(Renderer::GetMinimumLineWidth(0.1, 10, 10), 0.1);
}

TEST(PageImageSize, RoundsAsTheViewersDo) {
  EXPECT_EQ(DAL::Rendering::PageImage::PixelsFor(595.276, 72), 596u);
  EXPECT_EQ(DAL::Rendering::PageImage::PixelsFor(841.89, 150), 1754u);
  EXPECT_EQ(DAL::Rendering::PageImage::PixelsFor(612, 72), 612u);
  EXPECT_EQ(DAL::Rendering::PageImage::PixelsFor(0.1, 72), 1u);
}

TEST(PixelDistanceRule, OnePixelShiftIsNoDifference) {
  PixelDistance::Image a, b;
  a.width = b.width = 10;
  a.height = b.height = 10;
  a.rgb.assign(300, 255);
  b.rgb.assign(300, 255);
  for (int y = 0; y < 10; ++y) {
    a.rgb[(y * 10 + 4) * 3] = a.rgb[(y * 10 + 4) * 3 + 1] = a.rgb[(y * 10 + 4) * 3 + 2] = 0;
    b.rgb[(y * 10 + 5) * 3] = b.rgb[(y * 10 + 5) * 3 + 1] = b.rgb[(y * 10 + 5) * 3 + 2] = 0;
  }
  PixelDistance::Result shifted = PixelDistance::Compare(a, b);
  EXPECT_EQ(shifted.differing, 0u);
  EXPECT_EQ(shifted.ink, 20u);
  // Two columns away is a difference, seen from both images.
  for (int y = 0; y < 10; ++y)
    b.rgb[(y * 10 + 5) * 3] = b.rgb[(y * 10 + 5) * 3 + 1] = b.rgb[(y * 10 + 5) * 3 + 2] = 255;
  for (int y = 0; y < 10; ++y)
    b.rgb[(y * 10 + 7) * 3] = b.rgb[(y * 10 + 7) * 3 + 1] = b.rgb[(y * 10 + 7) * 3 + 2] = 0;
  PixelDistance::Result apart = PixelDistance::Compare(a, b);
  EXPECT_EQ(apart.differing, 20u);
  EXPECT_DOUBLE_EQ(apart.PageShare(), 20.0);
  EXPECT_DOUBLE_EQ(apart.InkShare(), 100.0);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
