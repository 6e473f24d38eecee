// Picture buttons: one picture per state, the theme's pictures, clicks, the
// caption button's size and caption, and the shipped footer artwork.
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/ImageCaptionButton.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Each test gets a fresh folder of one-colour pictures, the Dark theme and a UI scale of 1, so a
// single pixel tells which state's picture was drawn. The scale and the theme outlive a test,
// which is why TearDown sets both again.
class ImageButtons : public ::testing::Test {
protected:
  // The old scale is read before it is overwritten. The folder check is fatal: when it fails,
  // SetUp ends there and the test body does not run.
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
    ASSERT_TRUE(m_dir.isValid());
    // Solid pictures, one colour per state; no focus picture, so focus takes
    // the hover one.
    Write("Btn-Normal.svg", "#ff0000");
    Write("Btn-Hover.svg", "#00ff00");
    Write("Btn-Pressed.svg", "#0000ff");
    Write("Btn-Disabled.svg", "#808080");
    Write("Bare-Normal.svg", "#ff0000");
    // The upper-case ending checks that a drawing is recognised whatever the case of its suffix.
    Write("Caps-Normal.SVG", "#ffff00");
  }
  void TearDown() override {
    SetUIScaleFactor(m_ui);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  // The ASSERT leaves only this function, so a caller carries on after a failed open. The file is
  // closed, and so flushed, when it goes out of scope, before a button reads it. An existing file
  // of the same name is replaced.
  void Write(const QString& name, const char* colour) {
    QFile file(m_dir.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
                       "fill='%1'/></svg>")
                   .arg(colour)
                   .toUtf8());
  }
  // Also builds base names such as Btn.svg that do not exist on disk: the button puts the state
  // before the suffix, giving Btn-Normal.svg.
  QString Path(const QString& name) const { return m_dir.path() + "/" + name; }
  // grab() renders the widget even when it was never shown. The middle is taken from the image's
  // own size, not the widget's, so it stays right if the screen has more than one pixel per unit.
  static QColor Centre(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  }
  // Sent straight to the widget, so hovering depends on neither the real pointer nor a visible
  // window.
  static void Enter(QWidget& widget) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&widget, &enter);
  }
  static void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
  }
  // Removes the folder with its pictures when the fixture is destroyed. GoogleTest builds a new
  // fixture for each test, so files one test adds are not seen by the next.
  QTemporaryDir m_dir;
  double m_ui = 1;
};

TEST_F(ImageButtons, EachStateShowsItsPicture) {
  struct Case {
    const char* what;
    bool enabled, checked, hovered, held;
    QColor expected;
  };
  // The rows fix the precedence: disabled beats everything, then held, then hover, then checked,
  // then normal. A checked button under the pointer is therefore green (hover), not blue
  // (pressed).
  const Case cases[] = {
      {"normal", true, false, false, false, QColor(255, 0, 0)},
      {"hover", true, false, true, false, QColor(0, 255, 0)},
      {"held under the pointer", true, false, true, true, QColor(0, 0, 255)},
      {"checked", true, true, false, false, QColor(0, 0, 255)},
      {"checked under the pointer", true, true, true, false, QColor(0, 255, 0)},
      {"disabled", false, false, false, false, QColor(128, 128, 128)},
      {"disabled, checked and hovered", false, true, true, false, QColor(128, 128, 128)},
  };
  for (const Case& c : cases) {
    ImageButton button(Path("Btn.svg"), nullptr);
    button.setFixedSize(20, 20);
    button.setCheckable(true);
    button.setChecked(c.checked);
    button.setEnabled(c.enabled);
    if (c.hovered)
      Enter(button);
    if (c.held)
      QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Centre(button), c.expected) << c.what;
    // The picture fills the whole button: corners too.
    EXPECT_EQ(button.grab().toImage().pixelColor(0, 19), c.expected) << c.what;
    // Ends the press while the button still exists, so none is left open when the next case builds
    // its own.
    if (c.held)
      QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  }
}

// The click both checks the button and leaves it hovered. Hover wins, so the picture stays green
// until Leave, and only then does the checked state show as blue.
TEST_F(ImageButtons, CheckedButtonShowsPressedOnceThePointerLeaves) {
  ImageButton button(Path("Btn.svg"), nullptr);
  button.setFixedSize(16, 16);
  button.setCheckable(true);
  Enter(button);
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
  ASSERT_TRUE(button.isChecked());
  EXPECT_EQ(Centre(button), QColor(0, 255, 0));
  Leave(button);
  EXPECT_EQ(Centre(button), QColor(0, 0, 255));
}

