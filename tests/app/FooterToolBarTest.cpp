// The footer bar's picture buttons: each shows its artwork, calls the bound
// view once per click, is enabled by the interaction mode alone, and takes
// the other theme's pictures on a theme switch.
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/FooterProbeState.h"
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/FooterToolBarSeparator.h"
#include "app/Widgets/FooterToolBarThemeButton.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/SearchTextComboWidget.h"
#include "app/Widgets/SearchTextWidget.h"
#include "app/Views/DocumentTabView.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeDocView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <QAction>
#include <QSignalSpy>
#include <QTranslator>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

class FooterButtons : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
    ActionManager::DestroyInstance();
  }
  void TearDown() override {
    ActionManager::DestroyInstance();
    CommonUIOptions::Instance().SetUITheme(Dark);
    SetUIScaleFactor(m_ui);
  }
  static ImageCaptionButton* Button(FooterToolBar& bar, const char* name) {
    return bar.findChild<ImageCaptionButton*>(name);
  }
  double m_ui = 1;
};

struct FooterButtonCase {
  const char* name;
  int action; // -1: no action (a rotation or a layout button)
  const char* picture;
  const char* toolTip;
};

const FooterButtonCase kFooterButtons[] = {
    {"first", ActionId::FirstPage, "First", "First Page"},
    {"previous", ActionId::PreviousPage, "Previous", "Previous Page"},
    {"next", ActionId::NextPage, "Next", "Next Page"},
    {"last", ActionId::LastPage, "Last", "Last Page"},
    {"rotateCW", -1, "RotateCW", "Rotate View Clockwise"},
    {"rotateCCW", -1, "RotateCCW", "Rotate View Counterclockwise"},
    {"zoomIn", ActionId::ZoomIn, "ZoomIn", "Zoom In"},
    {"zoomOut", ActionId::ZoomOut, "ZoomOut", "Zoom Out"},
    {"singlePage", -1, "SinglePage", "Single Page View"},
    {"singlePageContinuous", -1, "SinglePageContinuous", "Single Page Continuous View"},
    {"twoPage", -1, "TwoPage", "Two Page View"},
    {"twoPageContinuous", -1, "TwoPageContinuous", "Two Page Continuous View"},
};

TEST_F(FooterButtons, EveryButtonShowsItsPictureForTheTheme) {
  FooterToolBar bar(nullptr, nullptr);
  for (const FooterButtonCase& c : kFooterButtons) {
    ImageCaptionButton* button = Button(bar, c.name);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->size(), QSize(24, 24)) << c.name;
    EXPECT_TRUE(button->text().isEmpty()) << c.name;
    EXPECT_EQ(button->toolTip(), c.toolTip) << c.name;
    EXPECT_EQ(button->GetStateImages().GetPath(ImageState::Normal),
              QString(":/Images/D/FooterToolBar/%1-Normal.png").arg(c.picture))
        << c.name;
    // Something is drawn: some pixel of the glyph is light on the dark theme.
    const QImage image = button->grab().toImage();
    int glyph = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        glyph += image.pixelColor(x, y).lightness() > 150 && image.pixelColor(x, y).alpha() == 255;
    EXPECT_GT(glyph, 10) << c.name;
  }
  bar.SetUITheme(Light);
  for (const FooterButtonCase& c : kFooterButtons)
    EXPECT_EQ(Button(bar, c.name)->GetStateImages().GetPath(ImageState::Pressed),
              QString(":/Images/L/FooterToolBar/%1-Pressed.png").arg(c.picture))
        << c.name;
}

