#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"
#include "app/AcroForms/CheckBoxWidgetItem.h"
#include "app/AcroForms/FormsGraphicsProxyWidget.h"
#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/AcroForms/MainViewAcroFormFieldItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/PushButtonWidgetItem.h"
#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"
#include "app/AcroForms/RadioButtonWidgetItem.h"
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/BasicPageItem.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/Text.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/ModalScript.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// The view as the controller sees it: the document, the mode, the stack, and
// the item refreshes the commands ask for handed back to the controller.
class ControllerTestView : public AppTest::FakeDocView {
public:
  Vyk::PdfDocument* pdf = nullptr;
  Vyk::MainViewFormFieldsController* controller = nullptr;
  QList<quint32> revealed, scrolled;
  Vyk::ConversionDocument* GetDocument() const override { return pdf; }
  void UpdateFormFieldItem(quint32 pageNo, const std::shared_ptr<Vyk::AcroFormField>& field) override {
    if (controller)
      controller->UpdateFieldItems(pageNo, field);
  }
  void RefreshFormFieldItems() override {
    if (controller)
      controller->RefreshAllItems();
  }
  void RevealFormField(quint32 pageNo, const QPointF&) override { revealed << pageNo; }
  void ScrollToPagePosition(quint32 pageNo, int placement, double, double) override {
    if (placement == -1)
      scrolled << pageNo;
  }
};

// A six-page file with fields only on pages 2 and 5 (and one of no size on
// page 3), shown in a scene whose page layers hold the items.
class FormFieldsController : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::wstring home = AppTest::Home().toStdWString();
    const std::wstring data = QString(QString(TOVI_BIN_DIR) + "/../res").toStdWString();
    const auto errors = DAL::Initialize({home, data}, home, nullptr, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB,
                                        DAL::ColorSpaceCMYK, true);
    ASSERT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
  }
  static void TearDownTestSuite() { DAL::UnInitialize(); }

  void SetUp() override {
    AppTest::DrainModalWatchers();
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath("six.pdf");
    ASSERT_TRUE(
        QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/007-imagemagick-images/imagemagick-images.pdf", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
    ASSERT_EQ(m_document->GetPageCount(), 6u);
    m_view.pdf = m_document.get();
    m_view.mode.mode = 1;
    m_view.pages = 6;
    m_controller.reset(new Vyk::MainViewFormFieldsController(&m_view, nullptr));
    m_view.controller = m_controller.get();
    for (quint32 n = 1; n <= 6; ++n) {
      // A plain page item: it has no layers, so the field items lie on it.
      auto* page = new Vyk::BasicPageItem(nullptr, n, nullptr);
      m_scene.addItem(page);
      page->setPos(0, (n - 1) * 800.0);
      m_layers.insert(n, page);
    }
    m_controller->SetLayerProvider([this](quint32 pageNo) { return m_layers.value(pageNo); });
  }
  void TearDown() override {
    m_controller.reset();
    m_view.controller = nullptr;
  }

  // Adds the fields: page 2 text A, check box B, list C; page 3 text Z of no
  // size; page 5 text D and the two buttons of radio field E.
  void AddFields() {
    const auto doc = m_document->GetDALDocument();
    DAL::Core::AutoLock lock(doc->GetCore());
    const auto core = doc->GetCore();
    auto rect = [](double x1, double y1, double x2, double y2) {
      Brevanteclor::MUZ::RectAltUS r;
      r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
      return r;
    };
    const auto p2 = doc->GetPage(2)->GetDictionary();
    const auto p3 = doc->GetPage(3)->GetDictionary();
    const auto p5 = doc->GetPage(5)->GetDictionary();
    std::make_shared<DAL::Text>(core, p2, u"A", rect(100, 700, 300, 720));
    std::make_shared<DAL::CheckBox>(core, p2, u"B", rect(100, 650, 120, 670));
    auto list = std::make_shared<DAL::ListBox>(core, p2, u"C", rect(100, 500, 300, 600));
    DAL::FormField::Options options(3);
    options[0].value = L"r", options[0].text = L"Red";
    options[1].value = L"g", options[1].text = L"Green";
    options[2].value = L"b", options[2].text = L"Blue";
    list->SetOptions(options);
    std::make_shared<DAL::Text>(core, p3, u"Z", rect(100, 100, 100, 100));
    std::make_shared<DAL::Text>(core, p5, u"D", rect(100, 700, 300, 720));
    auto e = std::make_shared<DAL::RadioButton>(core, p5, u"E", rect(100, 600, 120, 620));
    std::make_shared<DAL::RadioButton>(core, p5, std::static_pointer_cast<DAL::RadioButton>(e),
                                       rect(150, 600, 170, 620));
  }

  QString Current() const {
    auto* item = m_controller->GetCurrentItem();
    return item ? QString("%1@%2").arg(item->GetAcroForm()->GetFullName()).arg(item->GetPageNo()) : QString();
  }
  template <class T> T* Item(quint32 pageNo, int index) {
    const auto items = m_controller->GetItems(pageNo);
    return index < items.size() ? qobject_cast<T*>(items[index]) : nullptr;
  }

  QTemporaryDir m_dir;
  std::unique_ptr<Vyk::PdfDocument> m_document;
  ControllerTestView m_view;
  QGraphicsScene m_scene;
  QMap<quint32, QGraphicsItem*> m_layers;
  std::unique_ptr<Vyk::MainViewFormFieldsController> m_controller;
};

