// The themed widget kit: theme walk, frames, buttons, the document scroll
// area's keys and wheel, and the footer's zoom box against a view.
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "app/Widgets/Button.h"
#include "app/Widgets/CheckBox.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/ConvertPrimaryButton.h"
#include "app/Widgets/DoubleSpinBox.h"
#include "app/Widgets/FilePathLinkLabel.h"
#include "app/Widgets/GroupBox.h"
#include "app/Widgets/HSeparator.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/ListWidget.h"
#include "app/Widgets/Menu.h"
#include "app/Widgets/PlainTextEdit.h"
#include "app/Widgets/RadioButton.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/SearchTextComboBox.h"
#include "app/Widgets/SearchTextComboBoxListView.h"
#include "app/Widgets/Slider.h"
#include "app/Widgets/SpinBox.h"
#include "app/Widgets/StandardButton.h"
#include "app/Widgets/TabWidget.h"
#include "app/Widgets/TableWidget.h"
#include "app/Widgets/TreeWidget.h"
#include "app/Widgets/Viewport.h"
#include "app/Widgets/WidgetFrames.h"
#include "app/Widgets/ZoomComboBox.h"
#include "tests/app/DocumentTestSupport.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/DocumentTabView.h"
#include "tests/app/ViewTestDocView.h"
#include "tests/app/FakeDocView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

class WidgetKit : public ::testing::Test {
protected:
  void SetUp() override {
    // The test program's screen: 96 dpi, no device scaling.
    ASSERT_EQ(GetScreenDpi(), 96);
    ASSERT_EQ(GetDevicePixelRatio(), 1);
    m_content = GetContentScaleFactor();
    m_ui = GetUIScaleFactor();
    SetContentScaleFactor(1);
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  void TearDown() override {
    SetUIScaleFactor(m_ui);
    SetContentScaleFactor(m_content);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  double m_content = 1;
  double m_ui = 1;
};

TEST_F(WidgetKit, ThemeWalkReachesNestedThemedWidgetsOnly) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* label = new Label("text", &window);
  auto* area = new QScrollArea(&window);
  auto* inner = new QWidget;
  auto* nestedBox = new GroupBox("box", inner);
  area->setWidget(inner);
  auto* separator = new HSeparator(&window);
  layout->addWidget(label);
  layout->addWidget(area);
  layout->addWidget(separator);
  const QString separatorSheet = separator->styleSheet();
  EXPECT_TRUE(label->styleSheet().contains("rgb(222, 222, 222)")) << label->styleSheet().toStdString();
  ApplyUIThemeToChildren(&window, Light);
  EXPECT_TRUE(label->styleSheet().contains("rgb(64, 64, 64)"));
  EXPECT_TRUE(nestedBox->styleSheet().contains("rgb(224, 224, 224)")); // role 7, light
  EXPECT_EQ(separator->styleSheet(), separatorSheet);
  // A widget built after a theme change takes the stored theme.
  CommonUIOptions::Instance().SetUITheme(Light);
  Label later("later", nullptr);
  EXPECT_TRUE(later.styleSheet().contains("rgb(64, 64, 64)"));
  // Qt's own cast finds the mix-in too.
  EXPECT_NE(qobject_cast<UIThemedWidget*>(label), nullptr);
}

TEST_F(WidgetKit, FramesStayInsideTheWidget) {
  EXPECT_EQ(InsetRectForPen(QRect(0, 0, 100, 26), 1, true), QRect(0, 0, 99, 25));
  EXPECT_EQ(InsetRectForPen(QRect(0, 0, 100, 26), 1, false), QRect(0, 0, 100, 26));
  EXPECT_EQ(InsetRectForPen(QRect(0, 0, 100, 26), 0, true), QRect(0, 0, 100, 26));
  EXPECT_EQ(InsetRectForPen(QRect(), 3, true), QRect());
  SetUIScaleFactor(2);
  // A 2-pixel pen: one pixel in at the top left, one at the bottom right.
  EXPECT_EQ(InsetRectForPen(QRect(0, 0, 100, 26), 1, true), QRect(1, 1, 98, 24));
}

TEST_F(WidgetKit, ButtonFrameFollowsItsState) {
  StandardButton button("OK", nullptr);
  EXPECT_EQ(button.size(), QSize(100, 26));
  EXPECT_EQ(button.GetFrameColor(), QColor(128, 128, 128));
  button.setCheckable(true);
  button.setChecked(true);
  EXPECT_EQ(button.GetFrameColor(), GetThemeColor(Dark, 0));
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&button, &enter);
  // Checked and under the mouse: the hover colour.
  EXPECT_EQ(button.GetFrameColor(), GetThemeColor(Dark, 1));
  button.setEnabled(false);
  EXPECT_EQ(button.GetFrameColor(), QColor(128, 128, 128, 102));
  Button primary("Convert", nullptr, Button::Primary);
  primary.setEnabled(false);
  EXPECT_EQ(primary.GetFrameColor(), GetThemeColor(Dark, 4));
}