TEST_F(ImageButtons, FocusedButtonShowsTheFocusPictureOrElseTheHoverOne) {
  // Own has a focus picture and no hover one, Btn the reverse, so the two buttons take different
  // routes to their focus picture.
  Write("Own-Normal.svg", "#ff0000");
  Write("Own-Focus.svg", "#ff00ff");
  QWidget window;
  auto* borrowed = new ImageButton(Path("Btn.svg"), &window);
  auto* own = new ImageButton(Path("Own.svg"), &window);
  borrowed->setGeometry(0, 0, 10, 10);
  own->setGeometry(20, 0, 10, 10);
  window.show();
  // A widget gets keyboard focus only in the active window; without this the fatal hasFocus()
  // checks would stop the test.
  QApplication::setActiveWindow(&window);
  borrowed->setFocus();
  ASSERT_TRUE(borrowed->hasFocus());
  EXPECT_EQ(Centre(*borrowed), QColor(0, 255, 0));
  own->setFocus();
  ASSERT_TRUE(own->hasFocus());
  EXPECT_EQ(Centre(*own), QColor(255, 0, 255));
  EXPECT_EQ(Centre(*borrowed), QColor(255, 0, 0));
}

// Opening the menu runs an event loop inside the mouse press, which does not return until the menu
// closes. The closing must therefore be queued before the press, or the test would hang. The flag
// records that the menu was really open when the timer fired.
TEST_F(ImageButtons, ButtonWithAMenuRestsOnceTheMenuHasClosed) {
  ImageButton button(Path("Btn.svg"), nullptr);
  button.setFixedSize(16, 16);
  QMenu menu;
  menu.addAction("item");
  button.setMenu(&menu);
  button.show();
  Enter(button);
  bool ran = false;
  QTimer::singleShot(0, &menu, [&]() {
    ran = menu.isVisible();
    menu.close();
  });
  QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
  EXPECT_TRUE(ran);
  // The pointer has not left, yet the resting picture shows.
  EXPECT_EQ(Centre(button), QColor(255, 0, 0));
}

TEST_F(ImageButtons, StatePicturesFollowTheSuffixTable) {
  ImageButton button(Path("Btn.svg"), nullptr);
  const ButtonStateImages& images = button.GetStateImages();
  EXPECT_EQ(images.GetPath(ImageState::Normal), Path("Btn-Normal.svg"));
  EXPECT_EQ(images.GetPath(ImageState::Hover), Path("Btn-Hover.svg"));
  EXPECT_EQ(images.GetPath(ImageState::Focus), Path("Btn-Hover.svg"));
  EXPECT_EQ(images.GetPath(ImageState::Pressed), Path("Btn-Pressed.svg"));
  EXPECT_EQ(images.GetPath(ImageState::Disabled), Path("Btn-Disabled.svg"));
  EXPECT_TRUE(images.IsSvg());
  // Only Caps-Normal.SVG exists. The yellow centre shows that the file is drawn as well as classed
  // as SVG.
  ImageButton caps(Path("Caps.SVG"), nullptr);
  caps.setFixedSize(10, 10);
  EXPECT_TRUE(caps.GetStateImages().IsSvg());
  EXPECT_EQ(Centre(caps), QColor(255, 255, 0));
}

// A bitmap asked for but shipped only as a drawing: the drawing is shown.
TEST_F(ImageButtons, AMissingBitmapFallsBackToItsDrawing) {
  // No Btn-*.png exists, so the paths switch to .svg, and IsSvg() follows the file found rather
  // than the name asked for.
  ImageButton button(Path("Btn.png"), nullptr);
  const ButtonStateImages& images = button.GetStateImages();
  EXPECT_EQ(images.GetPath(ImageState::Normal), Path("Btn-Normal.svg"));
  EXPECT_EQ(images.GetPath(ImageState::Pressed), Path("Btn-Pressed.svg"));
  EXPECT_TRUE(images.IsSvg());
  ImageButton none(Path("Nothing.png"), nullptr);
  EXPECT_EQ(none.GetStateImages().GetPath(ImageState::Normal), "");
}