// The button fields go through signals under their own names.
TEST_F(FormFieldsController, TheButtonFieldPointersAreRegisteredUnderTheirNames) {
  for (const char* name : {"CheckBoxAcroFormPtr", "RadioButtonAcroFormPtr"}) {
    const int type = QMetaType::type(name);
    EXPECT_NE(type, int(QMetaType::UnknownType)) << name;
    EXPECT_EQ(QMetaType::sizeOf(type), int(sizeof(Vyk::CheckBoxAcroFormPtr))) << name;
  }
}

TEST_F(FormFieldsController, TabGoesForwardPageByPageAndWrapsOverPagesWithoutFields) {
  // No field of any size: nothing happens, not even on repeated steps.
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), QString());

  AddFields();
  // The snapshot tool leaves traversal alone.
  m_view.mode.mode = 1;
  m_view.mode.selectionKind = 1;
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), QString());
  m_view.mode = Vyk::InteractionMode();
  m_view.mode.mode = 1;

  {
    const auto fields = Vyk::MainViewFormFieldsController::GetPageFields(m_document.get(), 2);
    ASSERT_EQ(fields.size(), 3);
    for (const auto& field : fields)
      EXPECT_TRUE(Vyk::MainViewFormFieldsController::IsVisible(field)) << field->GetFullName().toStdString();
  }
  QStringList order;
  for (int step = 0; step < 8; ++step) {
    m_controller->SelectNextFormFieldItem();
    order << Current();
  }
  EXPECT_EQ(order, QStringList({"A@2", "B@2", "C@2", "D@5", "E@5", "E@5", "A@2", "B@2"}));
  // Pages whose fields were never shown got their items on the way; the field
  // of no size has none.
  EXPECT_TRUE(m_controller->HasItems(3));
  EXPECT_TRUE(m_controller->GetItems(3).isEmpty());
  EXPECT_EQ(m_view.scrolled, (QList<quint32>{2, 2, 2, 5, 5, 5, 2, 2})) << "each step brings its field into sight";
  EXPECT_TRUE(m_view.revealed.isEmpty()) << "the walk leaves the tool as it is";
  // Exactly one item is current.
  int active = 0;
  for (quint32 n : {2u, 5u})
    for (auto* item : m_controller->GetItems(n))
      active += item->GetActiveFlag() ? 1 : 0;
  EXPECT_EQ(active, 1);

  // Going into the third field of page 5's list by hand: the next step
  // continues after it; into the last one: the next step wraps to page 2.
  ASSERT_EQ(m_controller->GetItems(5).size(), 3);
  m_controller->SelectNextFormFieldItem(m_controller->GetItems(5)[0]);
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), "E@5");
  m_controller->SelectNextFormFieldItem(m_controller->GetItems(5).last());
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), "A@2");
  // Under the hand, the tool a tab opens with, the walk stands still: the
  // current field stays and the next step under the selection tool goes on
  // from it.
  m_view.mode = Vyk::InteractionMode();
  m_view.mode.mode = 2;
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), "A@2");
  m_view.mode = Vyk::InteractionMode();
  m_view.mode.mode = 1;
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), "B@2");

  // A second delivery of a page refreshes its items, it builds no new ones.
  const auto before = m_controller->GetItems(2);
  EXPECT_TRUE(m_controller->InsertAndRepaintFormFields(2));
  EXPECT_EQ(m_controller->GetItems(2), before);
  // A page item going away takes the current item with it.
  m_controller->RemovePageItems(2);
  EXPECT_EQ(m_controller->GetCurrentItem(), nullptr);
  m_controller->SelectNextFormFieldItem();
  EXPECT_FALSE(Current().isEmpty());
}