TEST_F(WidgetKit, LinkLabelsReportOnlyRealLinks) {
  LinkLabel empty("text", "", nullptr);
  LinkLabel link("text", "https://example.org/", nullptr);
  QStringList clicked;
  QObject::connect(&empty, &LinkLabel::Clicked, [&](QString l) { clicked << l; });
  QObject::connect(&link, &LinkLabel::Clicked, [&](QString l) { clicked << l; });
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&empty, &press);
  QApplication::sendEvent(&link, &press);
  EXPECT_EQ(clicked, QStringList{"https://example.org/"});
  FilePathLinkLabel file("/very/long/folder/name/a-file-with-a-long-name.pdf", nullptr);
  file.resize(60, 20);
  file.SetFilePath("/very/long/folder/name/a-file-with-a-long-name.pdf");
  EXPECT_EQ(file.toolTip(), "/very/long/folder/name/a-file-with-a-long-name.pdf");
  EXPECT_FALSE(file.text().contains("/"));
  EXPECT_TRUE(file.text().contains(QChar(0x2026))) << file.text().toStdString();
}

TEST_F(WidgetKit, FieldsAreOneHeightAtEveryScale) {
  for (double scale : {1.0, 1.5}) {
    SetUIScaleFactor(scale);
    LineEdit edit(nullptr);
    ComboBox combo(nullptr);
    SpinBox spin(nullptr);
    EXPECT_EQ(edit.height(), UIScaled(22));
    EXPECT_EQ(combo.height(), UIScaled(22));
    EXPECT_EQ(spin.height(), UIScaled(22));
  }
}

// The arrows of both spin boxes are small buttons in the field's right-hand
// corners, one above the other, at every scale: their sheets are read whole.
TEST_F(WidgetKit, SpinBoxArrowsSitInTheFieldsRightCorners) {
  for (double scale : {1.0, 1.5}) {
    SetUIScaleFactor(scale);
    SpinBox spin(nullptr);
    DoubleSpinBox doubleSpin(nullptr);
    for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(&spin), static_cast<QAbstractSpinBox*>(&doubleSpin)}) {
      box->resize(UIScaled(80), UIScaled(22));
      box->ensurePolished();
      QStyleOptionSpinBox option;
      option.initFrom(box);
      option.rect = box->rect();
      option.subControls = QStyle::SC_All;
      option.frame = true;
      const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
      const QRect down = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, box);
      const char* name = box == &spin ? "spin box" : "double spin box";
      // The arrow's box and its transparent lines on the right and outer edge.
      const QSize size(UIScaled(12) + UIScaled(1), UIScaled(8) + UIScaled(1));
      EXPECT_EQ(up.size(), size) << name << " at " << scale;
      EXPECT_EQ(down.size(), size) << name << " at " << scale;
      EXPECT_EQ(up.right(), down.right()) << name;
      EXPECT_GT(up.left(), box->width() / 2) << name << ": on the right";
      EXPECT_LE(up.bottom(), down.top()) << name << ": up above down";
    }
  }
}

