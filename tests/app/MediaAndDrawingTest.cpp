/*
 * Checks three free helpers that need neither a document nor a window: the file extension for a
 * media type, the rectangle round a list of points and the fading of an image to an opacity. The
 * first and the last run over tables of input and expected result, and no case depends on another.
 */
#include "app/Common/DrawingUtilities.h"
#include "app/Common/MediaTypes.h"
#include "app/Common/UIHelpers.h"

#include <QImage>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// The type must match exactly: other capitals, a parameter or a leading blank give an empty
// extension, as an unknown type does.
TEST(MediaTypes, ExtensionsTable) {
  struct Case {
    const char* type;
    const char* extension;
  } cases[] = {{"video/avi", "avi"},     {"audio/mp4", "mp4a"},       {"audio/aiff", "aiff"},
               {"audio/x-aiff", "aiff"},  {"audio/mpeg3", "mp3"},      {"video/ogg", "ogg"},
               {"video/x-matroska", "mkv"}, {"audio/mpeg", ""},        {"Audio/MPEG3", ""},
               {"audio/mpeg3; x=1", ""},  {" video/mp4", ""},          {"application/pdf", ""},
               {"", ""},                  {"video/", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::GetMediaTypeExtension(c.type), QString(c.extension)) << c.type;
}

TEST(Drawing, BoundingRectOfPoints) {
  // x runs from 1 to 4 and y from -1 to 5, hence 3 wide and 6 high.
  EXPECT_EQ(Vyk::PathBoundingRect({QPointF(1, 2), QPointF(4, -1), QPointF(3, 5)}), QRectF(1, -1, 3, 6));
  EXPECT_TRUE(Vyk::PathBoundingRect({}).isNull());
}

TEST(Drawing, ImageOpacityTable) {
  struct Case {
    QColor pixel;
    QColor key;
    double opacity;
    QColor expected;
  } cases[] = {
      {QColor(255, 0, 0), QColor(255, 255, 255, 0), 0.7, QColor(255, 0, 0, 179)},
      {QColor(255, 255, 255, 0), QColor(255, 255, 255, 0), 0.7, QColor(255, 255, 255, 0)},
      {QColor(255, 255, 255, 10), QColor(255, 255, 255, 0), 0.7, QColor(255, 255, 255, 179)},
      // A clear pixel of another colour stays clear: no dark box round the stamp.
      {QColor(0, 0, 0, 0), QColor(255, 255, 255, 0), 0.7, QColor(0, 0, 0, 0)},
      {QColor(10, 20, 30), QColor(), 0.5, QColor(10, 20, 30, 128)},
      {QColor(10, 20, 30), QColor(), 1.5, QColor(10, 20, 30, 255)},
      {QColor(10, 20, 30), QColor(), -1, QColor(10, 20, 30, 0)},
  };
  // The opacity replaces a pixel's alpha and doesn't scale it: alpha 10 at 0.7 becomes 0.7 * 255 =
  // 178.5, rounded to 179, not 7. Opacities beyond 0 and 1 are clamped.
  for (const Case& c : cases) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, c.pixel);
    image.setPixelColor(1, 0, c.pixel);
    Vyk::ApplyImageOpacity(image, c.key, c.opacity);
    EXPECT_EQ(image.pixelColor(1, 0).rgba(), c.expected.rgba()) << c.opacity;
  }
}

TEST(Drawing, PremultipliedImagesKeepTheirColours) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(200, 100, 50, 255));
  Vyk::ApplyImageOpacity(image, QColor(), 0.5);
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(image.pixelColor(0, 0).rgba(), QColor(200, 100, 50, 128).rgba());
}

} // namespace