TEST_F(FormFieldsController, ClicksKeysAndListsBecomeUndoableCommands) {
  AddFields();
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(2));
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(5));
  QGraphicsView window(&m_scene);
  window.resize(700, 900);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // A real click on the check box: one command; undo puts it back.
  auto* box = Item<Vyk::CheckBoxFormFieldMainViewItem>(2, 1);
  ASSERT_TRUE(box);
  auto* look = box->GetBackgroundItem();
  window.centerOn(look);
  // The click goes where the box is once the view has scrolled to it.
  const auto middle = [&] { return window.mapFromScene(look->mapToScene(look->boundingRect().center())); };
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window.viewport()->rect().contains(middle()) && window.items(middle()).contains(look); }, 20000));
  const QPoint at = middle();
  // The press itself switches the box; the release adds nothing.
  QTest::mousePress(window.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(CommandCount(m_view.undo), 1);
  EXPECT_TRUE(box->GetField()->IsChecked()) << "switched on the press, before any release";
  QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(CommandCount(m_view.undo), 1);
  EXPECT_TRUE(box->GetField()->IsChecked());
  EXPECT_EQ(Current(), "B@2") << "the click makes the field the current one";
  // Space on the current check box does nothing; Return switches it back.
  QTest::keyClick(window.viewport(), Qt::Key_Space);
  EXPECT_EQ(CommandCount(m_view.undo), 1);
  EXPECT_TRUE(box->GetField()->IsChecked());
  QTest::keyClick(window.viewport(), Qt::Key_Return);
  EXPECT_EQ(CommandCount(m_view.undo), 2);
  EXPECT_FALSE(box->GetField()->IsChecked());
  m_view.undo.Undo();
  EXPECT_TRUE(box->GetField()->IsChecked());
  // The images follow the field: the item drew at the size it is shown at.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !look->GetImages().isEmpty(); }, 20000));

  // The list asks for every change of its selection and shows the field's
  // selection exactly after an undo.
  auto* list = Item<Vyk::ListFormFieldMainViewItem>(2, 2);
  ASSERT_TRUE(list);
  list->GetListWidget()->item(2)->setSelected(true);
  EXPECT_FALSE(m_view.undo.CanRedo()) << "the change is a new step";
  EXPECT_EQ(list->GetField()->GetSelection(), QVector<int>{2});
  list->GetListWidget()->setCurrentRow(0);
  EXPECT_EQ(list->GetField()->GetSelection(), QVector<int>{0});
  m_view.undo.Undo();
  EXPECT_EQ(list->GetField()->GetSelection(), QVector<int>{2});
  EXPECT_EQ(list->GetShownSelection(), QVector<int>{2});

  // Radio E: the first click switches it on; with NoToggleToOff a second
  // click on it makes no step, without it the second click switches it off.
  auto* radio = Item<Vyk::RadioButtonFormFieldMainViewItem>(5, 1);
  ASSERT_TRUE(radio);
  m_view.undo.DropRedoCommands();
  const int radioCount = CommandCount(m_view.undo);
  m_controller->OnRadioButtonFormFieldChangeRequested(5, radio->GetField());
  ASSERT_EQ(CommandCount(m_view.undo), radioCount + 1);
  ASSERT_TRUE(radio->GetField()->IsChecked());
  radio->GetField()->SetRadioFlag(Vyk::RadioButtonAcroForm::NoToggleToOff, true);
  m_controller->OnRadioButtonFormFieldChangeRequested(5, radio->GetField());
  EXPECT_EQ(CommandCount(m_view.undo), radioCount + 1);
  EXPECT_TRUE(radio->GetField()->IsChecked());
  radio->GetField()->SetRadioFlag(Vyk::RadioButtonAcroForm::NoToggleToOff, false);
  m_controller->OnRadioButtonFormFieldChangeRequested(5, radio->GetField());
  EXPECT_EQ(CommandCount(m_view.undo), radioCount + 2);
  EXPECT_FALSE(radio->GetField()->IsChecked());

  // Typed text: committed when the editor is left.
  auto* text = Item<Vyk::TextEditFormFieldMainViewItem>(5, 0);
  ASSERT_TRUE(text && text->GetLineEdit());
  text->GetLineEdit()->setText("typed");
  text->Commit();
  EXPECT_EQ(text->GetField()->GetText(), "typed");
  m_view.undo.Undo();
  EXPECT_EQ(text->GetField()->GetText(), QString());
  EXPECT_EQ(text->GetEditorText(), QString()) << "the editor shows the field after undo";
}