// The plain-text field draws no border line: its edge is its field colour,
// where the line edit draws its border.
TEST_F(WidgetKit, PlainTextFieldHasNoBorderLine) {
  PlainTextEdit plain(nullptr);
  LineEdit line(nullptr);
  for (QWidget* field : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&line)}) {
    field->resize(UIScaled(120), UIScaled(60));
    field->ensurePolished();
  }
  const QColor fieldColor = GetThemeColor(GetCurrentUITheme(), 10);
  const QColor borderColor = GetThemeColor(GetCurrentUITheme(), 12);
  ASSERT_NE(fieldColor.rgb(), borderColor.rgb());
  const QImage plainPicture = plain.grab().toImage();
  const QImage linePicture = line.grab().toImage();
  EXPECT_EQ(QColor(plainPicture.pixel(0, plainPicture.height() / 2)).rgb(), fieldColor.rgb());
  EXPECT_EQ(QColor(linePicture.pixel(0, linePicture.height() / 2)).rgb(), borderColor.rgb());
}

// A box's pop-up list scrolls with the kit's scroll bar, a child of the list
// made with the box and kept through every opening.
TEST_F(WidgetKit, APopupListScrollsWithTheKitsScrollBarMadeWithTheBox) {
  ComboBox combo(nullptr);
  QAbstractItemView* list = combo.view();
  auto* bar = qobject_cast<ScrollBar*>(list->verticalScrollBar());
  ASSERT_NE(bar, nullptr) << "made with the box";
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_TRUE(list->isAncestorOf(bar)) << "the list's own";
  for (int i = 0; i < 40; ++i)
    combo.addItem(QString("Item %1").arg(i));
  combo.show();
  combo.showPopup();
  EXPECT_EQ(list->verticalScrollBar(), bar);
  combo.hidePopup();
  combo.showPopup();
  EXPECT_EQ(list->verticalScrollBar(), bar) << "given once";
  combo.hidePopup();
}

// A box in a styled pane: its list, made with it, takes the box's font, and
// the box is measured with the font of its sheet.
TEST_F(WidgetKit, APopupListHasTheBoxsFont) {
  for (UITheme theme : {Dark, Light}) {
    CommonUIOptions::Instance().SetUITheme(theme);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* group = new GroupBox("Group", &window);
    auto* inGroup = new QVBoxLayout(group);
    auto* box = new ComboBox(group);
    box->addItems({"First", "Second", "A third, longer item"});
    inGroup->addWidget(box);
    layout->addWidget(group);
    const QSize unstyled = box->sizeHint(); // measured before its sheet's font
    window.resize(240, 140);
    window.show();
    QApplication::processEvents();
    EXPECT_NE(unstyled, box->sizeHint()) << "the sheet's font sizes the box";
    box->showPopup();
    QApplication::processEvents();
    QWidget* popup = box->view()->window();
    EXPECT_EQ(popup->font().toString(), box->font().toString()) << int(theme);
    EXPECT_FALSE(popup->grab().toImage().isNull());
    box->hidePopup();
  }
}