// The bar's buttons and the search box's toggles follow a theme switch.
// Kept from the light theme the program started in, their dark glyphs
// (#3c3f43) stand on the dark bar (55, 55, 55) and cannot be seen.
TEST_F(FooterButtons, TheButtonsStaySeenOnTheBarAfterAThemeSwitch) {
  CommonUIOptions::Instance().SetUITheme(Light);
  FooterToolBar bar(nullptr, nullptr);
  bar.resize(900, 34);
  bar.show();
  auto* box = bar.findChild<SearchTextWidget*>();
  ASSERT_NE(box, nullptr);
  CommonUIOptions::Instance().SetUITheme(Dark);
  bar.SetUITheme(Dark);
  // Enabled, so that the normal pictures show.
  for (QWidget* control : bar.findChildren<QWidget*>())
    control->setEnabled(true);
  QStringList names{"wholeWords", "caseSensitive"};
  for (const FooterButtonCase& c : kFooterButtons)
    names << c.name;
  for (const QString& name : names) {
    auto* button = bar.findChild<ImageCaptionButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    if (name == "wholeWords" || name == "caseSensitive")
      EXPECT_EQ(button->size(), QSize(UIScaled(24), UIScaled(24))) << "a toggle is its picture's size";
    button->setChecked(false);
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(GetThemeColor(Dark, 25));
    button->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        light += image.pixelColor(x, y).lightness() > 150;
    EXPECT_GT(light, 10) << name.toStdString();
  }
}

// Each text a translator sees names its context: the buttons' tips are
// asked for in QObject's, and the tips of the page field, the page count and
// the zoom box are shown as they stand.
class ContextNamingTranslator : public QTranslator {
public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    return QString("%1:%2").arg(context, source);
  }
};

TEST_F(FooterButtons, TheButtonTipsAreTranslatedAsQObjectsTheBoxTipsNot) {
  ContextNamingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  {
    FooterToolBar bar(nullptr, nullptr);
    for (const FooterButtonCase& c : kFooterButtons)
      EXPECT_EQ(Button(bar, c.name)->toolTip(), QString("QObject:") + c.toolTip) << c.name;
    EXPECT_EQ(bar.findChild<QWidget*>("theme")->toolTip(), "QObject:Theme");
    const struct {
      const char* name;
      const char* tip;
    } boxes[] = {{"page", "Current Page"}, {"pageCount", "Number of Pages"}, {"zoom", "Current Zoom"}};
    for (const auto& b : boxes) {
      QWidget* box = bar.findChild<QWidget*>(b.name);
      ASSERT_NE(box, nullptr) << b.name;
      EXPECT_EQ(box->toolTip(), b.tip) << b.name;
    }
  }
  QCoreApplication::removeTranslator(&translator);
}

InteractionMode ModeOf(int mode, bool locked) {
  InteractionMode m;
  m.mode = mode;
  m.locked = locked;
  return m;
}