TEST_F(FormFieldsController, ReadOnlyFieldsTakeNoInput) {
  AddFields();
  {
    const auto doc = m_document->GetDALDocument();
    DAL::Core::AutoLock lock(doc->GetCore());
    for (const auto& field : doc->GetPage(2)->EnumerateFormFields())
      field->SetFlag(DAL::FormField::ReadOnly, true);
  }
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(2));
  auto* box = Item<Vyk::CheckBoxFormFieldMainViewItem>(2, 1);
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->GetBackgroundItem()->IsPressable());
  m_controller->OnCheckBoxFormFieldStateChangeRequested(2, box->GetField());
  EXPECT_EQ(CommandCount(m_view.undo), 0);
  auto* list = Item<Vyk::ListFormFieldMainViewItem>(2, 2);
  ASSERT_TRUE(list);
  // The list's disabled proxy disables the list: a click picks no row.
  QListWidget* rows = list->GetListWidget();
  EXPECT_FALSE(rows->isEnabled());
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(1)).center());
  EXPECT_EQ(CommandCount(m_view.undo), 0);
  EXPECT_TRUE(list->GetShownSelection().isEmpty()) << "the list shows what the field holds";
  // Read-only fields are still reached by Tab.
  m_controller->SelectNextFormFieldItem();
  EXPECT_EQ(Current(), "A@2");
}

// Each kind's main-view item builds on the main-view base and shows its
// field through its kind's widget item; a check box's click or Space asks
// for the other state, a signature also takes Return, a push button not.
TEST_F(FormFieldsController, EachKindHasItsWidgetItemAndTheKeysThatClickIt) {
  AddFields();
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(2));
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(5));
  for (quint32 page : {2u, 5u})
    for (Vyk::AcroFormFieldItem* item : m_controller->GetItems(page))
      EXPECT_TRUE(qobject_cast<Vyk::MainViewAcroFormFieldItem*>(item)) << item->metaObject()->className();
  auto* box = Item<Vyk::CheckBoxFormFieldMainViewItem>(2, 1);
  auto* radio = Item<Vyk::RadioButtonFormFieldMainViewItem>(5, 1);
  ASSERT_TRUE(box && radio);
  EXPECT_STREQ(box->GetBackgroundItem()->metaObject()->className(), "Brevanteclor::Vyk::CheckBoxWidgetItem");
  EXPECT_STREQ(radio->GetBackgroundItem()->metaObject()->className(), "Brevanteclor::Vyk::RadioButtonWidgetItem");

  auto press = [this](QGraphicsItem* item, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    m_scene.sendEvent(item, &event);
  };
  auto* widget = static_cast<Vyk::CheckBoxWidgetItem*>(box->GetBackgroundItem());
  QSignalSpy clicked(widget, &Vyk::AcroFormFieldBackgroundItem::Clicked);
  QSignalSpy change(widget, &Vyk::CheckBoxWidgetItem::ChangeStateRequested);
  press(widget, Qt::Key_Enter);
  press(widget, Qt::Key_Space);
  EXPECT_EQ(change.count(), 0) << "neither the keypad's Enter nor Space ticks a check box";
  press(widget, Qt::Key_Return);
  press(widget, Qt::Key_Backspace);
  EXPECT_EQ(change.count(), 2) << "Return and Backspace do";
  // The keys ask for the other state only: a click (the mouse) is what makes
  // a field current, and the focused box is current already.
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(CommandCount(m_view.undo), 2) << "each request became one command";
  EXPECT_FALSE(box->GetField()->IsChecked()) << "twice the other state";

  // Which keys act, kind by kind, on widget items over the same field: the
  // boxes and radio buttons ask for a change, a signature is clicked, a push
  // button answers the mouse only.
  const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Space};
  const struct {
    const char* kind;
    Vyk::AcroFormFieldBackgroundItem* item;
    const char* signal;
    bool acts[4];
  } cases[] = {
      {"check box", new Vyk::CheckBoxWidgetItem(box->GetAcroForm(), false, m_layers[2]),
       SIGNAL(ChangeStateRequested()), {true, false, true, false}},
      {"radio button", new Vyk::RadioButtonWidgetItem(box->GetAcroForm(), false, m_layers[2]),
       SIGNAL(ChangeStateRequested()), {true, false, true, false}},
      {"push button", new Vyk::PushButtonWidgetItem(box->GetAcroForm(), false, m_layers[2]), SIGNAL(Clicked()),
       {false, false, false, false}},
      {"signature", new Vyk::SignatureWidgetItem(box->GetAcroForm(), false, m_layers[2]), SIGNAL(Clicked()),
       {true, true, false, false}},
  };
  for (const auto& c : cases) {
    c.item->SetPressable(true);
    QSignalSpy acted(c.item, c.signal);
    QSignalSpy anyClick(c.item, &Vyk::AcroFormFieldBackgroundItem::Clicked);
    for (int k = 0; k < 4; ++k) {
      const int before = acted.count();
      press(c.item, keys[k]);
      EXPECT_EQ(acted.count() - before, c.acts[k] ? 1 : 0) << c.kind << " key " << std::hex << keys[k];
    }
    if (std::string(c.signal) != SIGNAL(Clicked())) {
      EXPECT_EQ(anyClick.count(), 0) << c.kind << ": a key is no click";
    }
    delete c.item;
  }
}