// The footer's search box builds its drop-down list with itself, with the
// themed vertical bar; the list takes the box's font from its sheet, and a
// box whose list is asked for again stands and looks the same.
TEST_F(WidgetKit, TheSearchBoxBuildsItsListWithItselfWithTheThemedBar) {
  QWidget window;
  window.setStyleSheet("QWidget#pane{\tborder: none;}");
  auto* pane = new QWidget(&window);
  pane->setObjectName("pane");
  pane->setStyleSheet("QWidget#pane{\tborder: none;}");
  auto* layout = new QVBoxLayout(pane);
  auto* box = new SearchTextWidget::SearchTextComboBox(pane);
  // Not asked for through view(), which would make it.
  QAbstractItemView* list = nullptr;
  for (QAbstractItemView* candidate : box->findChildren<QAbstractItemView*>())
    if (!qobject_cast<SearchTextWidget::SearchTextComboBox::ListView*>(candidate))
      list = candidate;
  ASSERT_NE(list, nullptr) << "the list is there before the box is shown";
  EXPECT_NE(qobject_cast<ScrollBar*>(list->verticalScrollBar()), nullptr);
  EXPECT_EQ(list->verticalScrollBar()->orientation(), Qt::Vertical);
  auto* other = new SearchTextWidget::SearchTextComboBox(pane);
  other->view();
  for (QComboBox* b : {static_cast<QComboBox*>(box), static_cast<QComboBox*>(other)}) {
    b->addItems({"first", "second"});
    layout->addWidget(b);
  }
  auto* outer = new QVBoxLayout(&window);
  outer->addWidget(pane);
  window.resize(260, 90);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(box->view(), list) << "the same list all along";
  EXPECT_EQ(box->size(), other->size());
  EXPECT_EQ(box->lineEdit()->geometry(), other->lineEdit()->geometry());
  if (QWidget* focused = QApplication::focusWidget())
    focused->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(box->grab().toImage(), other->grab().toImage());
  box->showPopup();
  QApplication::processEvents();
  EXPECT_EQ(box->view()->window()->font().toString(), box->font().toString());
  box->hidePopup();
}

TEST_F(WidgetKit, ScrollAreaWheelAndKeys) {
  BasicScrollArea area(false, nullptr);
  area.resize(300, 300);
  area.show();
  BasicScrollBar* v = area.GetScrollBar(Qt::Vertical);
  BasicScrollBar* h = area.GetScrollBar(Qt::Horizontal);
  v->setRange(0, 1000);
  v->setSingleStep(20);
  v->setPageStep(200);
  h->setRange(0, 1000);
  h->setSingleStep(20);
  int zoomIn = 0, zoomOut = 0;
  QObject::connect(&area, &BasicScrollArea::RequestZoomIn, [&] { ++zoomIn; });
  QObject::connect(&area, &BasicScrollArea::RequestZoomOut, [&] { ++zoomOut; });
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area.GetViewport(), &event);
  };
  // Two notches at once are still one step.
  wheel(-240, Qt::NoModifier);
  EXPECT_EQ(v->value(), 20);
  wheel(-120, Qt::ShiftModifier);
  EXPECT_EQ(h->value(), 20);
  EXPECT_EQ(v->value(), 20);
  auto key = [&](int k) {
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&area, &event);
    return event.isAccepted();
  };
  EXPECT_FALSE(key(Qt::Key_PageDown)); // handled, and still passed on
  EXPECT_EQ(v->value(), 220);
  h->hide();
  key(Qt::Key_Right);
  EXPECT_EQ(h->value(), 20);
  area.SetScrollingEnabled(false);
  key(Qt::Key_Down);
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(v->value(), 220);
  EXPECT_EQ(zoomIn + zoomOut, 0);
}

