// The picture buttons without theme folders: state pictures named by fixed
// suffixes, a picture push button drawing its text over its face, and a
// picture button in step with its action.
#include "app/Widgets/ActionPixmapButton.h"
#include "app/Widgets/PixmapButton.h"
#include "app/Widgets/PushButton.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace PictureButtonsTesting {

// Makes the directory when it is missing and does nothing more when it exists, so it can be called
// for each path. The tests share the one folder, so each picture set needs a base name of its own
// (face, other, act).
QString Folder() {
  const QString folder = AppTest::TempPath("picturebuttons");
  QDir().mkpath(folder);
  return folder;
}

// The square is one solid colour, so a pixel sampled well inside it has that colour at whatever
// size it is drawn. The helper returns void because a fatal assertion needs that, and a failed
// open leaves only this helper: the calling test goes on.
void WriteSvg(const QString& path, const char* colour) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\" viewBox=\"0 0 4 4\">"
                        "<rect width=\"4\" height=\"4\" fill=\"") +
             colour + "\"/></svg>");
}

// The image starts transparent, so a pixel that nothing paints keeps alpha 0, which the focus
// check below relies on. QWidget::render also works on a hidden widget, so a button can be grabbed
// without being shown.
QImage Grab(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  widget.render(&image);
  return image;
}

// Stands in for the pointer. sendEvent delivers before it returns, so the caller can check the
// hover picture on the next line.
void Enter(QWidget& widget) {
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&widget, &enter);
}

void Leave(QWidget& widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&widget, &leave);
}