// The page and zoom buttons call the bound view's own slot once per click,
// even when bound twice; the menu's action for the same step is not
// triggered besides (it would step a second time), and its enabled state
// is not the button's: only the interaction mode enables the bar.
TEST_F(FooterButtons, PageAndZoomButtonsCallTheBoundViewOnceAndFollowOnlyTheMode) {
  FooterToolBar bar(nullptr, nullptr);
  AppTest::FakeDocView view;
  bar.SetMainDocView(&view);
  bar.SetMainDocView(&view);
  bar.SetInteractionMode(ModeOf(1, false));
  for (const FooterButtonCase& c : kFooterButtons) {
    if (c.action < 0)
      continue;
    QAction* action = ActionManager::Instance()->GetAction(c.action);
    ImageCaptionButton* button = Button(bar, c.name);
    action->setEnabled(false);
    EXPECT_TRUE(button->isEnabled()) << c.name;
    QSignalSpy triggered(action, &QAction::triggered);
    view.calls.clear();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    EXPECT_EQ(view.calls.value(c.name), 1) << c.name;
    EXPECT_EQ(view.calls.size(), 1) << c.name;
    EXPECT_EQ(triggered.count(), 0) << c.name;
    // The shortcut is never the button's.
    EXPECT_EQ(button->shortcut(), QKeySequence()) << c.name;
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << c.name;
    action->setEnabled(true);
  }
  // Unbound: the clicks reach the old view no more.
  bar.SetMainDocView(nullptr);
  view.calls.clear();
  for (const FooterButtonCase& c : kFooterButtons)
    if (c.action >= 0)
      QTest::mouseClick(Button(bar, c.name), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_TRUE(view.calls.isEmpty());
  // A busy view disables them all.
  bar.SetInteractionMode(ModeOf(1, true));
  for (const FooterButtonCase& c : kFooterButtons)
    EXPECT_FALSE(Button(bar, c.name)->isEnabled()) << c.name;
}

TEST_F(FooterButtons, CheckedLayoutButtonShowsThePressedPicture) {
  FooterToolBar bar(nullptr, nullptr);
  ImageCaptionButton* two = Button(bar, "twoPage");
  ASSERT_TRUE(two->isCheckable());
  two->setEnabled(true);
  const QImage resting = two->grab().toImage();
  two->setChecked(true);
  const QImage checked = two->grab().toImage();
  EXPECT_NE(checked, resting);
  // The pressed picture has a blue face.
  const QColor face = checked.pixelColor(1, 12);
  EXPECT_GT(face.blue(), face.red() + 60);
}

// The controls the interaction mode switches, and the ones it leaves alone.
const char* const kModeControls[] = {"first",  "previous",   "page",      "pageCount",  "next",
                                     "last",   "rotateCW",   "rotateCCW", "zoomIn",     "zoomOut",
                                     "zoom",   "singlePage", "twoPage",   "twoPageContinuous",
                                     "singlePageContinuous", "SearchBox"};

TEST_F(FooterButtons, InteractionModeEnablesTheControlsButNeverTheThemeButton) {
  FooterToolBar bar(nullptr, nullptr);
  QWidget* theme = bar.findChild<QWidget*>("theme");
  ASSERT_NE(theme, nullptr);
  // The actions themselves are free: only the mode decides here.
  for (const FooterButtonCase& c : kFooterButtons)
    if (c.action >= 0)
      ActionManager::Instance()->GetAction(c.action)->setEnabled(true);
  // A new bar leaves its controls as they are made: only the window's
  // first mode-0 notice (no view in the current tab) turns them off.
  for (const char* name : kModeControls) {
    QWidget* control = bar.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(control->isEnabled()) << name;
  }
  EXPECT_TRUE(theme->isEnabled());
  struct Case {
    int mode;
    bool locked;
    bool enabled;
  };
  const Case cases[] = {{1, false, true}, {1, true, false}, {2, false, true}, {3, true, false},
                        {3, false, true}, {0, false, false}, {0, true, false}, {2, false, true}};
  for (const Case& c : cases) {
    bar.SetInteractionMode(ModeOf(c.mode, c.locked));
    for (const char* name : kModeControls)
      EXPECT_EQ(bar.findChild<QWidget*>(name)->isEnabled(), c.enabled) << name << " mode " << c.mode << c.locked;
    EXPECT_TRUE(theme->isEnabled()) << c.mode;
    for (FooterToolBar::Separator* separator : bar.findChildren<FooterToolBar::Separator*>())
      EXPECT_TRUE(separator->isEnabled()) << c.mode;
  }
  // The menu's action for the same step has no say: the mode alone decides.
  ActionManager::Instance()->GetAction(ActionId::NextPage)->setEnabled(false);
  bar.SetInteractionMode(ModeOf(1, false));
  EXPECT_TRUE(bar.findChild<QWidget*>("next")->isEnabled());
  bar.SetInteractionMode(ModeOf(1, true));
  ActionManager::Instance()->GetAction(ActionId::NextPage)->setEnabled(true);
  EXPECT_FALSE(bar.findChild<QWidget*>("next")->isEnabled());
}

// Enabling and disabling run over the controls in one fixed order: the page
// field, the slash, the zoom box, the four layouts, the search box, then the
// page buttons around the count, the rotations and the zoom steps.
TEST_F(FooterButtons, TheControlsChangeTheirEnabledStateInOneOrder) {
  FooterToolBar bar(nullptr, nullptr);
  for (const FooterButtonCase& c : kFooterButtons)
    if (c.action >= 0)
      ActionManager::Instance()->GetAction(c.action)->setEnabled(true);
  const QStringList order{"page",     "slash",     "zoom", "singlePage", "singlePageContinuous", "twoPage",
                          "twoPageContinuous", "SearchBox", "first", "previous", "pageCount", "next",
                          "last",     "rotateCW",  "rotateCCW", "zoomIn", "zoomOut"};
  struct Recorder : QObject {
    QStringList seen;
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::EnabledChange)
        seen << object->objectName();
      return false;
    }
  } recorder;
  for (const QString& name : order) {
    QWidget* control = bar.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    control->installEventFilter(&recorder);
  }
  bar.SetInteractionMode(ModeOf(0, false));
  EXPECT_EQ(recorder.seen, order);
  recorder.seen.clear();
  bar.SetInteractionMode(ModeOf(1, false));
  EXPECT_EQ(recorder.seen, order);
  recorder.seen.clear();
  bar.SetInteractionMode(ModeOf(1, true));
  EXPECT_EQ(recorder.seen, order);
  QWidget* theme = bar.findChild<QWidget*>("theme");
  EXPECT_TRUE(theme->isEnabled());
}