// The zoom box bound to a document's view: it lists the view's steps, sends
// a typed factor to the view and follows the zoom the view reports.
TEST_F(WidgetKit, ZoomBoxFollowsAndDrivesTheView) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("in.pdf");
  ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  DocumentTabView view(new PdfDocument(path, QString(), nullptr), nullptr);
  view.resize(900, 700);
  view.show();
  view.InitView();
  ASSERT_TRUE(AppTest::PollEvents([&view]() { return view.IsIdle(); }));
  FooterToolBar::ZoomComboBox box(nullptr);
  box.SetMainDocView(&view);
  ASSERT_EQ(box.count(), 14);
  EXPECT_EQ(box.itemText(0), "400%");
  EXPECT_EQ(box.itemText(10), "5%");
  EXPECT_EQ(box.itemText(11), "Actual Size");
  const QSize actual = view.GetPagesView()->GetPageItem(1)->GetPixelSize();
  auto type = [&](const QString& text) {
    box.lineEdit()->setText(text);
    box.OnReturnPressed();
  };
  type("150");
  EXPECT_EQ(box.currentText(), "150%");
  EXPECT_DOUBLE_EQ(view.GetZoom().factor, 1.5);
  EXPECT_NEAR(view.GetPagesView()->GetPageItem(1)->GetPixelSize().width(), actual.width() * 1.5, 1);
  type("33.333%");
  EXPECT_EQ(box.currentText(), "33.33%");
  EXPECT_NEAR(view.GetZoom().factor, 0.3333, 1e-12);
  EXPECT_EQ(box.count(), 14);
  // 0 is refused by the view; 99999 is clamped to the largest factor.
  type("0");
  EXPECT_NEAR(view.GetZoom().factor, 0.3333, 1e-12);
  type("99999");
  EXPECT_DOUBLE_EQ(view.GetZoom().factor, 4);
  EXPECT_EQ(box.currentText(), "400%");
  // A zoom the view reports that is not in the list shows as text only.
  view.OnZoomToScale(0.8);
  EXPECT_EQ(box.currentText(), "80%");
  // Back to the entry that stayed current: its text is shown again.
  view.OnZoomToScale(4);
  EXPECT_EQ(box.currentText(), "400%");
  // Binding none empties the box.
  box.SetMainDocView(nullptr);
  EXPECT_EQ(box.count(), 0);
  view.OnZoomToScale(2);
  EXPECT_EQ(box.count(), 0);
}

// A view without a 100 % step: binding leaves no entry current, the view's
// zoom shows as text, and every entry with a factor sends it to the view.
TEST_F(WidgetKit, ZoomBoxOverAViewWithoutTheHundredStep) {
  AppTest::FakeDocView view;
  view.steps = {0.5, 2};
  view.zoom.fitting = Factor;
  view.zoom.factor = 0.8;
  FooterToolBar::ZoomComboBox box(nullptr);
  box.SetMainDocView(&view);
  ASSERT_EQ(box.count(), 5);
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(box.currentText(), "80%");
  QVector<qreal> sent;
  QObject::connect(&box, &FooterToolBar::ZoomComboBox::ZoomToScale, [&sent](qreal factor) { sent << factor; });
  box.setCurrentIndex(1);
  box.setCurrentIndex(0);
  EXPECT_EQ(sent, (QVector<qreal>{0.5, 2}));
  EXPECT_EQ(view.calls["zoomTo"], 2);
}

// A fitting name typed in any case chooses its entry and runs its action;
// the wheel runs the zoom actions and the arrow and page keys change nothing.
TEST_F(WidgetKit, ZoomBoxTypedFittingWheelAndKeys) {
  AppTest::FakeDocView view;
  FooterToolBar::ZoomComboBox box(nullptr);
  box.SetMainDocView(&view);
  QMap<int, int> triggered;
  for (ActionId::Value id :
       {ActionId::ZoomIn, ActionId::ZoomOut, ActionId::ActualSize, ActionId::FitPage, ActionId::FitWidth})
    QObject::connect(ActionManager::Instance()->GetAction(int(id)), &QAction::triggered, &box,
                     [&triggered, id] { ++triggered[int(id)]; });
  box.lineEdit()->setText("fit width");
  box.OnReturnPressed();
  EXPECT_EQ(box.currentText(), "Fit Width");
  EXPECT_EQ(triggered.value(int(ActionId::FitWidth)), 1);
  const int index = box.currentIndex();
  for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    EXPECT_EQ(box.currentIndex(), index) << key;
  }
  for (int delta : {120, -120, 0}) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &event);
    EXPECT_EQ(box.currentIndex(), index) << delta;
  }
  EXPECT_EQ(triggered.value(int(ActionId::ZoomIn)), 1);
  EXPECT_EQ(triggered.value(int(ActionId::ZoomOut)), 1);
  const int others = triggered.value(int(ActionId::ActualSize)) + triggered.value(int(ActionId::FitPage));
  EXPECT_EQ(others, 0);
  EXPECT_EQ(view.calls["zoomTo"], 0);
}

