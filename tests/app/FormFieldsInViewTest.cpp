// Form filling in the real document view, by keys and mouse as a user does
// it: Tab walks the fields in the page's order, typing and leaving a field is
// one undoable step, a click on a check box switches its field, and the saved
// file holds the values (read back by qpdf).
#include "app/Main/CurrentInteractionMode.h"
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"
#include "app/AcroForms/CheckBoxWidgetItem.h"
#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/AcroForms/ComboBoxItem.h"
#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"
#include "app/AcroForms/SignatureFormFieldMainViewItem.h"
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Common/ErrorTexts.h"
#include "app/SidePanels/BottomCardWidget.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/SigCardsContainerWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/forms/Text.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/ModalScript.h"
#include "tests/app/SignatureCardChildren.h"
#include "tests/app/SignatureCardList.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class FormFieldsInView : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }

  void Open(const QString& relative) {
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath("in.pdf");
    QFile::remove(m_path);
    ASSERT_TRUE(QFile::copy(AppTest::Corpus(relative), m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    OpenFile();
  }
  // Opens m_path.
  void OpenFile() {
    auto* document = new PdfDocument(m_path, QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
    InteractionMode mode;
    mode.mode = 1;
    m_view->OnRequestSetInteractionMode(mode);
    m_view->activateWindow();
    m_view->GetPagesView()->GetGraphicsView()->setFocus();
    QApplication::processEvents();
  }
  // Six pages, on page 2 a text T, a check box C, a list L and a combo K
  // (options Red, Green, Blue: r, g, b) and radio R's two buttons.
  void OpenKinds() {
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath("kinds.pdf");
    {
      const QString plain = m_dir.filePath("plain.pdf");
      ASSERT_TRUE(QFile::copy(AppTest::Corpus("007-imagemagick-images/imagemagick-images.pdf"), plain));
      QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
      PdfDocument source(plain, QString(), nullptr);
      const auto doc = source.GetDALDocument();
      namespace DAL = Brevanteclor::MUZ::DAL;
      DAL::Core::AutoLock lock(doc->GetCore());
      const auto core = doc->GetCore();
      const auto rect = [](double x1, double y1, double x2, double y2) {
        Brevanteclor::MUZ::RectAltUS r;
        r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
        return r;
      };
      const auto p2 = doc->GetPage(2)->GetDictionary();
      std::make_shared<DAL::Text>(core, p2, u"T", rect(100, 700, 300, 720));
      std::make_shared<DAL::CheckBox>(core, p2, u"C", rect(100, 650, 120, 670));
      DAL::FormField::Options options(3);
      options[0].value = L"r", options[0].text = L"Red";
      options[1].value = L"g", options[1].text = L"Green";
      options[2].value = L"b", options[2].text = L"Blue";
      std::make_shared<DAL::ListBox>(core, p2, u"L", rect(100, 500, 300, 600))->SetOptions(options);
      std::make_shared<DAL::ComboBox>(core, p2, u"K", rect(350, 700, 500, 720))->SetOptions(options);
      auto radio = std::make_shared<DAL::RadioButton>(core, p2, u"R", rect(100, 450, 120, 470));
      std::make_shared<DAL::RadioButton>(core, p2, radio, rect(150, 450, 170, 470));
      doc->GetCore()->GetDocument().SetFullSave();
      doc->GetCore()->GetDocument().SaveToFile(m_path.toStdWString(), nullptr);
    }
    OpenFile();
  }
  void TearDown() override { m_view.reset(); }

  MainViewFormFieldsController* Forms() const { return m_view->GetFormFieldsController(); }
  QString Current() const {
    AcroFormFieldItem* item = Forms()->GetCurrentItem();
    return item ? item->GetAcroForm()->GetFullName() : QString();
  }
  void Tab() {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : m_view.get(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  // Saves in full and reads the form back: full name to value (and /AS).
  QMap<QString, QString> SaveAndRead() {
    const QString out = m_dir.filePath("out.pdf");
    QFile::remove(out);
    {
      auto pdf = m_view->GetPdfDocument()->GetDALDocument();
      Brevanteclor::MUZ::DAL::Core::AutoLock lock(pdf->GetCore());
      pdf->GetCore()->GetDocument().SetFullSave();
      pdf->GetCore()->GetDocument().SaveToFile(out.toStdWString(), nullptr);
    }
    QProcess check;
    check.start("qpdf", {"--check", out});
    check.waitForFinished(30000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    QProcess json;
    json.start("qpdf", {"--json", "--json-key=acroform", out});
    json.waitForFinished(30000);
    const QJsonObject form = QJsonDocument::fromJson(json.readAllStandardOutput()).object()["acroform"].toObject();
    QMap<QString, QString> values;
    for (const QJsonValue& v : form["fields"].toArray()) {
      const QJsonObject f = v.toObject();
      // qpdf's JSON marks texts with "u:" (and names with "/"); a list's
      // selection may come as an array.
      QStringList parts;
      if (f["value"].isArray())
        for (const QJsonValue& one : f["value"].toArray())
          parts << one.toString();
      else
        parts << f["value"].toString();
      for (QString& part : parts)
        if (part.startsWith("u:"))
          part = part.mid(2);
      QString value = parts.join(",");
      if (f["ischeckbox"].toBool())
        value += " " + f["annotation"].toObject()["appearancestate"].toString();
      values.insert(f["fullname"].toString(), value);
    }
    return values;
  }

  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(FormFieldsInView, TabTypeClickUndoAndSave) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  ASSERT_TRUE(Forms()->HasPage(1));
  // The fields in the page's order, the visible ones.
  QStringList expected;
  for (const AcroFormPtr& field : Forms()->GetFields(1))
    if (MainViewFormFieldsController::IsVisible(field) && field->GetType() != AcroFormField::Signature)
      expected << field->GetFullName();
  ASSERT_GE(expected.size(), 3);

  // Tab walks them in order and wraps to the first after the last.
  QStringList walked;
  for (int i = 0; i <= expected.size(); ++i) {
    Tab();
    walked << Current();
  }
  EXPECT_EQ(walked, expected + QStringList{expected.first()});

  // The first field is a text field: typed text and Tab commit one step.
  auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(Forms()->GetCurrentItem());
  ASSERT_NE(text, nullptr) << Current().toStdString();
  ASSERT_TRUE(text->GetEditor()->hasFocus());
  QTest::keyClicks(text->GetEditor(), "Smith");
  Tab();
  EXPECT_EQ(text->GetField()->GetText(), "Smith");
  EXPECT_EQ(Current(), expected[1]);
  UndoStack* undo = m_view->GetUndoStack();
  EXPECT_TRUE(undo->CanUndo());

  // A real click on the gdpr check box switches it; undo puts it back.
  CheckBoxFormFieldMainViewItem* box = nullptr;
  for (AcroFormFieldItem* item : Forms()->GetItems(1))
    if (item->GetAcroForm()->GetFullName() == "gdpr")
      box = qobject_cast<CheckBoxFormFieldMainViewItem*>(item);
  ASSERT_NE(box, nullptr);
  const bool before = box->GetField()->IsChecked();
  GraphicsView* port = m_view->GetPagesView()->GetGraphicsView();
  AcroFormFieldBackgroundItem* look = box->GetBackgroundItem();
  port->ensureVisible(look);
  QApplication::processEvents();
  const QPoint at = port->mapFromScene(look->mapToScene(look->boundingRect().center()));
  QTest::mouseClick(port->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  EXPECT_EQ(box->GetField()->IsChecked(), !before);
  EXPECT_EQ(Current(), "gdpr") << "the click makes the field current";
  // Undo and redo of the click, then the saved file holds both values (a
  // save ends the document's history, so it comes last).
  undo->Undo();
  EXPECT_EQ(box->GetField()->IsChecked(), before);
  undo->Redo();
  EXPECT_EQ(box->GetField()->IsChecked(), !before);
  const QMap<QString, QString> saved = SaveAndRead();
  EXPECT_EQ(saved.value(expected[0]), "Smith");
  EXPECT_EQ(saved.value("gdpr").endsWith("/Off"), before) << saved.value("gdpr").toStdString();
}

// A text field's editor is made by the first press on it: none exists
// before (the page reports the fields' own texts meanwhile), the click makes
// that one only, gives it the focus and the typed text is committed.
TEST_F(FormFieldsInView, AClickMakesOnlyThatFieldsEditorAndTypesIntoIt) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  QVector<TextEditFormFieldMainViewItem*> texts;
  for (AcroFormFieldItem* item : Forms()->GetItems(1))
    if (auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(item))
      texts << text;
  ASSERT_GE(texts.size(), 2);
  for (TextEditFormFieldMainViewItem* text : texts) {
    EXPECT_FALSE(text->HasEditor()) << text->GetField()->GetFullName().toStdString();
    EXPECT_EQ(text->GetShownValue(), text->GetField()->GetText());
  }
  TextEditFormFieldMainViewItem* target = texts[1];
  GraphicsView* port = m_view->GetPagesView()->GetGraphicsView();
  AcroFormFieldBackgroundItem* look = target->GetBackgroundItem();
  port->ensureVisible(look);
  QApplication::processEvents();
  const QPoint at = port->mapFromScene(look->mapToScene(look->boundingRect().center()));
  QTest::mouseClick(port->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  ASSERT_TRUE(target->HasEditor());
  EXPECT_TRUE(target->GetEditor()->hasFocus());
  EXPECT_TRUE(target->IsEditorShown());
  EXPECT_EQ(Current(), target->GetField()->GetFullName());
  int made = 0;
  for (TextEditFormFieldMainViewItem* text : texts)
    made += text->HasEditor() ? 1 : 0;
  EXPECT_EQ(made, 1);
  QTest::keyClick(target->GetEditor(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(target->GetEditor(), "Jo");
  Tab();
  EXPECT_EQ(target->GetField()->GetText(), "Jo");
  EXPECT_TRUE(m_view->GetUndoStack()->CanUndo());
}

// The live widgets show their fields' text in the field's font and colour:
// the form's Ubuntu at 11 points (less half a point, at content scale 1) and its
// dark grey, in the text editor, the choice's text part and its rows.
TEST_F(FormFieldsInView, LiveWidgetsTakeTheFieldsFontAndTextColour) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  const QColor grey = QColor::fromRgbF(0.29803, 0.29803, 0.29803);
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
  };
  const auto units = [](const QWidget* widget) { return widget->font().pointSizeF(); };
  int combos = 0, texts = 0;
  for (AcroFormFieldItem* item : Forms()->GetItems(1)) {
    SCOPED_TRACE(item->GetAcroForm()->GetFullName().toStdString());
    if (auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(item)) {
      ++combos;
      for (const QWidget* widget : {static_cast<const QWidget*>(combo->GetTextPart()),
                                    static_cast<const QWidget*>(combo->GetListWidget())}) {
        EXPECT_EQ(widget->font().family(), "Ubuntu");
        EXPECT_NEAR(units(widget), 10.5, 0.05);
      }
      EXPECT_TRUE(near(combo->GetTextPart()->palette().color(QPalette::Text), grey));
      EXPECT_TRUE(near(combo->GetListWidget()->palette().color(QPalette::HighlightedText), grey));
    } else if (auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(item)) {
      if (text->GetField()->GetFontFamily() != "Ubuntu")
        continue;
      ++texts;
      EXPECT_NEAR(units(text->GetEditor()), 10.5, 0.05);
      EXPECT_TRUE(text->GetEditor()->styleSheet().contains("color: rgba(76, 76, 76, 255)"))
          << text->GetEditor()->styleSheet().toStdString();
    }
  }
  EXPECT_EQ(combos, 1);
  EXPECT_GE(texts, 1);
}

// Only the plain selection tool walks the fields: under the hand, or the
// snapshot sub-tool of the selection, a step makes no field current.
TEST_F(FormFieldsInView, TabWalksTheFieldsOnlyUnderTheSelectionToolAndNeverWithoutFields) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  InteractionMode hand;
  hand.mode = 2;
  InteractionMode snapshot;
  snapshot.mode = 1;
  snapshot.selectionKind = 1;
  for (const InteractionMode& other : {hand, snapshot}) {
    m_view->OnRequestSetInteractionMode(other);
    Forms()->SelectNextFormFieldItem();
    EXPECT_EQ(Forms()->GetCurrentItem(), nullptr) << other.mode << "/" << other.selectionKind;
  }
  InteractionMode selection;
  selection.mode = 1;
  m_view->OnRequestSetInteractionMode(selection);
  Forms()->SelectNextFormFieldItem();
  EXPECT_NE(Forms()->GetCurrentItem(), nullptr);
  Open("007-imagemagick-images/imagemagick-images.pdf");
  Tab();
  EXPECT_EQ(Forms()->GetCurrentItem(), nullptr);
  EXPECT_EQ(Forms()->GetItemCount(), 0);
}

// Every kind's request goes from its item through the page item, which adds
// the page's number, to the view's controller, one command each; the items
// take the page's scrolling while they hold the keyboard and give it back
// when they lose it. Fields on page 2 of six: the number is the page item's.
TEST_F(FormFieldsInView, EachKindsRequestGoesThroughItsPageItemAndIsSaved) {
  ASSERT_NO_FATAL_FAILURE(OpenKinds());
  m_view->GoToPage(2);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle() && Forms()->HasPage(2); }));
  auto* page = qobject_cast<MainDocViewPageItem*>(m_view->GetPagesView()->GetPageItem(2));
  ASSERT_NE(page, nullptr);
  BasicScrollArea* scrolling = m_view->GetPagesView()->GetScrollArea();

  // What the page item sends on, by kind, with the page number it adds.
  QStringList sent;
  QObject::connect(page, &MainDocViewPageItem::TextBoxFormFieldTextChangeRequested,
                   [&sent](quint32 n, TextAcroFormPtr, QString text) { sent << QString("text %1 %2").arg(n).arg(text); });
  QObject::connect(page, &MainDocViewPageItem::CheckBoxFormFieldStateChangeRequested,
                   [&sent](quint32 n, CheckBoxAcroFormPtr) { sent << QString("check %1").arg(n); });
  QObject::connect(page, &MainDocViewPageItem::RadioButtonFormFieldStateChangeRequested,
                   [&sent](quint32 n, RadioButtonAcroFormPtr) { sent << QString("radio %1").arg(n); });
  QObject::connect(page, &MainDocViewPageItem::ListBoxFormFieldSelectionChangeRequested,
                   [&sent](quint32 n, ListBoxAcroFormPtr, QVector<int> rows) {
                     sent << QString("list %1 %2").arg(n).arg(rows.value(0, -1));
                   });
  QObject::connect(page, &MainDocViewPageItem::ComboBoxFormFieldSelectionChangeRequested,
                   [&sent](quint32 n, ComboBoxAcroFormPtr, ComboBoxSelection c) {
                     sent << QString("combo %1 %2").arg(n).arg(c.index);
                   });
  const auto item = [this](const QString& name) -> AcroFormFieldItem* {
    for (AcroFormFieldItem* i : Forms()->GetItems(2))
      if (i->GetAcroForm()->GetFullName() == name)
        return i;
    return nullptr;
  };
  GraphicsView* port = m_view->GetPagesView()->GetGraphicsView();
  const auto click = [port](QGraphicsItem* look, qreal fx = 0.5) {
    port->ensureVisible(look);
    QApplication::processEvents();
    const QRectF r = look->boundingRect();
    const QPointF in(r.left() + fx * r.width(), r.center().y());
    QTest::mouseClick(port->viewport(), Qt::LeftButton, Qt::NoModifier, port->mapFromScene(look->mapToScene(in)));
    QApplication::processEvents();
  };

  // A value typed: the editor holds the keyboard, the pages do not scroll.
  auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(item("T"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(scrolling->IsScrollingEnabled());
  click(text->GetBackgroundItem());
  ASSERT_TRUE(text->HasEditor() && text->GetEditor()->hasFocus());
  EXPECT_FALSE(scrolling->IsScrollingEnabled()) << "activated";
  QTest::keyClicks(text->GetEditor(), "Typed");
  EXPECT_TRUE(sent.isEmpty()) << "nothing is asked while typing";

  // A box checked: leaving the editor asks for the text first.
  auto* box = qobject_cast<CheckBoxFormFieldMainViewItem*>(item("C"));
  ASSERT_NE(box, nullptr);
  click(box->GetBackgroundItem());
  EXPECT_EQ(sent, QStringList({"text 2 Typed", "check 2"}));
  EXPECT_FALSE(scrolling->IsScrollingEnabled()) << "the box holds the keyboard now";
  EXPECT_EQ(Forms()->GetCurrentItem(), box);
  // A click on the page's empty space.
  {
    const QPointF empty = page->mapToScene(BasicPageItem::PointsToPixels(QPointF(450, 300)));
    QTest::mouseClick(port->viewport(), Qt::LeftButton, Qt::NoModifier, port->mapFromScene(empty));
    QApplication::processEvents();
  }
  EXPECT_TRUE(scrolling->IsScrollingEnabled()) << "the box gave the keyboard back";

  // A radio button, a list row and a combo choice.
  auto* second = qobject_cast<RadioButtonFormFieldMainViewItem*>(Forms()->GetItems(2).last());
  ASSERT_NE(second, nullptr);
  click(second->GetBackgroundItem());
  auto* list = qobject_cast<ListFormFieldMainViewItem*>(item("L"));
  ASSERT_NE(list, nullptr);
  // Each row keeps the standard height of its own text: a row of two lines
  // grows and leaves the others as they were.
  {
    QListWidget* rows = list->GetListWidget();
    ASSERT_GE(rows->count(), 2);
    const QString was = rows->item(0)->text();
    const int one = rows->visualItemRect(rows->item(1)).height();
    rows->item(0)->setText(was + "\n" + was);
    EXPECT_GT(rows->visualItemRect(rows->item(0)).height(), one);
    EXPECT_EQ(rows->visualItemRect(rows->item(1)).height(), one);
    rows->item(0)->setText(was);
    EXPECT_EQ(rows->visualItemRect(rows->item(0)).height(), one);
  }
  const QRect row = list->GetListWidget()->visualItemRect(list->GetListWidget()->item(1));
  QTest::mouseClick(list->GetListWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  QApplication::processEvents();
  auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(item("K"));
  ASSERT_NE(combo, nullptr);
  combo->ExpandCollapseListView();
  ASSERT_TRUE(combo->IsListOpen());
  QTest::keyClick(combo->GetListWidget(), Qt::Key_B);
  QTest::keyClick(combo->GetListWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(sent, QStringList({"text 2 Typed", "check 2", "radio 2", "list 2 1", "combo 2 2"}));
  EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), 5) << "one step a request";

  // The keyboard back on the page: scrolling again.
  port->setFocus();
  page->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(scrolling->IsScrollingEnabled()) << "deactivated";

  const QMap<QString, QString> saved = SaveAndRead();
  EXPECT_EQ(saved.value("T"), "Typed");
  EXPECT_FALSE(saved.value("C").endsWith("/Off")) << saved.value("C").toStdString();
  EXPECT_EQ(saved.value("R"), "/" + second->GetField()->GetExportedValue());
  EXPECT_EQ(saved.value("L"), "g");
  EXPECT_EQ(saved.value("K"), "b");
}

// A signature field's item made by the page item itself lies on the page's
// field layer, is listed among the page's items and asks through the page:
// its click makes the view ask for the signing. Other kinds get none.
TEST_F(FormFieldsInView, ThePageItemMakesASignatureItemThatAsksThroughIt) {
  ASSERT_TRUE(m_dir.isValid());
  m_path = m_dir.filePath("signature.pdf");
  {
    const QString plain = m_dir.filePath("plain.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("007-imagemagick-images/imagemagick-images.pdf"), plain));
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    PdfDocument source(plain, QString(), nullptr);
    const auto doc = source.GetDALDocument();
    namespace DAL = Brevanteclor::MUZ::DAL;
    DAL::Core::AutoLock lock(doc->GetCore());
    Brevanteclor::MUZ::RectAltUS r;
    r.x1 = 100, r.y1 = 600, r.x2 = 300, r.y2 = 660;
    std::make_shared<DAL::Signature>(doc->GetCore(), doc->GetPage(1)->GetDictionary(), u"S", r);
    r.y1 = 500, r.y2 = 520;
    std::make_shared<DAL::Text>(doc->GetCore(), doc->GetPage(1)->GetDictionary(), u"T", r);
    doc->GetCore()->GetDocument().SetFullSave();
    doc->GetCore()->GetDocument().SaveToFile(m_path.toStdWString(), nullptr);
  }
  OpenFile();
  ASSERT_TRUE(Forms()->HasPage(1));
  auto* page = qobject_cast<MainDocViewPageItem*>(m_view->GetPagesView()->GetPageItem(1));
  ASSERT_NE(page, nullptr);
  AcroFormPtr signature, text;
  for (const AcroFormPtr& f : Forms()->GetFields(1))
    (f->GetType() == AcroFormField::Signature ? signature : text) = f;
  ASSERT_TRUE(signature && text);

  EXPECT_EQ(page->InsertParticularFormFieldOnPage(nullptr), nullptr);
  EXPECT_EQ(page->InsertParticularFormFieldOnPage(text), nullptr) << "the controller makes the other kinds";
  const int listed = page->GetChildItems().size();
  QPointer<AcroFormFieldItem> made = page->InsertParticularFormFieldOnPage(signature);
  auto* item = qobject_cast<SignatureFormFieldMainViewItem*>(made.data());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(page->GetChildItems().size(), listed + 1);
  EXPECT_TRUE(page->ContainsChildItem(item));
  EXPECT_EQ(item->GetBackgroundItem()->parentItem(), static_cast<QGraphicsItem*>(page->GetLayerItem()));

  QSignalSpy focus(page, &MainDocViewPageItem::RequestForFocus);
  int asked = 0;
  QObject::connect(page, &MainDocViewPageItem::OnEmptySignatureClicked,
                   [&asked, signature](SignatureAcroFormPtr f) { asked += f && *f == *signature ? 1 : 0; });
  AppTest::DrainModalWatchers();
  QString question;
  AppTest::ModalScript script({[&](QWidget* box) {
                                question = AppTest::BoxText(box);
                                AppTest::Press(box, "No");
                              }},
                              {"QuestionMessageDialog"});
  // Hide the controller's own item of the field: the page's one takes the click.
  for (AcroFormFieldItem* own : Forms()->GetItems(1))
    if (own != item && own->GetAcroForm()->GetType() == AcroFormField::Signature)
      qobject_cast<SignatureFormFieldMainViewItem*>(own)->GetBackgroundItem()->hide();
  GraphicsView* port = m_view->GetPagesView()->GetGraphicsView();
  QGraphicsItem* look = item->GetBackgroundItem();
  port->ensureVisible(look);
  QApplication::processEvents();
  QTest::mouseClick(port->viewport(), Qt::LeftButton, Qt::NoModifier,
                    port->mapFromScene(look->mapToScene(look->boundingRect().center())));
  ASSERT_TRUE(AppTest::PollEvents([&script]() { return script.Done() == 1; }));
  EXPECT_EQ(asked, 1);
  EXPECT_GE(focus.count(), 1) << "the click asked the view for the keyboard";
  EXPECT_EQ(question.trimmed(), "The document will be signed and saved. Do you want to continue?");
  EXPECT_FALSE(m_view->IsDocumentModified());

  // It goes with its page item.
  m_view.reset();
  EXPECT_TRUE(made.isNull());
}

// The hint to sign is decided when the pointer comes over the field: by the
// application's interaction mode at that moment and the field's state.
TEST_F(FormFieldsInView, HoveringAnUnsignedSignatureHintsOnlyInThePlainSelectionMode) {
  ASSERT_TRUE(m_dir.isValid());
  m_path = m_dir.filePath("unsigned.pdf");
  {
    const QString plain = m_dir.filePath("plain.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("007-imagemagick-images/imagemagick-images.pdf"), plain));
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    PdfDocument source(plain, QString(), nullptr);
    const auto doc = source.GetDALDocument();
    namespace DAL = Brevanteclor::MUZ::DAL;
    DAL::Core::AutoLock lock(doc->GetCore());
    Brevanteclor::MUZ::RectAltUS r;
    r.x1 = 100, r.y1 = 600, r.x2 = 300, r.y2 = 660;
    std::make_shared<DAL::Signature>(doc->GetCore(), doc->GetPage(1)->GetDictionary(), u"S", r);
    doc->GetCore()->GetDocument().SetFullSave();
    doc->GetCore()->GetDocument().SaveToFile(m_path.toStdWString(), nullptr);
  }
  ASSERT_NO_FATAL_FAILURE(OpenFile());
  ASSERT_TRUE(Forms()->HasPage(1));
  ASSERT_EQ(Forms()->GetItems(1).size(), 1);
  auto* item = qobject_cast<SignatureFormFieldMainViewItem*>(Forms()->GetItems(1)[0]);
  ASSERT_NE(item, nullptr);
  auto* widget = qobject_cast<SignatureWidgetItem*>(item->GetBackgroundItem());
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->scene());
  const QString hint = "Unsigned signature field. (Click to sign)";
  const auto hover = [widget]() {
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    enter.setPos(widget->boundingRect().center());
    widget->scene()->sendEvent(widget, &enter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    widget->scene()->sendEvent(widget, &leave);
  };
  struct Case {
    int mode, selectionKind;
    bool isSigned;
    QString before, after;
  };
  // Each starts from the opposite tool tip, so only the hover can set it.
  const QVector<Case> cases = {
      {1, 0, false, QString(), hint},
      {0, 0, false, hint, QString()},
      {1, 2, false, hint, QString()},
      {3, 0, false, hint, QString()},
      {1, 0, true, hint, QString()},
  };
  for (const Case& c : cases) {
    InteractionMode mode;
    mode.mode = c.mode;
    mode.selectionKind = c.selectionKind;
    m_view->OnRequestSetInteractionMode(mode);
    // What the main controller does for the current view.
    SetCurrentInteractionMode(m_view->GetInteractionMode());
    QApplication::processEvents();
    widget->SetSigned(c.isSigned);
    widget->setToolTip(c.before);
    hover();
    EXPECT_EQ(widget->toolTip(), c.after) << c.mode << "/" << c.selectionKind << " signed " << c.isSigned;
  }
  widget->SetSigned(false);
  // Under the delete-annotation tool the signature still takes the hover
  // look; a check box on the same page ignores the hover.
  {
    InteractionMode deleting;
    deleting.mode = 3;
    deleting.tool = 11;
    m_view->OnRequestSetInteractionMode(deleting);
    SetCurrentInteractionMode(m_view->GetInteractionMode());
    QApplication::processEvents();
    CheckBoxWidgetItem box(item->GetAcroForm(), false, widget->parentItem());
    box.SetGeometry(item->GetAcroForm()->GetBoundingRect());
    for (AcroFormFieldBackgroundItem* target : {static_cast<AcroFormFieldBackgroundItem*>(widget),
                                                static_cast<AcroFormFieldBackgroundItem*>(&box)}) {
      QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
      enter.setPos(target->boundingRect().center());
      widget->scene()->sendEvent(target, &enter);
    }
    EXPECT_EQ(widget->GetWidgetState(), WidgetItemState::Hover) << "the signature has no delete-tool check";
    EXPECT_EQ(box.GetWidgetState(), WidgetItemState::Normal) << "the box ignores the hover";
    for (AcroFormFieldBackgroundItem* target : {static_cast<AcroFormFieldBackgroundItem*>(widget),
                                                static_cast<AcroFormFieldBackgroundItem*>(&box)}) {
      QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
      widget->scene()->sendEvent(target, &leave);
    }
    EXPECT_EQ(widget->GetWidgetState(), WidgetItemState::Normal);
    m_view->OnRequestSetInteractionMode(InteractionMode());
    SetCurrentInteractionMode(InteractionMode());
    QApplication::processEvents();
  }
  // Outside a document view too the hint follows the application's mode.
  QGraphicsScene bare;
  SignatureWidgetItem loose(item->GetAcroForm(), false, nullptr);
  bare.addItem(&loose);
  InteractionMode plain;
  plain.mode = 1;
  for (const InteractionMode& mode : {plain, InteractionMode()}) {
    SetCurrentInteractionMode(mode);
    loose.setToolTip(mode.mode == 1 ? QString() : hint);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    bare.sendEvent(&loose, &enter);
    EXPECT_EQ(loose.toolTip(), mode.mode == 1 ? hint : QString()) << mode.mode;
  }
  bare.removeItem(&loose);
}

// A signed field made current brings the signatures panel forward, makes
// its card current and folds or unfolds it; leaving it for no field, or for
// another kind of field, changes nothing in the panel; a press on the card
// itself folds it once, not a second time through its field.
TEST_F(FormFieldsInView, ASignatureFieldMadeCurrentShowsItsCardInThePanel) {
  const QString signedPath = AppTest::SignedCopy(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  ASSERT_FALSE(signedPath.isEmpty());
  ASSERT_TRUE(m_dir.isValid());
  m_path = m_dir.filePath("signed.pdf");
  ASSERT_TRUE(QFile::copy(signedPath, m_path));
  QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_NO_FATAL_FAILURE(OpenFile());
  RightSidePanels dock;
  dock.ActivatePDFAnnotationsPanel();
  PDFDigitalSignaturesPanel* panel = dock.GetPDFDigitalSignaturesPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetMainDocView(m_view.get());
  ASSERT_TRUE(AppTest::CardList(*panel));
  const auto cards = AppTest::Cards(AppTest::CardList(*panel));
  ASSERT_EQ(cards.size(), 1);
  const auto fields = m_view->GetPdfDocument()->GetSignedSignatureFields();
  ASSERT_EQ(fields.size(), 1);
  const quint32 pageNo = quint32(fields[0]->GetPageNo());
  if (!Forms()->HasPage(pageNo)) {
    ASSERT_TRUE(Forms()->InsertAndRepaintFormFields(pageNo));
  }
  AcroFormFieldItem* item = Forms()->FindItem(fields[0]);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(qobject_cast<SignatureFormFieldMainViewItem*>(item));
  ASSERT_NE(dock.GetConversionPanels()->GetCurrentPanel(), panel);
  const bool folded = AppTest::CardDetails(cards[0])->isHidden();

  Forms()->SelectNextFormFieldItem(item);
  EXPECT_EQ(Forms()->GetCurrentItem(), item);
  EXPECT_EQ(dock.GetConversionPanels()->GetCurrentPanel(), panel) << "brought to the front";
  EXPECT_EQ(AppTest::CurrentCard(AppTest::CardList(*panel)), cards[0]);
  EXPECT_EQ(AppTest::CardDetails(cards[0])->isHidden(), !folded) << "the field toggles its card's details";

  Forms()->SelectNextFormFieldItem(nullptr);
  EXPECT_EQ(AppTest::CurrentCard(AppTest::CardList(*panel)), cards[0]) << "a null field changes nothing";
  EXPECT_EQ(Forms()->GetCurrentItem(), item) << "the field stays current";
  EXPECT_EQ(AppTest::CardDetails(cards[0])->isHidden(), !folded);

  // The card's own press: one toggle, and its field and card are current.
  QTest::mouseClick(AppTest::CardHead(cards[0]), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(AppTest::CardDetails(cards[0])->isHidden(), folded);
  EXPECT_EQ(Forms()->GetCurrentItem(), item);
  EXPECT_EQ(AppTest::CurrentCard(AppTest::CardList(*panel)), cards[0]);

  // Another field made current by Tab changes nothing in the panel.
  bool other = false;
  for (int i = 0; i < 40 && !other; ++i) {
    Forms()->SelectNextFormFieldItem();
    other = Forms()->GetCurrentItem() && Forms()->GetCurrentItem() != item;
  }
  ASSERT_TRUE(other);
  EXPECT_EQ(AppTest::CurrentCard(AppTest::CardList(*panel)), cards[0]);
  EXPECT_EQ(AppTest::CardDetails(cards[0])->isHidden(), folded);
  panel->SetMainDocView(nullptr);
}

// The page item holds its field items in the page's order and shows them
// again on request: one field's value, every value, every place.
TEST_F(FormFieldsInView, ThePageItemShowsItsFieldsAgainOnRequest) {
  ASSERT_NO_FATAL_FAILURE(OpenKinds());
  m_view->GoToPage(2);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle() && Forms()->HasPage(2); }));
  auto* page = qobject_cast<MainDocViewPageItem*>(m_view->GetPagesView()->GetPageItem(2));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetFormFieldItems(), Forms()->GetItems(2));
  ASSERT_EQ(page->GetFormFieldItems().size(), 6);
  auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(page->GetFormFieldItems()[0]);
  auto* box = qobject_cast<CheckBoxFormFieldMainViewItem*>(page->GetFormFieldItems()[1]);
  ASSERT_TRUE(text && box);
  EXPECT_EQ(page->FindFormFieldItem(Forms()->GetFields(2)[1]), box) << "found by the field, not the wrapper";

  // Values changed behind the items' backs are shown once asked for.
  ASSERT_NE(text->GetLineEdit(), nullptr);
  text->GetField()->SetText("Behind");
  box->GetField()->SetChecked(true);
  EXPECT_EQ(text->GetShownValue(), "");
  page->UpdateFormFieldItem(text->GetAcroForm());
  EXPECT_EQ(text->GetShownValue(), "Behind");
  EXPECT_EQ(box->GetShownValue(), "Off") << "only the field asked for";
  page->RefreshFormFieldItems();
  EXPECT_EQ(box->GetShownValue(), "On");
  page->UpdateFormFieldItem(nullptr);

  // A field moved: its item follows once the page places them again.
  const QRectF before = box->GetBackgroundItem()->sceneBoundingRect();
  QRectF moved = box->GetAcroForm()->GetBoundingRect();
  moved.translate(50, 0);
  box->GetAcroForm()->SetBoundingRect(moved);
  EXPECT_EQ(box->GetBackgroundItem()->sceneBoundingRect(), before);
  page->UpdateFormFieldItemsGeometry();
  EXPECT_GT(box->GetBackgroundItem()->sceneBoundingRect().left(), before.left());

}

} // namespace