TEST_F(FooterButtons, LayoutButtonsAreExclusiveAndNoViewShowsTheContinuousLayout) {
  FooterToolBar bar(nullptr, nullptr);
  bar.SetInteractionMode(ModeOf(1, false));
  const char* const layouts[] = {"singlePage", "singlePageContinuous", "twoPage", "twoPageContinuous"};
  for (const char* clicked : layouts) {
    QTest::mouseClick(Button(bar, clicked), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    for (const char* name : layouts)
      EXPECT_EQ(Button(bar, name)->isChecked(), std::string(name) == clicked) << clicked << " " << name;
    // A second click on the checked one does not uncheck it.
    QTest::mouseClick(Button(bar, clicked), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    EXPECT_TRUE(Button(bar, clicked)->isChecked()) << clicked;
  }
  bar.SetInteractionMode(ModeOf(0, false));
  for (const char* name : layouts)
    EXPECT_EQ(Button(bar, name)->isChecked(), std::string(name) == "singlePageContinuous") << name;
}

TEST_F(FooterButtons, ABoundViewShowsItsLayoutAndTakesOneCallPerLayoutClick) {
  FooterToolBar bar(nullptr, nullptr);
  AppTest::FakeDocView view;
  view.viewMode = 2;
  // Bound twice: still one connection per layout button.
  bar.SetMainDocView(&view);
  bar.SetMainDocView(&view);
  bar.SetInteractionMode(ModeOf(1, false));
  // Bound: the zoom box lists the view's factors.
  EXPECT_GT(bar.findChild<QComboBox*>("zoom")->count(), 0);
  // The view's own layout is shown without replaying the button's click.
  EXPECT_TRUE(Button(bar, "twoPage")->isChecked());
  EXPECT_EQ(view.calls.value("twoPage"), 0);
  const char* const layouts[] = {"singlePage", "singlePageContinuous", "twoPage", "twoPageContinuous"};
  for (const char* clicked : layouts) {
    QTest::mouseClick(Button(bar, clicked), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    for (const char* name : layouts)
      EXPECT_EQ(view.calls.value(name), std::string(name) == clicked ? 1 : 0) << clicked << " " << name;
    view.calls.clear();
  }
  // Unbound: a click reaches the old view no more.
  bar.SetMainDocView(nullptr);
  QTest::mouseClick(Button(bar, "singlePage"), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(FooterButtons, TheRotationsTurnTheBoundViewOnceAndLeaveTheMenuActionsAlone) {
  FooterToolBar bar(nullptr, nullptr);
  AppTest::FakeDocView view;
  bar.SetMainDocView(&view);
  bar.SetMainDocView(&view);
  bar.SetInteractionMode(ModeOf(1, false));
  QSignalSpy cw(ActionManager::Instance()->GetAction(ActionId::RotateClockwise), &QAction::triggered);
  QSignalSpy ccw(ActionManager::Instance()->GetAction(ActionId::RotateCounterclockwise), &QAction::triggered);
  QTest::mouseClick(Button(bar, "rotateCW"), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_EQ(view.calls.value("cw"), 1);
  EXPECT_EQ(view.calls.value("ccw"), 0);
  QTest::mouseClick(Button(bar, "rotateCCW"), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_EQ(view.calls.value("cw"), 1);
  EXPECT_EQ(view.calls.value("ccw"), 1);
  // The menu's rotations would turn the view a second time.
  EXPECT_EQ(cw.count(), 0);
  EXPECT_EQ(ccw.count(), 0);
  bar.SetMainDocView(nullptr);
  QTest::mouseClick(Button(bar, "rotateCW"), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_EQ(view.calls.value("cw"), 1);
}

TEST_F(FooterButtons, PageFieldTakesOnlyDigitsAndAnEmptyText) {
  FooterToolBar bar(nullptr, nullptr);
  auto* field = bar.findChild<QLineEdit*>("page");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->validator(), nullptr);
  struct Case {
    const char* text;
    QValidator::State state;
  };
  const Case cases[] = {{"", QValidator::Acceptable},      {"7", QValidator::Acceptable},
                        {"0", QValidator::Acceptable},     {"123456789012", QValidator::Acceptable},
                        {"-3", QValidator::Invalid},       {"3a", QValidator::Invalid},
                        {" 3", QValidator::Invalid},       {"1.5", QValidator::Invalid},
                        {"\u0663", QValidator::Invalid}};
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.text);
    int pos = 0;
    EXPECT_EQ(field->validator()->validate(text, pos), c.state) << c.text;
  }
  // Typing goes through the validator: letters never reach the field.
  bar.SetInteractionMode(ModeOf(1, false));
  field->clear();
  QTest::keyClicks(field, "1x2-");
  EXPECT_EQ(field->text(), "12");
}

TEST_F(FooterButtons, SeparatorsStandBetweenTheGroups) {
  FooterToolBar bar(nullptr, nullptr);
  bar.resize(1400, 34);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QList<FooterToolBar::Separator*> separators = bar.findChildren<FooterToolBar::Separator*>();
  ASSERT_EQ(separators.size(), 5);
  std::sort(separators.begin(), separators.end(),
            [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  // Each separator lies between the named neighbours, 10 pixels (and the
  // spacing of the row that holds the controls) from each.
  QWidget* row = bar.findChild<QWidget*>("first")->parentWidget();
  ASSERT_TRUE(row && row->layout());
  const int gap = 10 + row->layout()->spacing();
  // The theme end sits on the bar itself, not in the row: compare in the
  // bar's coordinates.
  const auto inBar = [&bar](QWidget* w) { return QRect(w->mapTo(&bar, QPoint(0, 0)), w->size()); };
  const char* const between[][2] = {{"last", "rotateCW"},  {"rotateCCW", "zoomIn"},
                                    {"zoom", "singlePage"}, {"twoPageContinuous", "SearchBox"},
                                    {"SearchBox", "theme"}};
  for (int i = 0; i < separators.size(); ++i) {
    FooterToolBar::Separator* s = separators[i];
    EXPECT_EQ(s->size(), QSize(9, 24)) << i;
    EXPECT_EQ(s->GetEnabledImagePath(), ":/Images/D/FooterToolBar/Separator.png") << i;
    QWidget* left = bar.findChild<QWidget*>(between[i][0]);
    QWidget* right = bar.findChild<QWidget*>(between[i][1]);
    ASSERT_TRUE(left && right) << i;
    EXPECT_LT(inBar(left).right(), inBar(s).x()) << i;
    EXPECT_GT(inBar(right).x(), inBar(s).right()) << i;
    if (i < 4) {
      EXPECT_EQ(inBar(s).x() - (inBar(left).right() + 1), gap) << i;
      EXPECT_EQ(inBar(right).x() - (inBar(s).right() + 1), gap) << i;
    }
    // The line is drawn: its middle column differs from the bar's colour.
    const QImage image = s->grab().toImage();
    EXPECT_NE(image.pixelColor(4, 12).rgb(), image.pixelColor(0, 12).rgb()) << i;
  }
  bar.SetUITheme(Light);
  for (FooterToolBar::Separator* s : separators)
    s->SetUITheme(Light);
  EXPECT_EQ(separators[0]->GetEnabledImagePath(), ":/Images/L/FooterToolBar/Separator.png");
}

TEST_F(FooterButtons, BarPaintsTheThemesColourWithATopLine) {
  FooterToolBar bar(nullptr, nullptr);
  bar.resize(900, 34);
  for (UITheme theme : {Dark, Light}) {
    bar.SetUITheme(theme);
    const QImage image = bar.grab().toImage();
    // Right of the search box nothing covers the bar.
    EXPECT_EQ(image.pixelColor(image.width() - 2, 20), GetThemeColor(theme, 25)) << theme;
    // The antialiased top line covers half of the first row: its colour lies
    // between the line's and the bar's, and is not the bar's.
    const QColor top = image.pixelColor(image.width() - 2, 0);
    const QColor line = GetThemeColor(theme, 26);
    const QColor fill = GetThemeColor(theme, 25);
    EXPECT_NE(top, fill) << theme;
    EXPECT_GE(top.red(), std::min(line.red(), fill.red())) << theme;
    EXPECT_LE(top.red(), std::max(line.red(), fill.red())) << theme;
  }
}

TEST_F(FooterButtons, TheThemeButtonSwitchesTheThemeAndFollowsItsPicture) {
  FooterToolBar bar(nullptr, nullptr);
  auto* theme = bar.findChild<FooterToolBar::ThemeButton*>("theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->size(), QSize(24, 24));
  EXPECT_EQ(theme->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(theme->toolTip(), "Theme");
  int switches = 0;
  QObject::connect(&bar, &FooterToolBar::Theme, [&switches]() { ++switches; });
  theme->click();
  EXPECT_EQ(switches, 1);
  // The walk over the window's widgets reaches it on its own.
  const struct {
    UITheme theme;
    const char* folder;
  } cases[] = {{Light, "/L/"}, {Dark, "/D/"}, {Light, "/L/"}};
  for (const auto& c : cases) {
    theme->SetUITheme(c.theme);
    const QString normal = theme->GetStateImages().GetPath(ImageState::Normal);
    EXPECT_TRUE(normal.contains(c.folder)) << normal.toStdString();
    EXPECT_TRUE(normal.contains("Theme")) << normal.toStdString();
  }
}

// The probe tells a GUI test where each control sits, whether the mode
// enabled it and what the boxes hold, read from the bar's own widgets.
TEST_F(FooterButtons, TheProbeDescribesEachShownControlAndTheBoxesTexts) {
  FooterToolBar bar(nullptr, nullptr);
  AppTest::FakeDocView view;
  bar.resize(1400, 34);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  bar.SetMainDocView(&view);
  bar.SetInteractionMode(ModeOf(1, true));
  QJsonObject controls;
  FooterProbeState::Describe(&bar, controls);
  for (const char* name : {"first", "previous", "page", "next", "last", "rotateCW", "rotateCCW", "zoomIn", "zoomOut",
                           "zoom", "singlePage", "singlePageContinuous", "twoPage", "twoPageContinuous", "SearchBox",
                           "theme"}) {
    QWidget* control = bar.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    const QJsonArray place = controls.value(name).toArray();
    ASSERT_EQ(place.size(), 5) << name;
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(place[0].toInt(), at.x()) << name;
    EXPECT_EQ(place[1].toInt(), at.y()) << name;
    EXPECT_EQ(place[2].toInt(), control->width()) << name;
    EXPECT_EQ(place[3].toInt(), control->height()) << name;
    // A busy view disables all but the theme button.
    EXPECT_EQ(place[4].toBool(), std::string(name) == "theme") << name;
  }
  const QJsonObject texts = controls.value("texts").toObject();
  EXPECT_EQ(texts.value("page").toString(), bar.findChild<QLineEdit*>("page")->text());
  EXPECT_EQ(texts.value("pageCount").toString(), bar.findChild<QLabel*>("pageCount")->text());
  EXPECT_EQ(texts.value("zoom").toString(), bar.findChild<QComboBox*>("zoom")->currentText());
  EXPECT_FALSE(texts.value("zoom").toString().isEmpty());
  // A hidden control is left out.
  bar.findChild<QWidget*>("rotateCW")->hide();
  QJsonObject fewer;
  FooterProbeState::Describe(&bar, fewer);
  EXPECT_FALSE(fewer.contains("rotateCW"));
  EXPECT_TRUE(fewer.contains("rotateCCW"));
}

} // namespace

TEST_F(FooterButtons, TheRowKeepsItsHeightAndGapsAndAnEmptyStatusTipHidesNothing) {
  FooterToolBar bar(nullptr, nullptr);
  bar.resize(1400, 34);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  EXPECT_EQ(bar.minimumHeight(), 34);
  EXPECT_EQ(bar.maximumHeight(), 34);
  QWidget* row = bar.findChild<QWidget*>("first")->parentWidget();
  ASSERT_TRUE(row && row->layout());
  EXPECT_EQ(row->layout()->contentsMargins(), QMargins(5, 0, 5, 0));
  EXPECT_EQ(row->layout()->spacing(), 0);
  QWidget* zoom = bar.findChild<QWidget*>("zoom");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->size(), QSize(100, 20));
  struct Gap {
    const char* left;
    const char* right;
    int pixels;
  };
  const Gap gaps[] = {{"first", "previous", 0},        {"previous", "page", 5},
                      {"pageCount", "next", 0},        {"next", "last", 0},
                      {"rotateCW", "rotateCCW", 0},    {"zoomIn", "zoomOut", 0},
                      {"zoomOut", "zoom", 10},         {"singlePage", "singlePageContinuous", 0},
                      {"singlePageContinuous", "twoPage", 5}, {"twoPage", "twoPageContinuous", 10}};
  for (const Gap& g : gaps) {
    QWidget* left = bar.findChild<QWidget*>(g.left);
    QWidget* right = bar.findChild<QWidget*>(g.right);
    ASSERT_TRUE(left && right) << g.left;
    EXPECT_EQ(right->x() - (left->geometry().right() + 1), g.pixels) << g.left << " " << g.right;
  }
  // Page field, "/" and page count: 6 pixels on either side of the slash.
  QWidget* page = bar.findChild<QWidget*>("page");
  QWidget* count = bar.findChild<QWidget*>("pageCount");
  ASSERT_TRUE(page && count);
  EXPECT_EQ(count->x() - (page->geometry().right() + 1), 12 + row->layout()->itemAt(row->layout()->indexOf(page) + 2)->geometry().width());
  // A menu entry's status tip goes to this bar (it is the window's status
  // bar); the window's entries have none, and an empty tip only clears.
  bar.showMessage(QString());
  QCoreApplication::processEvents();
  EXPECT_TRUE(row->isVisible());
  EXPECT_TRUE(bar.findChild<QWidget*>("theme")->isVisible());
  bar.clearMessage();
}

// A layout chosen elsewhere than on the bar (the View menu's entries call
// the same view slots) shows on the layout buttons, without replaying a
// button's click: checked only at binding and after an open, the bar would
// go on showing the layout the view left.
TEST_F(FooterButtons, ALayoutChosenFromTheMenuShowsOnTheLayoutButtons) {
  AppTest::StartLibraries();
  FooterToolBar bar(nullptr, nullptr);
  DocumentTabView view(new PdfDocument(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"), QString(), nullptr),
                       nullptr);
  view.resize(800, 600);
  view.InitView();
  bar.SetMainDocView(&view);
  bar.SetInteractionMode(ModeOf(1, false));
  ASSERT_TRUE(Button(bar, "singlePageContinuous")->isChecked());
  const struct {
    void (DocumentTabView::*slot)();
    const char* button;
  } cases[] = {{&DocumentTabView::OnActionViewViewModeTwoPageTriggered, "twoPage"},
               {&DocumentTabView::OnActionViewViewModeSinglePageTriggered, "singlePage"},
               {&DocumentTabView::OnActionViewViewModeTwoPageContinuousTriggered, "twoPageContinuous"},
               {&DocumentTabView::OnActionViewViewModeSinglePageContinuousTriggered, "singlePageContinuous"}};
  for (const auto& c : cases) {
    (view.*c.slot)();
    EXPECT_TRUE(Button(bar, c.button)->isChecked()) << c.button;
    EXPECT_EQ(view.GetViewMode(), bar.findChild<QButtonGroup*>()->checkedId()) << c.button;
  }
}