// Once the window's actions are deleted (the window closed), the table has
// no action to answer a fitting chosen in a box still alive: the choice is
// dropped, not run on a missing action.
TEST_F(WidgetKit, AFittingChosenAfterTheActionsAreGoneIsDropped) {
  ActionManager::Instance()->DeleteActions();
  ASSERT_EQ(ActionManager::Instance()->GetAction(ActionId::FitPage), nullptr);
  {
    FooterToolBar::ZoomComboBox box(nullptr);
    box.addItem("Actual Size");
    box.addItem("Fit Page");
    box.setCurrentIndex(1);
    EXPECT_EQ(box.currentText(), "Fit Page");
  }
  // A new table for the tests after this one.
  ActionManager::DestroyInstance();
  EXPECT_NE(ActionManager::Instance()->GetAction(ActionId::FitPage), nullptr);
}

TEST_F(WidgetKit, GalleryInBothThemes) {
  // Beside the test binaries, never the folder the run started in (which may
  // be a source tree holding pictures of its own).
  const QString dir = QString(TOVI_BIN_DIR) + "/../widget-kit";
  QDir().mkpath(dir);
  for (UITheme theme : {Dark, Light}) {
    CommonUIOptions::Instance().SetUITheme(theme);
    QWidget window;
    window.setStyleSheet("QWidget#gallery{background-color: " + ColorToStyleSheet(GetThemeColor(theme, 7)) + ";}");
    window.setObjectName("gallery");
    auto* grid = new QGridLayout(&window);
    auto* group = new GroupBox("Group", &window);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(new Label("A label", group));
    inGroup->addWidget(new CheckBox("A check box", group));
    inGroup->addWidget(new RadioButton("A radio button", group));
    grid->addWidget(group, 0, 0);
    auto* fields = new QWidget(&window);
    auto* inFields = new QVBoxLayout(fields);
    auto* edit = new LineEdit(fields);
    edit->setText("Some text");
    inFields->addWidget(edit);
    auto* combo = new ComboBox(fields);
    combo->addItems({"First", "Second"});
    inFields->addWidget(combo);
    inFields->addWidget(new SpinBox(fields));
    auto* slider = new Slider(fields);
    slider->setRange(0, 20);
    slider->setValue(5);
    inFields->addWidget(slider);
    inFields->addWidget(new LinkLabel("A link", "https://example.org/", fields));
    grid->addWidget(fields, 0, 1);
    auto* buttons = new QWidget(&window);
    auto* inButtons = new QHBoxLayout(buttons);
    inButtons->addWidget(new StandardButton("Cancel", buttons));
    inButtons->addWidget(new ConvertPrimaryButton("Convert", buttons));
    grid->addWidget(buttons, 1, 0);
    auto* tabs = new TabWidget(&window);
    auto* list = new ListWidget(tabs);
    list->addItems({"One", "Two", "Three"});
    tabs->addTab(list, "List");
    auto* tree = new TreeWidget(tabs);
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"Node"}));
    tabs->addTab(tree, "Tree");
    auto* table = new TableWidget(tabs);
    table->setRowCount(3);
    table->setColumnCount(2);
    tabs->addTab(table, "Table");
    grid->addWidget(tabs, 1, 1);
    window.resize(520, 300);
    window.show();
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    image.save(dir + (theme == Dark ? "/dark.png" : "/light.png"));
    // The group box pane shows the theme's pane colour (role 7).
    const QPoint inside = group->mapTo(&window, QPoint(group->width() - 6, group->height() - 6));
    EXPECT_EQ(QColor(image.pixel(inside)), GetThemeColor(theme, 7)) << int(theme);
    // The line edit's field is the theme's field colour (role 10), white in both.
    const QPoint field = edit->mapTo(&window, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_EQ(QColor(image.pixel(field)), GetThemeColor(theme, 10)) << int(theme);
  }
}

