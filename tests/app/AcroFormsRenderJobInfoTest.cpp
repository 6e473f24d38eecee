// The records of what a page item's field images were rendered for: the main
// view's asks again on a new zoom or size, the thumbnails' on a new size
// only; neither looks at the interaction mode; the first question is yes.
#include "app/AcroForms/AcroFormsMainViewRenderJobInfo.h"
#include "app/AcroForms/AcroFormsThumbnailViewRenderJobInfo.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Vyk = Brevanteclor::Vyk;

TEST(AcroFormsRenderJobInfo, EachRecordAsksAgainOnlyForWhatItsImagesDependOn) {
  const Vyk::InteractionMode selection{1, 0, 0, false}, annotating{3, 0, 5, false};
  const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  Vyk::AcroFormsMainViewRenderJobInfo main;
  Vyk::AcroFormsThumbnailViewRenderJobInfo thumb;
  // Nothing stored yet: even a size of (-1, -1) at zoom 0 would not match,
  // as no page image has that size.
  EXPECT_TRUE(main.HasChanged(QSize(612, 792), selection, 1));
  EXPECT_TRUE(thumb.HasChanged(QSize(100, 130), selection, 1));
  main.Store(QSize(612, 792), selection, 1);
  thumb.Store(QSize(100, 130), selection, 1);
  const struct {
    QSize size;
    Vyk::InteractionMode mode;
    qreal zoom;
    bool mainChanged, thumbChanged;
  } cases[] = {
      {QSize(612, 792), selection, 1, false, true},     {QSize(612, 792), annotating, 1, false, true},
      {QSize(612, 792), selection, 2, true, true},      {QSize(613, 792), selection, 1, true, true},
      {QSize(612, 793), selection, 1, true, true},      {QSize(612, 792), selection, nan, true, true},
      {QSize(100, 130), selection, 1, true, false},     {QSize(100, 130), annotating, 4, true, false},
      {QSize(101, 130), selection, 1, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(main.HasChanged(c.size, c.mode, c.zoom), c.mainChanged) << c.size.width() << " " << c.zoom;
    EXPECT_EQ(thumb.HasChanged(c.size, c.mode, c.zoom), c.thumbChanged) << c.size.width() << " " << c.zoom;
  }
  // A stored NaN zoom never matches, so the main view asks every time.
  main.Store(QSize(612, 792), selection, nan);
  EXPECT_TRUE(main.HasChanged(QSize(612, 792), selection, nan));
  main.Store(QSize(1224, 1584), selection, 2);
  EXPECT_FALSE(main.HasChanged(QSize(1224, 1584), annotating, 2));
}
