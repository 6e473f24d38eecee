// The dash pattern box: its 26 built-in rows, selecting known and new
// patterns, and the samples drawn in the line colour.
#include "app/Widgets/DashPatternComboBox.h"
#include "app/Common/UIHelpers.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

class DashPatternComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
  }
  void TearDown() override { SetUIScaleFactor(m_ui); }
  static DashPattern Pattern(const QVector<double>& dashes, double phase = 0) {
    DashPattern p;
    p.dashes = dashes;
    p.phase = phase;
    return p;
  }
  // Pixels of a colour along the middle row of an image.
  static int CountOnMiddleRow(const QImage& image, QRgb colour) {
    int n = 0;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    return n;
  }
  double m_ui = 1;
};

TEST_F(DashPatternComboBoxTest, TheBuiltInRowsAndSelection) {
  DashPatternComboBox box(nullptr);
  ASSERT_EQ(box.GetPatternCount(), 26);
  ASSERT_EQ(box.count(), 26);
  EXPECT_TRUE(box.GetPattern(0).dashes.isEmpty());
  EXPECT_EQ(box.GetPattern(16).dashes, QVector<double>({4, 2, 4, 2, 4, 2, 2, 2}));
  const DashPattern last = box.GetPattern(25);
  ASSERT_EQ(last.dashes.size(), 22);
  EXPECT_EQ(last.dashes[0], 40);
  EXPECT_EQ(last.dashes.count(2.0), 10);
  EXPECT_EQ(last.dashes.count(3.0), 11);
  struct Case {
    const char* what;
    DashPattern pattern;
    int row;
    int count;
  };
  const Case cases[] = {
      {"a built-in pattern", Pattern({2, 2}), 1, 26},
      {"a new one is appended", Pattern({3, 1}), 26, 27},
      {"and found again", Pattern({3, 1}), 26, 27},
      {"another phase is another pattern", Pattern({2, 2}, 1), 27, 28},
      {"solid", Pattern({}), 0, 28},
  };
  for (const Case& c : cases) {
    box.SelectPattern(c.pattern);
    EXPECT_EQ(box.currentIndex(), c.row) << c.what;
    EXPECT_EQ(box.GetPatternCount(), c.count) << c.what;
    EXPECT_EQ(box.count(), c.count) << c.what;
    EXPECT_TRUE(DashPatternComboBox::SamePattern(box.GetCurrentPattern(), c.pattern)) << c.what;
  }
  EXPECT_EQ(box.IndexOfPattern(Pattern({9, 9})), -1);
}

TEST_F(DashPatternComboBoxTest, SamplesAreDrawnInTheLineColourAndHighlightedRowsInTheirs) {
  DashPatternComboBox box(nullptr);
  box.resize(160, 26);
  box.SetLineColor(QColor(255, 0, 0));
  // The closed box: a solid red line, then a dashed one with gaps.
  QImage solid(box.size(), QImage::Format_RGB32);
  box.render(&solid);
  box.SelectPattern(Pattern({4, 4}));
  QImage dashed(box.size(), QImage::Format_RGB32);
  box.render(&dashed);
  const int solidRed = CountOnMiddleRow(solid, qRgb(255, 0, 0));
  const int dashedRed = CountOnMiddleRow(dashed, qRgb(255, 0, 0));
  EXPECT_GE(solidRed, 160 - 30 - 4) << "from 10 to the arrow's room";
  EXPECT_GT(dashedRed, solidRed / 3);
  EXPECT_LT(dashedRed, solidRed * 2 / 3) << "half of it gaps";
  // Disabled: no sample.
  box.setEnabled(false);
  QImage off(box.size(), QImage::Format_RGB32);
  box.render(&off);
  EXPECT_EQ(CountOnMiddleRow(off, qRgb(255, 0, 0)), 0);

  // Rows: plain in red, selected in the palette's highlighted text on the highlight.
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 120, 20);
  option.palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
  option.palette.setColor(QPalette::HighlightedText, QColor(0, 255, 0));
  const QModelIndex row = box.model()->index(0, 0);
  for (const bool selected : {false, true}) {
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
    {
      QPainter painter(&image);
      box.GetDelegate()->paint(&painter, option, row);
    }
    // From x 10 to x 109, and the solid pen's square caps one pixel beyond.
    EXPECT_EQ(CountOnMiddleRow(image, selected ? qRgb(0, 255, 0) : qRgb(255, 0, 0)), 102) << selected;
    EXPECT_EQ(image.pixel(2, 2) & 0xffffff, selected ? 0x0000c8u : 0xffffffu) << selected;
  }
}

} // namespace

namespace {

namespace Vyk = Brevanteclor::Vyk;

// The owner's cap style, set through the slot by name, reaches dashed samples;
// a value outside the three leaves the pen's own cap, and solid samples keep it.
TEST_F(DashPatternComboBoxTest, DashedSamplesTakeTheOwnersCapStyle) {
  Vyk::DashPatternComboBox box(nullptr);
  const Vyk::DashPattern dashed = box.GetPattern(1);
  const Vyk::DashPattern solid = box.GetPattern(0);
  EXPECT_EQ(box.PenOfPattern(dashed).capStyle(), Qt::FlatCap) << "flat until the owner says otherwise";
  const struct {
    int style;
    Qt::PenCapStyle cap;
  } cases[] = {{Vyk::LINE_CAP_ROUND, Qt::RoundCap},
               {Vyk::LINE_CAP_SQUARE, Qt::SquareCap},
               {Vyk::LINE_CAP_FLAT, Qt::FlatCap},
               {7, QPen().capStyle()}};
  for (const auto& c : cases) {
    ASSERT_TRUE(QMetaObject::invokeMethod(
        &box, "SetLineCapStyle", Q_ARG(Brevanteclor::Vyk::LineCapStyle, static_cast<Vyk::LineCapStyle>(c.style))))
        << c.style;
    EXPECT_EQ(box.PenOfPattern(dashed).capStyle(), c.cap) << c.style;
    EXPECT_EQ(box.PenOfPattern(solid).capStyle(), QPen().capStyle()) << c.style;
  }
}

} // namespace