// A theme switch and a scale change reach a combo box and the zoom box, on
// the screen as well; the same theme again gives the same sheet.
TEST_F(WidgetKit, ComboBoxesFollowThemeAndScaleChanges) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* combo = new ComboBox(&window);
  auto* zoom = new FooterToolBar::ZoomComboBox(&window);
  layout->addWidget(combo);
  layout->addWidget(zoom);
  const QString dark = zoom->styleSheet();
  ASSERT_TRUE(dark.startsWith("QComboBox{\tborder: 1px solid " + ColorToStyleSheet(GetThemeColor(Dark, 12)) +
                              ";\tborder-radius: 1px;\tfont-size: 11px;\tcolor: " +
                              ColorToStyleSheet(GetThemeColor(Dark, 13)) + ";\tbackground-color: " +
                              ColorToStyleSheet(GetThemeColor(Dark, 10)) + ";}"))
      << dark.toStdString();
  // The footer's box is disabled on the footer's own face.
  EXPECT_TRUE(dark.contains("QComboBox:disabled{\tborder: 1px solid " + ColorToStyleSheet(GetThemeColor(Dark, 12)) +
                            ";\tborder-radius: 1px;\tfont-size: 11px;\tcolor: " +
                            ColorToStyleSheet(GetThemeColor(Dark, 14)) + ";\tbackground-color: " +
                            ColorToStyleSheet(GetThemeColor(Dark, 25)) + ";}"))
      << dark.toStdString();
  EXPECT_TRUE(dark.contains("QComboBox QAbstractItemView{\tborder: 1px solid " +
                            ColorToStyleSheet(GetThemeColor(Dark, 12)) + ";\tcolor: " +
                            ColorToStyleSheet(GetThemeColor(Dark, 13)) + ";\tselection-color: " +
                            ColorToStyleSheet(GetThemeColor(Dark, 13)) + ";\toutline: 0px;}"))
      << dark.toStdString();
  EXPECT_TRUE(dark.contains("height: 20px;\twidth: 16px;")) << dark.toStdString();
  window.resize(200, 80);
  window.show();
  QApplication::processEvents();
  auto border = [](QWidget* box) {
    const QImage image = box->grab().toImage();
    return QColor(image.pixel(image.width() / 2, 0));
  };
  EXPECT_EQ(border(zoom), GetThemeColor(Dark, 12));
  ApplyUIThemeToChildren(&window, Light);
  QApplication::processEvents();
  for (ComboBox* box : {combo, static_cast<ComboBox*>(zoom)}) {
    EXPECT_TRUE(box->styleSheet().contains(ColorToStyleSheet(GetThemeColor(Light, 12))));
    EXPECT_EQ(border(box), GetThemeColor(Light, 12));
  }
  const QString light = zoom->styleSheet();
  zoom->SetUITheme(Light);
  EXPECT_EQ(zoom->styleSheet(), light) << "the same theme again";
  SetUIScaleFactor(2);
  zoom->SetUITheme(Light);
  EXPECT_TRUE(zoom->styleSheet().contains("font-size: 22px")) << zoom->styleSheet().toStdString();
}

TEST_F(WidgetKit, MenuAndTreeFollowTheTheme) {
  QWidget window;
  auto* menu = new Menu("Menu", &window);
  auto* tree = new TreeWidget(&window);
  EXPECT_TRUE(menu->styleSheet().contains(ColorToStyleSheet(GetThemeColor(Dark, 7))));
  ApplyUIThemeToChildren(&window, Light);
  EXPECT_TRUE(menu->styleSheet().contains(ColorToStyleSheet(GetThemeColor(Light, 7))));
  EXPECT_TRUE(menu->styleSheet().contains("rgba(100, 100, 100, 150)"));
  EXPECT_TRUE(tree->styleSheet().contains(ColorToStyleSheet(GetThemeColor(Light, 15))));
  SetUIScaleFactor(2);
  menu->SetUITheme(Light);
  EXPECT_TRUE(menu->styleSheet().contains("font-size: 22px")) << menu->styleSheet().toStdString();
  EXPECT_TRUE(menu->styleSheet().contains("margin: 2px"));
}