// The same for pictures named by a fixed suffix table (push buttons): a
// bitmap base with only drawings beside it draws the drawings; with neither,
// the bitmap names stay and nothing is drawn.
TEST_F(ImageButtons, ASuffixNamedBitmapFallsBackToItsDrawing) {
  // Read by position: the first entry names the Normal file and the second the Pressed one, so
  // reordering the array gives states the wrong files.
  const char* const dash[5] = {"-Normal", "-Pressed", "-Hover", "-Disabled", "-Focus"};
  const struct {
    const char* base;
    const char* normal;
    const char* pressed;
    bool svg;
  } cases[] = {
      {"Btn.png", "Btn-Normal.svg", "Btn-Pressed.svg", true},
      {"Btn.svg", "Btn-Normal.svg", "Btn-Pressed.svg", true},
      {"Nothing.png", "Nothing-Normal.png", "Nothing-Pressed.png", false},
  };
  for (const auto& c : cases) {
    ButtonStateImages images;
    images.ResolveWithSuffixes(Path(c.base), dash);
    EXPECT_EQ(images.GetPath(ImageState::Normal), Path(c.normal)) << c.base;
    EXPECT_EQ(images.GetPath(ImageState::Pressed), Path(c.pressed)) << c.base;
    EXPECT_EQ(images.IsSvg(), c.svg) << c.base;
  }
}

// A button without any image supplies the reference colour for nothing drawn. It is disabled and
// of the same size, to match the bare button it is compared with. A missing disabled picture is
// left empty and does not fall back to the normal one.
TEST_F(ImageButtons, MissingPictureDrawsNothing) {
  ImageButton nothing(QString(), nullptr);
  nothing.setFixedSize(12, 12);
  nothing.setEnabled(false);
  const QColor background = Centre(nothing);
  ImageButton bare(Path("Bare.svg"), nullptr);
  bare.setFixedSize(12, 12);
  EXPECT_EQ(Centre(bare), QColor(255, 0, 0));
  bare.setEnabled(false);
  EXPECT_EQ(bare.GetStateImages().GetPath(ImageState::Disabled), "");
  EXPECT_EQ(Centre(bare), background);
}

TEST_F(ImageButtons, EmptyImageKeepsThePictures) {
  ImageButton button(Path("Btn.svg"), nullptr);
  button.setFixedSize(12, 12);
  button.SetImage(QString());
  EXPECT_EQ(Centre(button), QColor(255, 0, 0));
  // A theme change after the empty SetImage() must still find the earlier pictures; they lie
  // outside the theme folders, so the colour stays red.
  button.SetUITheme(Light);
  EXPECT_EQ(Centre(button), QColor(255, 0, 0));
  button.SetImage(Path("Caps.SVG"));
  EXPECT_EQ(Centre(button), QColor(255, 255, 0));
}

TEST_F(ImageButtons, ClickEmitsOnceAndDrawsNoText) {
  ImageButton button(Path("Btn.svg"), nullptr);
  button.setFixedSize(20, 20);
  EXPECT_TRUE(button.text().isEmpty());
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  // No Enter is sent, so the button is not hovered and returns to the normal picture on release.
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(clicked.count(), 1);
  // Released: the resting picture again.
  EXPECT_EQ(Centre(button), QColor(255, 0, 0));
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ImageButtons, ThemeSwitchTakesTheOtherThemesPictures) {
  const QString base = ":/Images/FooterToolBar/Next.svg";
  ImageButton button(base, nullptr);
  button.setFixedSize(24, 24);
  EXPECT_EQ(button.GetStateImages().GetPath(ImageState::Normal), ":/Images/D/FooterToolBar/Next-Normal.svg");
  const QColor dark = Centre(button);
  QWidget window;
  // The theme is applied through the window's children, so the button has to be one of them.
  button.setParent(&window);
  ApplyUIThemeToChildren(&window, Light);
  EXPECT_EQ(button.GetStateImages().GetPath(ImageState::Normal), ":/Images/L/FooterToolBar/Next-Normal.svg");
  const QColor light = Centre(button);
  // The glyph is light on the dark theme and dark on the light one.
  EXPECT_GT(dark.lightness(), 150);
  EXPECT_LT(light.lightness(), 100);
  // The window is declared after the button and so destroyed first. It would delete a remaining
  // child, and this one lives on the stack, so it is detached beforehand.
  button.setParent(nullptr);
}