TEST(PictureButtons, StatePicturesAreTheBaseNameWithTheirSuffixes) {
  // None of these tests writes a close picture: the expected paths must come out even though no
  // such file was made.
  const QString base = Folder() + "/close.svg";
  Vyk::PixmapButton pixmap(base, 16, 12, nullptr);
  // The second argument picks the naming: true gives a dash and a capitalised state, false an
  // underscore and the lower-case names that PixmapButton uses. Pressed is thus close-Pressed.svg
  // or close_down.svg.
  Vyk::PushButton dash(base, true, "Go", 12, nullptr);
  Vyk::PushButton underscore(base, false, "Go", 12, nullptr);
  const struct {
    Vyk::ImageState state;
    const char* pixmap;
    const char* dash;
  } cases[] = {
      {Vyk::ImageState::Normal, "close_normal.svg", "close-Normal.svg"},
      {Vyk::ImageState::Pressed, "close_down.svg", "close-Pressed.svg"},
      {Vyk::ImageState::Hover, "close_hover.svg", "close-Hover.svg"},
      {Vyk::ImageState::Disabled, "close_disabled.svg", "close-Disabled.svg"},
      {Vyk::ImageState::Focus, "close_focus.svg", "close-Focus.svg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pixmap.GetStateImages().GetPath(c.state), Folder() + "/" + c.pixmap);
    EXPECT_EQ(underscore.GetStateImages().GetPath(c.state), Folder() + "/" + c.pixmap);
    EXPECT_EQ(dash.GetStateImages().GetPath(c.state), Folder() + "/" + c.dash);
  }
  EXPECT_TRUE(pixmap.GetStateImages().IsSvg());
  // The suffix goes before the last dot only, and the extension keeps its case: a.b.PNG becomes
  // a.b_hover.PNG.
  Vyk::PixmapButton png(Folder() + "/a.b.PNG", 8, 8, nullptr);
  EXPECT_EQ(png.GetStateImages().GetPath(Vyk::ImageState::Hover), Folder() + "/a.b_hover.PNG");
  EXPECT_FALSE(png.GetStateImages().IsSvg());
  // An empty path changes nothing.
  png.SetImage(QString());
  EXPECT_EQ(png.GetStateImages().GetPath(Vyk::ImageState::Hover), Folder() + "/a.b_hover.PNG");
  // Sizes: the picture, and with a caption the spacing and the caption.
  EXPECT_EQ(pixmap.sizeHint(), QSize(16, 12));
  EXPECT_EQ(pixmap.focusPolicy(), Qt::NoFocus);
  Vyk::PixmapButton captioned(base, 16, 12, "Caption", nullptr);
  // The caption's width depends on the font, so only a lower bound is checked: the 16 of the
  // picture plus the scaled spacing of 5.
  EXPECT_GT(captioned.sizeHint().width(), 16 + Vyk::UIScaled(5));
  EXPECT_NE(captioned.focusPolicy(), Qt::NoFocus);
}

TEST(PictureButtons, APushButtonPaintsItsStatePictureUnderItsText) {
  WriteSvg(Folder() + "/face_normal.svg", "#00ff00");
  WriteSvg(Folder() + "/face_hover.svg", "#0000ff");
  WriteSvg(Folder() + "/other_normal.svg", "#ff0000");
  // The text is empty so that no glyph can cover a sampled pixel.
  Vyk::PushButton button(Folder() + "/face.svg", false, "", 12, nullptr);
  button.resize(40, 20);
  EXPECT_EQ(Grab(button).pixelColor(20, 10), QColor(0, 255, 0));
  Enter(button);
  EXPECT_TRUE(button.GetCurrentPicture().endsWith("face_hover.svg"));
  // The button is 40 x 20 and the picture square. Drawn centred with its proportions kept, it
  // would cover only x from 10 to 29 and leave (1, 1) bare.
  EXPECT_EQ(Grab(button).pixelColor(1, 1), QColor(0, 0, 255)) << "stretched over the whole button";
  Leave(button);
  // Focus without the pointer: the focus picture, which does not exist, so
  // only the text would show.
  button.setFocusPolicy(Qt::StrongFocus);
  button.show();
  button.activateWindow();
  button.setFocus();
  // The window system may refuse to activate the window, so these checks run only when focus was
  // really gained.
  if (button.hasFocus()) {
    EXPECT_TRUE(button.GetCurrentPicture().endsWith("face_focus.svg"));
    EXPECT_EQ(Grab(button).pixelColor(20, 10).alpha(), 0);
  }
  // With focus kept, the button would look for other_focus.svg below instead of the normal
  // picture.
  button.clearFocus();
  button.hide();
  button.SetImage(Folder() + "/other.svg", false);
  EXPECT_EQ(Grab(button).pixelColor(20, 10), QColor(255, 0, 0)) << "at the next paint";
  button.setEnabled(false);
  EXPECT_TRUE(button.GetCurrentPicture().endsWith("other_disabled.svg"));
}

TEST(PictureButtons, AnActionButtonFollowsItsAction) {
  QAction action("Act", nullptr);
  int triggered = 0;
  QObject::connect(&action, &QAction::triggered, [&]() { ++triggered; });
  Vyk::ActionPixmapButton button(&action, Folder() + "/act.svg", 10, 10, nullptr);
  EXPECT_TRUE(button.actions().contains(&action));
  EXPECT_EQ(button.text(), "") << "no caption";
  button.click();
  EXPECT_EQ(triggered, 1);
  action.setEnabled(false);
  EXPECT_FALSE(button.isEnabled());
  action.setEnabled(true);
  EXPECT_TRUE(button.isEnabled());

  // Made checkable later: a click toggles, and the checked state is not copied then.
  action.setChecked(false);
  action.setCheckable(true);
  // Comes after setCheckable, since a QAction that is not checkable emits no toggled signal for
  // the button to follow.
  action.setChecked(true);
  EXPECT_TRUE(button.isCheckable());
  EXPECT_TRUE(button.isChecked()) << "the action's toggle reaches the button";
  // One click must flip both sides once. A second flip through the other side would leave them
  // checked again.
  button.click();
  EXPECT_FALSE(action.isChecked()) << "the button's toggle reaches the action";
  EXPECT_FALSE(button.isChecked());
  action.toggle();
  EXPECT_TRUE(button.isChecked());

  // Back to a plain action: a click triggers again.
  action.setCheckable(false);
  EXPECT_FALSE(button.isCheckable());
  // Counted from here, so the check does not depend on what the clicks of the checkable phase
  // added.
  const int before = triggered;
  button.click();
  EXPECT_EQ(triggered, before + 1);

  // Bound to another action: the first one no longer hears the button.
  QAction other("Other", nullptr);
  int otherTriggered = 0;
  QObject::connect(&other, &QAction::triggered, [&]() { ++otherTriggered; });
  // Locals are destroyed in reverse order, so this action goes while the button is still bound to
  // it, and the button has to outlive it.
  button.Bind(&other);
  const int first = triggered;
  button.click();
  EXPECT_EQ(triggered, first);
  EXPECT_EQ(otherTriggered, 1);
}

} // namespace PictureButtonsTesting
