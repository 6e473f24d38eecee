// Form filling in the real document view, by keys and mouse as a user does
// it: Tab walks the fields in the page's order, typing and leaving a field is
// one undoable step, a click on a check box switches its field, and the saved
// file holds the values (read back by qpdf).
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"
#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QProcess>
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
      pdf->GetCore()->GetDocument().SaveToFile(QStringToWString(out), nullptr);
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
      QString value = f["value"].toString();
      // qpdf's JSON marks texts with "u:" (and names with "/").
      if (value.startsWith("u:"))
        value = value.mid(2);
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
    EXPECT_FALSE(text->HasEditor()) << text->GetFieldName().toStdString();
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
// the form's Ubuntu at 11 points (less half a point, in page units) and its
// dark grey, in the text editor, the choice's text part and its rows.
TEST_F(FormFieldsInView, LiveWidgetsTakeTheFieldsFontAndTextColour) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  const QColor grey = QColor::fromRgbF(0.29803, 0.29803, 0.29803);
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
  };
  const auto units = [](const QWidget* widget) { return widget->font().pointSizeF() * widget->logicalDpiY() / 72.0; };
  int combos = 0, texts = 0;
  for (AcroFormFieldItem* item : Forms()->GetItems(1)) {
    SCOPED_TRACE(item->GetFieldName().toStdString());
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

TEST_F(FormFieldsInView, TabDoesNothingInHandModeOrWithoutFields) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  InteractionMode hand;
  hand.mode = 2;
  m_view->OnRequestSetInteractionMode(hand);
  Forms()->SelectNextFormFieldItem();
  EXPECT_EQ(Forms()->GetCurrentItem(), nullptr);
  Open("007-imagemagick-images/imagemagick-images.pdf");
  Tab();
  EXPECT_EQ(Forms()->GetCurrentItem(), nullptr);
  EXPECT_EQ(Forms()->GetItemCount(), 0);
}

} // namespace