// The box keeps a scaled top margin for its title, which is placed from the
// margin's corner and stays whole inside the widget.
TEST_F(WidgetKit, AGroupBoxKeepsATopMarginForItsTitle) {
  for (const int scale : {1, 2}) {
    SetUIScaleFactor(scale);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new GroupBox("Group title", &window);
    auto* inBox = new QVBoxLayout(box);
    inBox->addWidget(new QLabel("content", box));
    layout->addWidget(box);
    box->SetUITheme(Light);
    const QString sheet = box->styleSheet();
    for (const QString& declaration :
         {QString("font-size: %1px").arg(11 * scale), QString("border: %1px solid ").arg(scale),
          QString("margin-top: %1px; /* leave space at the top for the title */").arg(8 * scale),
          QString("border-radius: %1px").arg(2 * scale), QString("subcontrol-origin: margin"),
          QString("subcontrol-position: top left"), QString("left: %1px").arg(10 * scale)})
      EXPECT_TRUE(sheet.contains(declaration)) << scale << ": " << declaration.toStdString();
    EXPECT_FALSE(sheet.contains("padding-top")) << sheet.toStdString();
    window.resize(240, 120);
    window.show();
    QApplication::processEvents();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    EXPECT_TRUE(box->rect().contains(title)) << scale;
    EXPECT_FALSE(title.isEmpty()) << scale;
  }
}

// The check box names its eight state pictures in their order, each the
// shipped drawing of its base name, and draws no indicator of its own.
TEST_F(WidgetKit, ACheckBoxNamesItsEightStatePicturesInOrder) {
  QWidget window;
  auto* box = new CheckBox("c", &window);
  const QString sheet = box->styleSheet();
  const char* const states[][2] = {{"unchecked", "off-normal"},        {"unchecked:disabled", "off-disabled"},
                                   {"unchecked:hover", "off-hover"},   {"unchecked:pressed", "off-pressed"},
                                   {"checked", "on-normal"},           {"checked:disabled", "on-disabled"},
                                   {"checked:hover", "on-hover"},      {"checked:pressed", "on-pressed"}};
  int from = 0;
  for (const auto& state : states) {
    const QString rule = QString("QCheckBox::indicator:%1{\timage: url(:/Images/OptionsDialog/check-box-%2.")
                             .arg(state[0], state[1]);
    const int at = sheet.indexOf(rule, from);
    EXPECT_GE(at, from) << rule.toStdString() << " in " << sheet.toStdString();
    from = std::max(from, at);
  }
  EXPECT_FALSE(sheet.contains("background-color")) << sheet.toStdString();
}

// A state picture that a sheet names but the resources lack is dropped from
// the sheet without a word: each state must keep its own shipped picture.
TEST_F(WidgetKit, EveryStateOfTheFieldsAndIndicatorsNamesAShippedPicture) {
  QWidget window;
  const struct {
    const char* name;
    QWidget* widget;
    int pictures;
  } cases[] = {{"check box", new CheckBox("c", &window), 8},
               {"radio button", new RadioButton("r", &window), 8},
               {"combo box", new ComboBox(&window), 5},
               {"zoom box", new FooterToolBar::ZoomComboBox(&window), 5},
               {"spin box", new SpinBox(&window), 8},
               {"double spin box", new DoubleSpinBox(&window), 8},
               {"slider", new Slider(&window), 10}};
  const QRegularExpression url("url\\(([^)]*)\\)");
  for (const auto& c : cases) {
    const QString sheet = c.widget->styleSheet();
    QStringList paths;
    for (auto it = url.globalMatch(sheet); it.hasNext();)
      paths << it.next().captured(1);
    EXPECT_EQ(paths.size(), c.pictures) << c.name << ": " << sheet.toStdString();
    // A combo box's drop-down rule and its repeat both name the normal arrow.
    const int repeats = QString(c.name) == "combo box" || QString(c.name) == "zoom box" ? 1 : 0;
    EXPECT_EQ(paths.removeDuplicates(), repeats) << c.name << ": two states share a picture";
    for (const QString& path : paths)
      EXPECT_TRUE(QFile::exists(path)) << c.name << ": " << path.toStdString();
  }
}

} // namespace
