// The colour button: what SetColor and the colour dialog store and emit, and
// the face it paints in each state.
#include "app/Widgets/ColorPickerButton.h"
#include "app/Common/UIHelpers.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/ModalScript.h"

#include <QColorDialog>
#include <QImage>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Each test gets its own fixture object, so a colour, checked state or press left on m_button by
// one test doesn't reach the next. The button is never shown: its face is read by rendering it
// into an image, and its dialog is answered by a script while the call that opened it is still
// running.
class ColorPicker : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::DrainModalWatchers();
    // The scale lives outside the fixture, so it is read before being forced to 1 and TearDown
    // puts it back. Swapping these two lines would save 1 and leave later tests with the wrong
    // scale.
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    m_button.resize(40, 20);
  }
  void TearDown() override { SetUIScaleFactor(m_ui); }

  // Pixel (x, y) of the painted face.
  QRgb Pixel(int x, int y) {
    QImage image(m_button.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Filling it first gives a fixed result wherever the face
    // paints nothing or only partly covers.
    image.fill(Qt::white);
    m_button.render(&image);
    return image.pixel(x, y);
  }

  // Runs the dialog through a click; answer chooses its outcome.
  // direct: through the slot itself (a blocked button's click emits nothing).
  void RunDialog(const std::function<void(QColorDialog*)>& answer, bool* sawAlpha = nullptr, bool direct = false) {
    // The script has to exist before the dialog opens, because control is expected back here only
    // after the dialog has been answered.
    AppTest::ModalScript script({[&](QWidget* box) {
                                  auto* dialog = qobject_cast<QColorDialog*>(box);
                                  // A failed ASSERT leaves only this lambda, not the test, so
                                  // answer is then not called.
                                  ASSERT_TRUE(dialog);
                                  // Read before answer runs, since that closes the dialog.
                                  if (sawAlpha)
                                    *sawAlpha = dialog->testOption(QColorDialog::ShowAlphaChannel);
                                  answer(dialog);
                                }},
                                {"QColorDialog"});
    if (direct)
      m_button.ShowColorDialog();
    else
      m_button.click();
    // Fails both when no dialog came up and when more than one was handled.
    EXPECT_EQ(script.Done(), 1);
  }

  double m_ui = 1;
  ColorPickerButton m_button{nullptr};
};