// A box and a radio button ask for their change on the press, once, wherever
// the release falls; a push button and a signature field are clicked by a
// release inside them only. Every kind shows its focused look after the
// release, wherever it falls.
TEST_F(FormFieldsController, BoxesChangeOnThePressButtonsOnAReleaseInside) {
  AddFields();
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(2));
  auto* box = Item<Vyk::CheckBoxFormFieldMainViewItem>(2, 1);
  ASSERT_TRUE(box);
  const auto mouse = [this](QGraphicsItem* item, QEvent::Type type, QPointF at) {
    QGraphicsSceneMouseEvent event(type);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    m_scene.sendEvent(item, &event);
  };
  const struct {
    const char* kind;
    Vyk::AcroFormFieldBackgroundItem* item;
    const char* signal;
    bool onPress;
  } cases[] = {
      {"check box", new Vyk::CheckBoxWidgetItem(box->GetAcroForm(), false, m_layers[2]), SIGNAL(Clicked()), true},
      {"radio button", new Vyk::RadioButtonWidgetItem(box->GetAcroForm(), false, m_layers[2]), SIGNAL(Clicked()),
       true},
      {"push button", new Vyk::PushButtonWidgetItem(box->GetAcroForm(), false, m_layers[2]), SIGNAL(Clicked()),
       false},
      {"signature", new Vyk::SignatureWidgetItem(box->GetAcroForm(), false, m_layers[2]), SIGNAL(Clicked()), false},
  };
  for (const auto& c : cases) {
    c.item->SetPressable(true);
    c.item->SetGeometry(QRectF(10, 10, 40, 20));
    QSignalSpy clicked(c.item, c.signal);
    const QPointF inside(20, 10), outside(200, 10);
    mouse(c.item, QEvent::GraphicsSceneMousePress, inside);
    EXPECT_EQ(clicked.count(), c.onPress ? 1 : 0) << c.kind << ": after the press";
    mouse(c.item, QEvent::GraphicsSceneMouseRelease, outside);
    EXPECT_EQ(clicked.count(), c.onPress ? 1 : 0) << c.kind << ": a release outside";
    EXPECT_EQ(c.item->GetWidgetState(), Vyk::WidgetItemState::Focused) << c.kind << ": focused after the release";
    mouse(c.item, QEvent::GraphicsSceneMousePress, inside);
    mouse(c.item, QEvent::GraphicsSceneMouseRelease, inside);
    EXPECT_EQ(clicked.count(), c.onPress ? 2 : 1) << c.kind << ": a press and release inside";
    delete c.item;
  }
}

// A clicked radio button shows its down look before it asks for its change,
// and its focused look once the mouse lets go.
TEST_F(FormFieldsController, AClickedRadioButtonIsDownWhileItAsksForItsChange) {
  AddFields();
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(5));
  auto* radio = Item<Vyk::RadioButtonFormFieldMainViewItem>(5, 1);
  ASSERT_TRUE(radio);
  Vyk::AcroFormFieldBackgroundItem* widget = radio->GetBackgroundItem();
  std::vector<Vyk::WidgetItemState> asked;
  QObject::connect(radio, &Vyk::RadioButtonFormFieldMainViewItem::ChangeStateRequested,
                   [&](Vyk::RadioButtonAcroFormPtr) { asked.push_back(widget->GetWidgetState()); });
  // The click as the widget item reports it, with no mouse held.
  emit widget->Clicked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], Vyk::WidgetItemState::Pressed);
  EXPECT_EQ(widget->GetWidgetState(), Vyk::WidgetItemState::Pressed) << "until the release";
  EXPECT_EQ(CommandCount(m_view.undo), 1);
  QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress), release(QEvent::GraphicsSceneMouseRelease);
  for (QGraphicsSceneMouseEvent* event : {&press, &release}) {
    event->setButton(Qt::LeftButton);
    event->setPos(widget->boundingRect().center());
    event->setScenePos(widget->mapToScene(event->pos()));
    m_scene.sendEvent(widget, event);
  }
  EXPECT_EQ(asked.size(), 2u) << "the press asks once more";
  EXPECT_EQ(widget->GetWidgetState(), Vyk::WidgetItemState::Focused);
}