// Passing a caption, even an empty one, adds 5 scaled units to the 16 of the picture and lets the
// button take focus; the form without a caption does neither.
TEST_F(ImageButtons, CaptionButtonSizeAndCaption) {
  ImageCaptionButton plain(Path("Btn.svg"), 16, 12, nullptr);
  ImageCaptionButton empty(Path("Btn.svg"), 16, 12, QString(""), nullptr);
  ImageCaptionButton named(Path("Btn.svg"), 16, 12, "Open", nullptr);
  EXPECT_EQ(plain.sizeHint(), QSize(16, 12));
  EXPECT_EQ(empty.sizeHint(), QSize(16 + UIScaled(5), 12));
  EXPECT_GT(named.sizeHint().width(), empty.sizeHint().width());
  EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
  EXPECT_NE(named.focusPolicy(), Qt::NoFocus);
  // The picture keeps its own size at the top left; the rest is the caption's.
  named.setStyleSheet("QPushButton{color: #000000; background: #ffffff; border: none;}");
  // The height of 30 leaves room under the 12-high picture: (8, 6) is inside it and (8, 20) below
  // it.
  named.resize(named.sizeHint().width(), 30);
  const QImage image = named.grab().toImage();
  EXPECT_EQ(image.pixelColor(8, 6), QColor(255, 0, 0));
  EXPECT_NE(image.pixelColor(8, 20), QColor(255, 0, 0));
  int dark = 0;
  // Columns from 16 on lie right of the picture. With black text on the white background set
  // above, dark pixels there can only come from the caption.
  for (int x = 16; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      dark += image.pixelColor(x, y).lightness() < 100;
  EXPECT_GT(dark, 5);
  named.setEnabled(false);
  EXPECT_EQ(named.grab().toImage().pixelColor(8, 6), QColor(128, 128, 128));
}

// Changing the global theme alone leaves the resolved paths as they are. Setting the same image
// again resolves it anew, now from the L folder.
TEST_F(ImageButtons, CaptionButtonKeepsTheThemeOfItsImage) {
  ImageCaptionButton button(":/Images/FooterToolBar/First.svg", 24, 24, nullptr);
  EXPECT_EQ(button.GetStateImages().GetPath(ImageState::Hover), ":/Images/D/FooterToolBar/First-Hover.svg");
  CommonUIOptions::Instance().SetUITheme(Light);
  EXPECT_EQ(button.GetStateImages().GetPath(ImageState::Hover), ":/Images/D/FooterToolBar/First-Hover.svg");
  button.SetImage(button.GetImage());
  EXPECT_EQ(button.GetStateImages().GetPath(ImageState::Hover), ":/Images/L/FooterToolBar/First-Hover.svg");
}

TEST_F(ImageButtons, ShippedFooterArtworkHasEveryState) {
  const char* names[] = {"First",   "Previous", "Next",       "Last",
                         "RotateCW", "RotateCCW", "ZoomIn",    "ZoomOut",
                         "SinglePage", "SinglePageContinuous", "TwoPage", "TwoPageContinuous"};
  for (UITheme theme : {Dark, Light}) {
    CommonUIOptions::Instance().SetUITheme(theme);
    for (const char* name : names) {
      ImageButton button(QString(":/Images/FooterToolBar/%1.svg").arg(name), nullptr);
      button.setFixedSize(24, 24);
      const ButtonStateImages& images = button.GetStateImages();
      for (ImageState state : {ImageState::Normal, ImageState::Hover, ImageState::Pressed, ImageState::Disabled})
        EXPECT_FALSE(images.GetPath(state).isEmpty()) << name << " " << int(state);
      // Hover and pressed pictures differ from the resting one.
      const QImage normal = button.grab().toImage();
      // The order matters because hover beats checked: the hover picture is grabbed first, then
      // the button is checked, and only after Leave does it show the pressed picture.
      Enter(button);
      const QImage hover = button.grab().toImage();
      button.setCheckable(true);
      button.setChecked(true);
      Leave(button);
      const QImage pressed = button.grab().toImage();
      EXPECT_NE(normal, hover) << name;
      EXPECT_NE(hover, pressed) << name;
      EXPECT_NE(normal, pressed) << name;
    }
  }
}

} // namespace