TEST_F(ColorPicker, SetColorStoresDarkerBorderAndEmitsOnlyChanges) {
  QSignalSpy spy(&m_button, &ColorPickerButton::ColorChanged);
  EXPECT_EQ(m_button.GetColor(), QColor(Qt::black));
  EXPECT_TRUE(m_button.text().isEmpty());
  EXPECT_TRUE(m_button.testAttribute(Qt::WA_LayoutUsesWidgetRect));
  m_button.SetColor(Qt::black);
  EXPECT_EQ(spy.count(), 0) << "an equal colour changes nothing";
  m_button.SetColor(QColor(255, 0, 0));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(m_button.GetBorderColor(), QColor(255, 0, 0).darker(200));
  // darker(200) halves the HSV value, and 255 / 2 is cut to 127.
  EXPECT_EQ(m_button.GetBorderColor().red(), 127) << "value halved";
  m_button.SetColor(QColor(255, 0, 0));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(ColorPicker, FaceByState) {
  struct Case {
    const char* name;
    QColor color;
    bool enabled;
    bool checked;
    QColor fill;
    QColor pen;
  };
  const QColor red(255, 0, 0), darkRed = QColor(255, 0, 0).darker(200), translucent(0, 0, 255, 128);
  const Case cases[] = {
      {"opaque red", red, true, false, red, darkRed},
      {"translucent: grey outline", translucent, true, false, translucent, QColor(192, 192, 192)},
      {"disabled: light grey whatever the colour", red, false, false, QColor(243, 243, 243), QColor(192, 192, 192)},
      {"checked keeps its colour", red, true, true, red, darkRed},
  };
  for (const Case& c : cases) {
    // A new button for each row keeps the enabled and checked states of one case out of the next.
    ColorPickerButton button(nullptr);
    button.resize(40, 20);
    button.SetColor(c.color);
    button.setEnabled(c.enabled);
    // Must come before setChecked, which Qt ignores on a button that isn't checkable.
    button.setCheckable(c.checked);
    button.setChecked(c.checked);
    EXPECT_EQ(button.GetFaceFillColor(), c.fill) << c.name;
    EXPECT_EQ(button.GetFacePenColor(), c.pen) << c.name;
  }
  m_button.SetColor(red);
  EXPECT_EQ(Pixel(20, 10), red.rgb()) << "the middle of the face";
  EXPECT_EQ(Pixel(0, 10), darkRed.rgb()) << "the outline";
  m_button.setEnabled(false);
  EXPECT_EQ(Pixel(20, 10), QColor(243, 243, 243).rgb());
}

TEST_F(ColorPicker, HeldMouseShowsBorderColourUnlessChecked) {
  m_button.SetColor(QColor(0, 200, 0));
  m_button.setCheckable(false);
  // Pressing opens the dialog only at release: press alone shows the darker face.
  QTest::mousePress(&m_button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(m_button.IsPressed());
  // Green 200 is halved to 100 while the button is held.
  EXPECT_EQ(m_button.GetFaceFillColor(), QColor(0, 200, 0).darker(200));
  // The mouse is still down here, so the next expectation shows that the checked state wins over
  // the pressed one.
  m_button.setCheckable(true);
  m_button.setChecked(true);
  EXPECT_EQ(m_button.GetFaceFillColor(), QColor(0, 200, 0));
  // Leave without releasing on the button: no click, no dialog.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-50, -50), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&m_button, &release);
  EXPECT_FALSE(m_button.IsPressed());
}

TEST_F(ColorPicker, DialogOffersAlphaOnlyForTranslucentColours) {
  // Starts as the opposite of the first expected answer, so a value that was never written fails
  // the test. The second run likewise starts from false.
  bool alpha = true;
  m_button.SetColor(QColor(10, 20, 30));
  RunDialog([](QColorDialog* d) { d->reject(); }, &alpha);
  EXPECT_FALSE(alpha);
  m_button.SetColor(QColor(10, 20, 30, 128));
  RunDialog([](QColorDialog* d) { d->reject(); }, &alpha);
  EXPECT_TRUE(alpha);
}

TEST_F(ColorPicker, DialogOutcomes) {
  m_button.SetColor(QColor(10, 20, 30));
  // Created after SetColor, so the starting colour isn't counted.
  QSignalSpy spy(&m_button, &ColorPickerButton::ColorChanged);
  RunDialog([](QColorDialog* d) {
    // Picking a colour in the dialog and then cancelling must leave the button untouched.
    d->setCurrentColor(QColor(200, 100, 50));
    d->reject();
  });
  EXPECT_EQ(spy.count(), 0) << "cancelled";
  EXPECT_EQ(m_button.GetColor(), QColor(10, 20, 30));
  RunDialog([](QColorDialog* d) { d->accept(); });
  EXPECT_EQ(spy.count(), 0) << "accepted unchanged";
  RunDialog([](QColorDialog* d) {
    d->setCurrentColor(QColor(200, 100, 50));
    d->accept();
  });
  // An ASSERT, because at(0) below needs an entry to read.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<QColor>(), QColor(200, 100, 50));
  EXPECT_EQ(m_button.GetBorderColor(), QColor(200, 100, 50).darker(200));
  {
    // The blocker silences clicked as well as ColorChanged, so the dialog is opened through the
    // slot. The count therefore stays at the 1 from the accepted change above.
    const QSignalBlocker block(&m_button);
    RunDialog(
        [](QColorDialog* d) {
          d->setCurrentColor(QColor(1, 2, 3));
          d->accept();
        },
        nullptr, true);
  }
  EXPECT_EQ(spy.count(), 1) << "blocked: stored but not emitted";
  EXPECT_EQ(m_button.GetColor(), QColor(1, 2, 3));
}

} // namespace