// A list's rows are built from its field's options again on request, with
// no selection request and no step on the way.
TEST_F(FormFieldsController, AListBuildsItsRowsAgainFromTheFieldsOptions) {
  AddFields();
  ASSERT_TRUE(m_controller->InsertAndRepaintFormFields(2));
  auto* list = Item<Vyk::ListFormFieldMainViewItem>(2, 2);
  ASSERT_TRUE(list);
  list->GetListWidget()->item(1)->setSelected(true);
  ASSERT_EQ(CommandCount(m_view.undo), 1);
  {
    const auto doc = m_document->GetDALDocument();
    DAL::Core::AutoLock lock(doc->GetCore());
    for (const auto& field : doc->GetPage(2)->EnumerateFormFields())
      if (auto library = std::dynamic_pointer_cast<DAL::ListBox>(field)) {
        DAL::FormField::Options options(4);
        const wchar_t* texts[] = {L"North", L"East", L"South", L"West"};
        for (int i = 0; i < 4; ++i)
          options[i].value = options[i].text = texts[i];
        library->SetOptions(options);
      }
  }
  list->UpdateProperties();
  ASSERT_EQ(list->GetListWidget()->count(), 4);
  EXPECT_EQ(list->GetListWidget()->item(3)->text(), "West");
  EXPECT_EQ(CommandCount(m_view.undo), 1) << "making the rows asks for nothing";
  EXPECT_EQ(list->GetShownSelection(), list->GetField()->GetSelection());
}

// The proxy of a live widget tells of clicks and of the focus coming and going.
TEST_F(FormFieldsController, AWidgetsProxyTellsOfClicksAndFocus) {
  QGraphicsView window(&m_scene);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  auto* proxy = new Vyk::FormsGraphicsProxyWidget(m_layers[1]);
  proxy->setWidget(new QLineEdit);
  QSignalSpy activated(proxy, &Vyk::FormsGraphicsProxyWidget::Activated);
  QSignalSpy deactivated(proxy, &Vyk::FormsGraphicsProxyWidget::Deactivated);
  QSignalSpy clicked(proxy, &Vyk::FormsGraphicsProxyWidget::Clicked);
  m_scene.setFocusItem(proxy, Qt::MouseFocusReason);
  EXPECT_EQ(activated.count(), 1);
  m_scene.clearFocus();
  EXPECT_EQ(deactivated.count(), 1);
  QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
  event.setButton(Qt::LeftButton);
  event.setButtons(Qt::LeftButton);
  event.setPos(QPointF(2, 2));
  m_scene.sendEvent(proxy, &event);
  EXPECT_EQ(clicked.count(), 1);
  delete proxy;
}

// A press and its release through the proxy reach the widget inside, which
// takes them as one click.
TEST_F(FormFieldsController, APressAndItsReleaseThroughAProxyClickTheWidget) {
  QGraphicsView window(&m_scene);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* proxy = new Vyk::FormsGraphicsProxyWidget(m_layers[1]);
  auto* button = new QPushButton("Go");
  button->resize(40, 20);
  proxy->setWidget(button);
  QSignalSpy clicked(proxy, &Vyk::FormsGraphicsProxyWidget::Clicked);
  QSignalSpy pushed(button, &QPushButton::clicked);
  for (const QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
    QGraphicsSceneMouseEvent event(type);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
    event.setPos(QPointF(5, 5));
    m_scene.sendEvent(proxy, &event);
  }
  EXPECT_EQ(clicked.count(), 1) << "the proxy tells of the press only";
  EXPECT_EQ(pushed.count(), 1) << "the release reached the button";
  EXPECT_FALSE(button->isDown());
  delete proxy;
}

} // namespace
