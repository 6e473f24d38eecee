/*
 * Runs form-field wrappers, their undoable commands and the on-page field widgets against PDF
 * documents, and checks results through the wrappers and by reading saved files with the external
 * qpdf tool. The base fixture copies a source PDF into a temporary folder, opens it and wraps the
 * fields of page 1, so a test calls Open before it touches a document or a field. Changes mostly
 * travel as commands pushed on the undo stack, which alter the field and report back through a
 * fake view that records the redraw requests. Two derived fixtures put a combo box or text widget
 * in a graphics scene, turn its change signal into such a push, and refresh the widget from the
 * view's update hook. The signature test also runs openssl and the cosprobe tool from the build
 * folder.
 */
#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/CheckBoxChangeStateCommand.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/AcroForms/ComboBoxSelectionChangeCommand.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/ListBoxOptionsData.h"
#include "app/AcroForms/ListBoxSelectionChangeCommand.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/MakeAcroFormField.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/RadioButtonChangeStateCommand.h"
#include "app/AcroForms/ResetFormFieldsCommand.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/AcroForms/TextBoxTextChangeCommand.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Model/PDF/ResetAction.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/Raise.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/io/File.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/FieldImageSize.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;
namespace IO = Brevanteclor::MUZ::IO;

namespace {

// Two combo values name the same thing: the same kind, and the same option
// or text where the kind has one.
bool SameSelection(const Vyk::ComboBoxSelection& a, const Vyk::ComboBoxSelection& b) {
  // Index and text count only for the kind that uses them. Two Text selections with the same text
  // are equal whatever their index holds, and two None selections are equal with no further test.
  return a.type == b.type && (a.type != Vyk::ComboBoxSelection::Index || a.index == b.index) &&
         (a.type != Vyk::ComboBoxSelection::Text || a.text == b.text);
}

// TOVI_CORPUS_DIR comes from the build as a macro. The trailing slash lets a test append a
// relative path directly.
const QString kCorpus = QString(TOVI_CORPUS_DIR) + "/sample-files/";

// The view as the form commands see it: the real document and undo stack,
// and a record of what the commands asked it to redraw.
class FormTestView : public AppTest::FakeDocView {
public:
  // Not owned. It is null until Open sets it, and Open clears it again before the old document
  // object is destroyed, so the commands never reach a freed one through the view.
  Vyk::PdfDocument* pdf = nullptr;
  // One entry per redraw request, in call order: the field's full name, or "*" when all items are
  // to be refreshed. Widgets of one group share a name, so a group change adds that name several
  // times. Open does not empty the list; a test that counts from a fresh start clears it itself.
  QStringList updated;
  // Pages the commands asked to bring into sight, one entry per request. Nothing here clears it,
  // so it covers the whole test.
  QList<quint32> revealed;
  // Lets a widget fixture redraw its item when a command, an undo or a redo touches a field. It
  // may stay empty, as it does in the tests that show no widget.
  std::function<void(const Vyk::AcroFormPtr&)> onUpdate;

  Vyk::ConversionDocument* GetDocument() const override { return pdf; }
  // The name is recorded before the hook runs, so the record is complete even when the hook does
  // more work. The page number is ignored here; only RevealFormField keeps one.
  void UpdateFormFieldItem(quint32, const std::shared_ptr<Vyk::AcroFormField>& field) override {
    updated << field->GetFullName();
    if (onUpdate)
      onUpdate(field);
  }
  void RefreshFormFieldItems() override { updated << "*"; }
  void RevealFormField(quint32 pageNo, const QPointF&) override { revealed << pageNo; }
};

// The text of a message box of either kind.
QString BoxText(QWidget* box) {
  // The cast yields null for a dialog that is not a QMessageBox, and the shared helper then reads
  // the text of the application's own kind of box.
  if (auto* message = qobject_cast<QMessageBox*>(box))
    return message->text();
  return AppTest::BoxText(box);
}

// Members are destroyed in the reverse of their declaration: wrappers first, then the library
// document, the PDF object and the view, and last m_dir, which deletes the folder the PDF was
// opened from. Keep m_dir ahead of the others.
class FormFilling : public ::testing::Test {
protected:
  // Runs once per test suite, not per test. The derived fixtures inherit it, so each of their
  // suites initializes the library and uninitializes it again. FormFlagMaps is a plain TEST and
  // needs neither.
  static void SetUpTestSuite() {
    // The library's working folder is the test run's private home.
    const std::wstring home = AppTest::Home().toStdWString();
    // The resource folder is found relative to the binaries, one level up in "res", so the tests
    // depend on that layout of the build tree.
    const std::wstring data = QString(QString(TOVI_BIN_DIR) + "/../res").toStdWString();
    // Failure comes back as a list of errors, not as an exception; an empty list means success.
    const Brevanteclor::KOB::Errors errors = DAL::Initialize({home, data}, home, nullptr, DAL::ColorSpaceGray22,
                                                             DAL::ColorSpaceSRGB, DAL::ColorSpaceCMYK, true);
    ASSERT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
  }
  static void TearDownTestSuite() { DAL::UnInitialize(); }

  // Opens a copy of a file with undo steps on, and wraps the fields of page 1.
  void Open(const QString& source) {
    // An ASSERT in here leaves only Open, not the test that called it. The test goes on, which is
    // one reason callers check the fields they fetch with an ASSERT of their own.
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath("in.pdf");
    // Everything that refers to the old document is let go before the document itself: the view's
    // raw pointer, then the stack is marked clean, then the wrappers, the library document and
    // last the PDF object. This lets one test call Open twice.
    m_view.pdf = nullptr;
    m_stack.SetClean();
    m_fields.clear();
    m_document.reset();
    m_pdf.reset();
    // QFile::copy does not overwrite, so the copy of an earlier Open has to go first. On the first
    // call there is nothing to remove and the result does not matter.
    QFile::remove(m_path);
    ASSERT_TRUE(QFile::copy(source, m_path)) << source.toStdString();
    m_pdf.reset(new Vyk::PdfDocument(m_path, QString(), nullptr));
    m_view.pdf = m_pdf.get();
    m_document = m_pdf->GetDALDocument();
    // Held to the end of the function, so the page's fields are listed and wrapped under one lock
    // on the library's core.
    DAL::Core::AutoLock lock(m_document->GetCore());
    // Pages count from 1. The order in which the library lists the fields becomes the order of
    // m_fields, and Field's nth argument counts in that order.
    for (const auto& field : m_document->GetPage(1)->EnumerateFormFields())
      m_fields.push_back(Vyk::MakeAcroFormField(field, m_pdf.get(), m_pdf->GetPdfPage(1)));
  }

  // The library's field of that name on page 1 (the first widget).
  template <class T> std::shared_ptr<T> LibraryField(const std::wstring& name) {
    // Callers may already hold this lock, as the tests that set the combo options and MaxLen do,
    // so it is taken again on the same thread. The search stops at the first field of that name:
    // if it is of another type the answer is null, with no failure recorded.
    DAL::Core::AutoLock lock(m_document->GetCore());
    for (const auto& field : m_document->GetPage(1)->EnumerateFormFields())
      if (field->GetFullName() == name)
        return std::dynamic_pointer_cast<T>(field);
    return nullptr;
  }
  // Finds the nth wrapper of that name, counting from 0. The counter drops only on a name match:
  // for nth 1 and two widgets called "female", the first compares 1 with 0 and leaves 0, and the
  // second matches. If the match has another type, the counter is already below 0 and no later
  // widget can match. Not finding one records a failure but does not stop the test, so callers
  // assert the pointer before they use it.
  template <class T> std::shared_ptr<T> Field(const QString& name, int nth = 0) {
    for (const auto& field : m_fields)
      if (field->GetFullName() == name && nth-- == 0)
        if (auto typed = std::dynamic_pointer_cast<T>(field))
          return typed;
    ADD_FAILURE() << "no field " << name.toStdString();
    return nullptr;
  }

  // Saves in full and answers qpdf's view of the form: full name to value
  // (and to /AS for buttons).
  QMap<QString, QString> SaveAndRead() {
    // Each call writes to the same out.pdf, so a later save replaces the earlier one and m_saved
    // then points to the new contents.
    const QString out = m_dir.filePath("out.pdf");
    QFile::remove(out);
    {
      // The inner block ends the lock before the external programs run; they only need the
      // finished file.
      DAL::Core::AutoLock lock(m_document->GetCore());
      m_document->GetCore()->GetDocument().SetFullSave();
      m_document->GetCore()->GetDocument().SaveToFile(out.toStdWString(), nullptr);
    }
    QProcess check;
    // Each save is also a check of the file's structure: a non-zero exit code fails the test with
    // qpdf's own output, yet the values are still read and returned.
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
      // qpdf writes a text value with the prefix "u:" and a PDF name with its slash, hence
      // expected values such as "u:abcde" and "/Yes". A value that is not a string, such as the
      // array of a multi-select list, turns into empty text here; tests of such lists read the
      // JSON themselves.
      QString value = f["value"].toString();
      if (f["isradiobutton"].toBool() || f["ischeckbox"].toBool())
        value += " " + f["annotation"].toObject()["appearancestate"].toString();
      // Inserting replaces an entry of the same key, so if several listed fields share a full
      // name, the last one is what the caller sees.
      values.insert(f["fullname"].toString(), value);
    }
    m_saved = out;
    return values;
  }

  QTemporaryDir m_dir;
  QString m_path;
  // Path of the last file SaveAndRead wrote, for tests that look at more than the returned values.
  // Empty until the first save.
  QString m_saved;
  FormTestView m_view;
  std::unique_ptr<Vyk::PdfDocument> m_pdf;
  // The library's own document, taken from m_pdf. The fixture locks its core whenever it works on
  // library fields directly.
  std::shared_ptr<DAL::Document> m_document;
  // Wrappers of page 1 as it was when they were made. A test that adds fields has to fill this
  // again before Field can find them.
  QVector<Vyk::AcroFormPtr> m_fields;
  // Short names for members of m_view, not copies. The view must be declared before them, because
  // references bind in declaration order.
  QStringList& m_updated = m_view.updated;
  Vyk::UndoStack& m_stack = m_view.undo;
};

// The families treat an unknown number in two ways, and both are pinned. The base, combo and radio
// maps answer with one of their flags: 9 gives ReadOnly, 7 gives DoNotSpellCheck and 5 gives
// NoToggleToOff. The text and list box maps throw instead.
TEST(FormFlagMaps, EachFamilyAndTheActionKinds) {
  typedef DAL::FormField F;
  struct Case {
    const char* family;
    F::Flag (*map)(int);
    int flag;
    F::Flag expected;
  } cases[] = {
      {"base", &Vyk::AcroFormFlagMaps::BaseFlag, 0, F::ReadOnly},
      {"base", &Vyk::AcroFormFlagMaps::BaseFlag, 1, F::Required},
      {"base", &Vyk::AcroFormFlagMaps::BaseFlag, 9, F::ReadOnly},
      {"text", &Vyk::AcroFormFlagMaps::TextFlag, 0, F::Multiline},
      {"text", &Vyk::AcroFormFlagMaps::TextFlag, 1, F::Password},
      {"text", &Vyk::AcroFormFlagMaps::TextFlag, 2, F::FileSelect},
      {"text", &Vyk::AcroFormFlagMaps::TextFlag, 3, F::DoNotSpellCheck},
      {"text", &Vyk::AcroFormFlagMaps::TextFlag, 4, F::DoNotScroll},
      {"combo", &Vyk::AcroFormFlagMaps::ComboBoxFlag, 0, F::Edit},
      {"combo", &Vyk::AcroFormFlagMaps::ComboBoxFlag, 1, F::Sort},
      {"combo", &Vyk::AcroFormFlagMaps::ComboBoxFlag, 2, F::DoNotSpellCheck},
      {"combo", &Vyk::AcroFormFlagMaps::ComboBoxFlag, 3, F::CommitOnSelChange},
      {"combo", &Vyk::AcroFormFlagMaps::ComboBoxFlag, 7, F::DoNotSpellCheck},
      {"radio", &Vyk::AcroFormFlagMaps::RadioFlag, 0, F::NoToggleToOff},
      {"radio", &Vyk::AcroFormFlagMaps::RadioFlag, 1, F::RadiosInUnison},
      {"radio", &Vyk::AcroFormFlagMaps::RadioFlag, 5, F::NoToggleToOff},
      {"list", &Vyk::AcroFormFlagMaps::ListBoxFlag, 0, F::Sort},
      {"list", &Vyk::AcroFormFlagMaps::ListBoxFlag, 1, F::MultiSelect},
      {"list", &Vyk::AcroFormFlagMaps::ListBoxFlag, 2, F::DoNotSpellCheck},
      {"list", &Vyk::AcroFormFlagMaps::ListBoxFlag, 3, F::CommitOnSelChange},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.map(c.flag), c.expected) << c.family << " " << c.flag;
  // The largest text flag in the table is 4, so 5 is the first number past the end; -1 tests the
  // lower bound and 100 a value far outside.
  for (auto map : {&Vyk::AcroFormFlagMaps::TextFlag, &Vyk::AcroFormFlagMaps::ListBoxFlag})
    for (int bad : {-1, 5, 100})
      EXPECT_THROW(map(bad), Brevanteclor::KOB::Errors) << bad;

  // The two arrays pair up by position: library type 2 is application kind 4, for example. Both 8
  // and 99 give 0.
  const int library[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 99};
  const int application[] = {1, 2, 4, 5, 6, 10, 11, 15, 0, 0};
  for (size_t i = 0; i < sizeof(library) / sizeof(library[0]); ++i) {
    EXPECT_EQ(Vyk::AcroFormFlagMaps::ActionKindOf(library[i]), application[i]) << library[i];
    // 99 is left out of the way back because the mapping loses it: it becomes 0, and 0 maps back
    // to 8.
    if (library[i] <= 8) {
      EXPECT_EQ(Vyk::AcroFormFlagMaps::LibraryActionTypeOf(application[i]), library[i]);
    }
  }
  EXPECT_EQ(Vyk::AcroFormFlagMaps::LibraryActionTypeOf(11), DAL::Action::ResetForm);
  // No library type gives the application kind 3, so the way back has no answer and reports -1.
  EXPECT_EQ(Vyk::AcroFormFlagMaps::LibraryActionTypeOf(3), -1);
}

TEST_F(FormFilling, KindsNamesAndGeometryOfARealForm) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  // This counts widgets, not names. The map below ends up smaller, since the two radio buttons are
  // both called "female" and share one key.
  ASSERT_EQ(m_fields.size(), 9);
  QMap<QString, int> kinds;
  for (const auto& f : m_fields)
    kinds[f->GetFullName()] = f->GetType();
  EXPECT_EQ(kinds["First Name"], Vyk::AcroFormField::Text);
  EXPECT_EQ(kinds["female"], Vyk::AcroFormField::RadioButton);
  EXPECT_EQ(kinds["gdpr"], Vyk::AcroFormField::CheckBox);
  EXPECT_EQ(kinds["Nationality"], Vyk::AcroFormField::ComboBox);
  auto first = Field<Vyk::TextAcroForm>("First Name");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetText(), "Alice");
  // Page space runs downwards from the top of the A4 page: the field's top
  // edge is 841.8898 - 718.138.
  const double top = 841.889763779528 - 718.138;
  // Traced through: the top is 841.8898 - 718.138 = 123.752, and the width 203.901 - 119.549 =
  // 84.352. The left edge is the same in both coordinate systems, because only the vertical axis
  // is turned over.
  const QRectF rect = first->GetBoundingRect();
  EXPECT_NEAR(rect.top(), top, 1e-3);
  EXPECT_NEAR(rect.left(), 119.549, 1e-3);
  EXPECT_NEAR(rect.width(), 203.901 - 119.549, 1e-3);
  // Moving by (10, 20) in page space moves the field right and down: left becomes 129.549 and top
  // grows by 20. An axis turned the wrong way on writing would show up as a smaller top.
  first->SetBoundingRect(rect.translated(10, 20));
  EXPECT_NEAR(first->GetBoundingRect().left(), 129.549, 1e-3);
  EXPECT_NEAR(first->GetBoundingRect().top(), top + 20, 1e-3);
  first->SetBoundingRect(QRectF(0, 0, 0, 5)); // refused, logged, unchanged
  EXPECT_NEAR(first->GetBoundingRect().left(), 129.549, 1e-3);
  // Two wrappers of one widget compare equal; different widgets do not.
  auto again = Vyk::MakeAcroFormField(LibraryField<DAL::FormField>(L"First Name"), m_pdf.get(), m_pdf->GetPdfPage(1));
  EXPECT_TRUE(*again == *first);
  EXPECT_FALSE(*Field<Vyk::TextAcroForm>("Last Name") == *first);
  EXPECT_FALSE(first->IsReadOnly());
  // The group includes the widget that was asked, and puts it last.
  auto radios = Field<Vyk::RadioButtonAcroForm>("female")->GetFieldsSameGroup();
  EXPECT_EQ(radios.size(), 2);
  EXPECT_TRUE(*radios.back() == *Field<Vyk::RadioButtonAcroForm>("female"));

  // The size of the vector chooses what gets drawn: three entries ask for three looks of the
  // field, one entry for the normal look alone. The vector keeps its size.
  QVector<QImage> images(3);
  first->RenderImages(QSize(170, 16), images);
  ASSERT_EQ(images.size(), 3);
  EXPECT_EQ(Brevanteclor::FieldImageSize::Of(*first), QSize(170, 16));
  // Only the entries the vector has are drawn.
  QVector<QImage> normalOnly(1);
  first->RenderImages(QSize(170, 16), normalOnly);
  ASSERT_EQ(normalOnly.size(), 1);
  EXPECT_EQ(normalOnly[0].size(), QSize(170, 16));
  int inked = 0;
  // Counts pixels that are not fully transparent. The exact shapes depend on fonts, so the test
  // asks only that something was drawn.
  for (int y = 0; y < images[0].height(); ++y)
    for (int x = 0; x < images[0].width(); ++x)
      inked += qAlpha(images[0].pixel(x, y)) > 0 ? 1 : 0;
  EXPECT_GT(inked, 0) << "the value Alice is drawn";
  // Empty, negative and huge sizes (100000 by 100000 is ten thousand million pixels) all give null
  // images. The vector still holds pictures when the first bad size comes, so this also shows that
  // old ones are cleared and not left behind.
  for (QSize bad : {QSize(0, 10), QSize(-5, 10), QSize(100000, 100000)}) {
    first->RenderImages(bad, images);
    EXPECT_TRUE(images[0].isNull() && images[1].isNull() && images[2].isNull());
  }
}

// One check box field and one radio button field, each with a widget on a
// portrait Letter page and one on a smaller landscape page turned a quarter:
// asked from either widget, every member of the group is placed on its own
// page, as the page's own field objects are.
TEST_F(FormFilling, AGroupsWidgetsOnOtherPagesTakeTheirOwnPagesGeometry) {
  // Written by hand without a cross-reference table. Objects 5 and 10 are the fields; 6 and 11 are
  // their widgets on page 3 0, and 7 and 12 those on the turned page 4 0. The appearance streams 8
  // and 9 are shared by all four widgets.
  const QByteArray bytes =
      "%PDF-1.7\n"
      "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 10 0 R] >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [6 0 R 11 0 R] >> endobj\n"
      "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Rotate 90 /Annots [7 0 R 12 0 R] >> endobj\n"
      "5 0 obj << /FT /Btn /T (Agree) /V /Off /Kids [6 0 R 7 0 R] >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Widget /Parent 5 0 R /P 3 0 R /Rect [100 700 120 720] /AS /Off"
      " /AP << /N << /Yes 8 0 R /Off 9 0 R >> >> >> endobj\n"
      "7 0 obj << /Type /Annot /Subtype /Widget /Parent 5 0 R /P 4 0 R /Rect [50 40 80 60] /AS /Off"
      " /AP << /N << /Yes 8 0 R /Off 9 0 R >> >> >> endobj\n"
      "8 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 15 >> stream\n"
      "0 0 20 20 re f\n"
      "endstream endobj\n"
      "9 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 0 >> stream\n"
      "endstream endobj\n"
      "10 0 obj << /FT /Btn /Ff 49152 /T (Choice) /V /Off /Kids [11 0 R 12 0 R] >> endobj\n"
      "11 0 obj << /Type /Annot /Subtype /Widget /Parent 10 0 R /P 3 0 R /Rect [200 600 215 615] /AS /Off"
      " /AP << /N << /A 8 0 R /Off 9 0 R >> >> >> endobj\n"
      "12 0 obj << /Type /Annot /Subtype /Widget /Parent 10 0 R /P 4 0 R /Rect [300 200 340 225] /AS /Off"
      " /AP << /N << /B 8 0 R /Off 9 0 R >> >> >> endobj\n"
      "trailer << /Root 1 0 R /Size 13 >>\n"
      "%%EOF\n";
  // The repaired copy has a different name from in.pdf, because Open removes in.pdf before it
  // copies the source there. An empty path means the repair failed.
  const QString source = AppTest::RepairedPdf(m_dir.path(), bytes, "two-pages.pdf");
  ASSERT_FALSE(source.isEmpty());
  Open(source);
  ASSERT_EQ(m_pdf->GetPageCount(), 2u);
  // The first element stays empty so that page numbers, which start at 1, can be used as the index
  // directly. Open wraps only page 1, hence the separate lists for both pages.
  QVector<Vyk::AcroFormPtr> onPage[3] = {{},
                                         Vyk::MainViewFormFieldsController::GetPageFields(m_pdf.get(), 1),
                                         Vyk::MainViewFormFieldsController::GetPageFields(m_pdf.get(), 2)};
  // Gives a null pointer when the page has no field of that name; the loop below asserts both
  // results before using them.
  const auto find = [&](int pageNo, const QString& name) {
    for (const auto& field : onPage[pageNo])
      if (field->GetFullName() == name)
        return field;
    return Vyk::AcroFormPtr();
  };
  // The two button kinds have no shared call for their group here, so each is tried by cast. At
  // most one fits a field, and its members go into a list of the common type; for any other kind
  // the list stays empty.
  const auto group = [&](const Vyk::AcroFormPtr& asked) {
    QVector<Vyk::AcroFormPtr> members;
    if (auto box = std::dynamic_pointer_cast<Vyk::CheckBoxAcroForm>(asked))
      for (const auto& member : box->GetFieldsSameGroup())
        members << member;
    if (auto radio = std::dynamic_pointer_cast<Vyk::RadioButtonAcroForm>(asked))
      for (const auto& member : radio->GetFieldsSameGroup())
        members << member;
    return members;
  };
  // The turned page shows 300 x 400: a 30 x 20 widget stands 20 wide and
  // 30 high on it, a 40 x 25 one 25 wide and 40 high.
  const struct {
    // The sizes come from the widgets' Rect entries: [50 40 80 60] is 30 by 20 and [300 200 340
    // 225] is 40 by 25. The quarter turn swaps width and height.
    const char* name;
    QSizeF onTurnedPage;
  } fields[] = {{"Agree", QSizeF(20, 30)}, {"Choice", QSizeF(25, 40)}};
  for (const auto& f : fields) {
    for (int asked = 1; asked <= 2; ++asked) {
      SCOPED_TRACE(QString("%1 asked on page %2").arg(f.name).arg(asked).toStdString());
      const Vyk::AcroFormPtr field = find(asked, f.name);
      // Gives the other page: 3 - 1 = 2 and 3 - 2 = 1.
      const int other = 3 - asked;
      const Vyk::AcroFormPtr sibling = find(other, f.name);
      ASSERT_TRUE(field && sibling);
      const QVector<Vyk::AcroFormPtr> members = group(field);
      ASSERT_EQ(members.size(), 2);
      // The widget asked comes last and its sibling first, whichever page the question starts
      // from. The pairs below rely on that order.
      EXPECT_TRUE(*members[1] == *field);
      EXPECT_TRUE(*members[0] == *sibling);
      // Each member is compared with the field object obtained from its own page. A member that
      // took over the geometry of the asked widget's page would differ in page number, turn or
      // rectangle.
      for (const auto& [member, own, pageNo] :
           {std::make_tuple(members[0], sibling, other), std::make_tuple(members[1], field, asked)}) {
        EXPECT_EQ(member->GetPageNo(), pageNo);
        EXPECT_EQ(member->GetShownTurn(), pageNo == 2 ? 90 : 0);
        EXPECT_EQ(member->GetBoundingRect(), own->GetBoundingRect());
      }
      // Picks the member on page 2: the last one when that page was asked, otherwise the first.
      const QRectF turned = (asked == 2 ? members[1] : members[0])->GetBoundingRect();
      EXPECT_NEAR(turned.width(), f.onTurnedPage.width(), 1e-6);
      EXPECT_NEAR(turned.height(), f.onTurnedPage.height(), 1e-6);
      // The unturned page is 400 by 300, so a rectangle placed without the turn could reach past
      // the 300 wide shown page. The widget at x 300 to 340 is such a case.
      EXPECT_TRUE(QRectF(0, 0, 300, 400).contains(turned)) << turned.x() << "," << turned.y();
    }
  }
}

// A field's looks come upright: an appearance that fills only the upper half
// of its box inks only the upper rows of each image, at any size.
TEST_F(FormFilling, FieldImagesAreUprightAsThePageShowsThem) {
  ASSERT_TRUE(m_dir.isValid());
  // Fills x 0 to 20 and y 10 to 20 of a 20 by 20 box. PDF's vertical axis points up, so this is
  // the upper half as seen on the page, and an image drawn upside down would ink its lower rows.
  const QByteArray on = "0 0 0 rg 0 10 20 10 re f";
  QByteArray pdf = "%PDF-1.7\n";
  pdf += "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >> endobj\n";
  pdf += "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n";
  pdf += "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >> endobj\n";
  pdf += "4 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /T (Top) /V /On /AS /On /F 4 /P 3 0 R "
         "/Rect [100 100 120 120] /AP << /N << /On 5 0 R /Off 6 0 R >> >> >> endobj\n";
  // The stream's length is taken from the content itself, so changing the drawing above cannot
  // leave a wrong number here.
  pdf += "5 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length " + QByteArray::number(on.size()) +
         " >> stream\n" + on + "\nendstream endobj\n";
  pdf += "6 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 0 >> stream\n\nendstream endobj\n";
  pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString raw = m_dir.filePath("top-half-raw.pdf"), fixed = m_dir.filePath("top-half.pdf");
  QFile file(raw);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  QProcess qpdf;
  // The raw file has no cross-reference table, and qpdf writes one into the copy. Its exit code 3
  // means that it finished with warnings, which is expected for such input, so both 0 and 3 are
  // accepted.
  qpdf.start("qpdf", {raw, fixed});
  ASSERT_TRUE(qpdf.waitForFinished(30000));
  ASSERT_TRUE(qpdf.exitCode() == 0 || qpdf.exitCode() == 3) << "qpdf rebuilds the cross-reference table";
  Open(fixed);
  auto top = Field<Vyk::CheckBoxAcroForm>("Top");
  ASSERT_TRUE(top);
  ASSERT_TRUE(top->IsChecked());
  // The last size is not square and has an odd height, so neither scaling nor the middle row comes
  // out even.
  for (const QSize size : {QSize(20, 20), QSize(40, 40), QSize(33, 17)}) {
    QVector<QImage> images(3);
    top->RenderImages(size, images);
    ASSERT_FALSE(images[0].isNull());
    // For 33 by 17 the half is 8, and the middle row 8 counts as lower. The limits leave one row
    // of slack on each side: at least 33 * 7 = 231 inked pixels above and at most 33 below.
    const int half = size.height() / 2;
    int upper = 0, lower = 0;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (qAlpha(images[0].pixel(x, y)) > 128)
          ++(y < half ? upper : lower);
    EXPECT_GE(upper, size.width() * (half - 1)) << size.width() << "x" << size.height();
    EXPECT_LE(lower, size.width()) << size.width() << "x" << size.height() << ": the lower half stays clear";
  }
}

TEST_F(FormFilling, TypeToggleAndPickWithUndoRedoThenSave) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto last = Field<Vyk::TextAcroForm>("Last Name");
  auto gdpr = Field<Vyk::CheckBoxAcroForm>("gdpr");
  // Both radio buttons have the name "female"; only the position tells them apart, and the second
  // one is called male here.
  auto female = Field<Vyk::RadioButtonAcroForm>("female", 0);
  auto male = Field<Vyk::RadioButtonAcroForm>("female", 1);
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(last && gdpr && female && male && nationality);
  QVector<QPair<QString, QString>> options;
  // In each pair the first text is the value stored in the file and the second the one shown to
  // the user. The search goes by the shown text, the check on the saved file by the stored one.
  nationality->GetOptions(options);
  int german = -1;
  for (int i = 0; i < options.size(); ++i)
    if (options[i].second == "German")
      german = i;
  ASSERT_GE(german, 0);

  // Push carries out the command at once and answers whether it was kept. The command gets the
  // view, the page number and the field, and works on the field through its wrapper.
  EXPECT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, QString::fromUtf8("M\xC3\xBCller"))));
  // Buttons also need the widgets of their group, because changing one can change how the others
  // look.
  EXPECT_TRUE(m_stack.Push(new Vyk::CheckBoxChangeStateCommand(&m_view, 1, gdpr, gdpr->GetFieldsSameGroup())));
  EXPECT_TRUE(m_stack.Push(new Vyk::RadioButtonChangeStateCommand(&m_view, 1, male, male->GetFieldsSameGroup())));
  Vyk::ComboBoxSelection pick;
  pick.type = Vyk::ComboBoxSelection::Index;
  pick.index = german;
  EXPECT_TRUE(m_stack.Push(new Vyk::ComboBoxSelectionChangeCommand(&m_view, 1, nationality, pick)));
  EXPECT_EQ(CommandCount(m_stack), 4);
  EXPECT_EQ(last->GetText(), QString::fromUtf8("M\xC3\xBCller"));
  EXPECT_TRUE(gdpr->IsChecked());
  EXPECT_TRUE(male->IsChecked());
  EXPECT_FALSE(female->IsChecked());
  EXPECT_TRUE(SameSelection(nationality->GetSelection(), pick));
  // The radio command redraws the clicked widget and its whole group.
  EXPECT_EQ(m_updated.count("female"), 3);

  // Forgets the requests of the first four pushes, so that the count below covers the undo steps
  // alone.
  m_updated.clear();
  for (int i = 0; i < 4; ++i)
    m_stack.Undo();
  EXPECT_EQ(last->GetText(), "");
  EXPECT_FALSE(gdpr->IsChecked());
  EXPECT_FALSE(male->IsChecked());
  EXPECT_FALSE(SameSelection(nationality->GetSelection(), pick));
  // In undo order the combo box asks for 1 redraw, the radio button for 3 (itself and its group of
  // two), the check box for 2 (itself and its group of one) and the text field for 1, so 7 in all.
  EXPECT_EQ(m_updated.size(), 1 + 2 + 3 + 1) << m_updated.join(",").toStdString();
  // Each undo brings its field into sight on its page; the changes touched page 1 only.
  EXPECT_EQ(m_view.revealed, (QList<quint32>{1, 1, 1, 1}));
  // Four undone changes on one page still give a single entry, not one per change.
  EXPECT_EQ(m_pdf->GetContentChangedPages(), QVector<quint32>{1});
  for (int i = 0; i < 4; ++i)
    m_stack.Redo();
  EXPECT_EQ(last->GetText(), QString::fromUtf8("M\xC3\xBCller"));
  EXPECT_TRUE(gdpr->IsChecked());
  EXPECT_TRUE(male->IsChecked());
  EXPECT_TRUE(SameSelection(nationality->GetSelection(), pick));

  // Two edits of one field are two steps.
  m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, "Second"));
  EXPECT_EQ(CommandCount(m_stack), 5);
  m_stack.Undo();
  EXPECT_EQ(last->GetText(), QString::fromUtf8("M\xC3\xBCller"));

  // The save comes after "Second" was undone, so the file must hold the earlier name. This shows
  // that undo reached the document and not just the wrapper.
  const QMap<QString, QString> saved = SaveAndRead();
  EXPECT_EQ(saved.value("Last Name"), QString::fromUtf8("u:M\xC3\xBCller"));
  // The first part is the field's value and the second the widget's appearance state; a button
  // that is on shows the same name in both.
  EXPECT_EQ(saved.value("gdpr"), "/Yes /Yes");
  EXPECT_EQ(saved.value("Nationality"), "u:" + options[german].first);
  // qpdf lists the radio field once, with the widget that is on; the other
  // widget is off.
  EXPECT_EQ(saved.value("female"), "/2 /2");
  QProcess widget;
  // The widget that is off is not in the returned map, so its object is read directly. The number
  // 7 belongs to this sample file; another source file would need its own.
  widget.start("qpdf", {"--show-object=7", m_saved});
  widget.waitForFinished(30000);
  EXPECT_TRUE(widget.readAllStandardOutput().contains("/AS /Off"));
}

// A combo box's selection of no option removes the value from the field,
// as qpdf reads the saved file; an option gives it back.
TEST_F(FormFilling, AComboSelectionOfNoOptionRemovesTheValue) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(nationality);
  Vyk::ComboBoxSelection pick;
  pick.type = Vyk::ComboBoxSelection::Index;
  pick.index = 0;
  // Gives the field a value first. The sample starts with no option chosen, so without this step
  // the empty result at the end would prove nothing.
  nationality->SetSelection(pick);
  ASSERT_EQ(SaveAndRead().value("Nationality"), "u:Unknown");
  // An Index selection of -1 means no option. The field then reports the kind None, not Index with
  // -1.
  pick.index = -1;
  EXPECT_NO_THROW(nationality->SetSelection(pick));
  EXPECT_EQ(nationality->GetSelection().type, Vyk::ComboBoxSelection::None);
  EXPECT_EQ(nationality->GetSelection().index, -1);
  EXPECT_EQ(SaveAndRead().value("Nationality"), "");
}

TEST_F(FormFilling, ARefusedChangeLeavesNoStepAndNoTrace) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(nationality);
  // The whole refusal rests on this flag: without Edit a combo box takes only its listed options,
  // and "Atlantis" is none of them.
  ASSERT_FALSE(nationality->GetFlag(Vyk::ComboBoxAcroForm::Edit));
  const Vyk::ComboBoxSelection before = nationality->GetSelection();
  Vyk::ComboBoxSelection typed;
  typed.type = Vyk::ComboBoxSelection::Text;
  typed.text = "Atlantis";
  QString shown;
  // Has to be armed before Push. The error box is modal, so Push does not return until something
  // has ended it.
  AppTest::OnNextModal([&shown](QWidget* box) { shown = AppTest::BoxText(box); });
  EXPECT_FALSE(m_stack.Push(new Vyk::ComboBoxSelectionChangeCommand(&m_view, 1, nationality, typed)));
  EXPECT_TRUE(shown.startsWith("#0:\nCode:     MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION\n")) << shown.toStdString();
  // The refused command is not on the stack, so there is nothing to undo for a change that never
  // took effect.
  EXPECT_EQ(CommandCount(m_stack), 0);
  EXPECT_TRUE(SameSelection(nationality->GetSelection(), before));
  // A selection kind past the three known ones is refused with its number and
  // the field keeps its value.
  for (int kind : {3, 9}) {
    Vyk::ComboBoxSelection bad;
    bad.type = kind;
    Brevanteclor::KOB::Errors caught;
    try {
      // Called on the field directly, not through a command, so the error reaches the test as an
      // exception and no box is shown.
      nationality->SetSelection(bad);
    } catch (const Brevanteclor::KOB::Errors& errors) {
      caught = errors;
    }
    ASSERT_FALSE(caught.empty()) << kind;
    EXPECT_EQ(caught.back().GetCode(), "Vyk::ERR_INCONSISTENCY");
    // The refused number travels with the error as text, so the kind 9 is reported as "9".
    EXPECT_EQ(caught.back().GetData1(), std::to_wstring(kind));
    EXPECT_TRUE(SameSelection(nationality->GetSelection(), before)) << kind;
  }

  // A reset step without a reset action (the button's action is a
  // submission) is refused.
  Open(kCorpus + "010-pdflatex-forms/pdflatex-forms.pdf");
  auto submit = Field<Vyk::PushButtonAcroForm>("Submit");
  ASSERT_TRUE(submit);
  EXPECT_TRUE(std::dynamic_pointer_cast<Vyk::Model::PDF::SubmitAction>(submit->GetAction()));
  EXPECT_EQ(submit->GetType(), Vyk::AcroFormField::PushButton);
  EXPECT_FALSE(submit->IsReadOnly());
  AppTest::OnNextModal([&shown](QWidget* box) { shown = AppTest::BoxText(box); });
  // The submit button is a proper button, but its action is not a reset. What the command is given
  // for the action is null, and it refuses that.
  EXPECT_FALSE(m_stack.Push(new Vyk::ResetFormFieldsCommand(&m_view, submit, nullptr)));
  EXPECT_TRUE(shown.startsWith("#0:\nCode:     Vyk::ERR_WRONG_PARAM\n")) << shown.toStdString();
  EXPECT_EQ(CommandCount(m_stack), 0);
}

// A form change that fails has already taken the document's snapshot,
// which ends the document's redo states: the undone change above goes from
// the stack too, and what is left undoes and redoes as before.
TEST_F(FormFilling, AFailedChangeEndsARedoTheDocumentCanNoLongerDo) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto last = Field<Vyk::TextAcroForm>("Last Name");
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(last && nationality);
  const QString original = last->GetText();
  ASSERT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, "First")));
  ASSERT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, "Second")));
  // Leaves "Second" undone, so that both the stack and the document have something to redo. Both
  // are checked, since the failed change below has to end both.
  m_stack.Undo();
  ASSERT_EQ(last->GetText(), "First");
  ASSERT_TRUE(m_stack.CanRedo());
  ASSERT_TRUE(m_pdf->CanRedo());
  Vyk::ComboBoxSelection typed;
  typed.type = Vyk::ComboBoxSelection::Text;
  typed.text = "Atlantis";
  AppTest::OnNextModal([](QWidget*) {});
  // The failure comes from the combo box while the undone change belongs to a text field: the lost
  // redo is a matter of the whole document, not of the field that failed.
  EXPECT_FALSE(m_stack.Push(new Vyk::ComboBoxSelectionChangeCommand(&m_view, 1, nationality, typed)));
  EXPECT_FALSE(m_stack.CanRedo());
  // Of the three pushes only "First" is left. "Second" went with the document's redo states, and
  // the refused pick was not kept.
  EXPECT_EQ(CommandCount(m_stack), 1);
  EXPECT_EQ(last->GetText(), "First");
  // Undo and redo must still match the document's own steps. If a stale command had stayed on the
  // stack, the two would now be out of step.
  m_stack.Undo();
  EXPECT_EQ(last->GetText(), original);
  m_stack.Redo();
  EXPECT_EQ(last->GetText(), "First");
  EXPECT_FALSE(m_stack.CanRedo());
}

// A text change whose font cannot hold a character it asked for: the field
// text is already written when the font refuses, so the change is taken back
// whole, the user is told to pick another font (not shown the error list),
// and nothing is kept.
namespace {
// Stands in for a font that refuses a character. It throws every time, whatever the text is, so
// the test does not depend on the fonts installed on the machine.
class UnmappableTextCommand : public Vyk::TextBoxTextChangeCommand {
public:
  using TextBoxTextChangeCommand::TextBoxTextChangeCommand;

protected:
  void FirstTimeRedoAction() override {
    // The real change must run first: the point is an error that arrives when the field has
    // already been altered, so that there is something to roll back.
    TextBoxTextChangeCommand::FirstTimeRedoAction();
    MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
  }
};
} // namespace

TEST_F(FormFilling, ACharacterTheFontCannotHoldIsTakenBackWithAHint) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto last = Field<Vyk::TextAcroForm>("Last Name");
  ASSERT_TRUE(last);
  const QString original = last->GetText();
  ASSERT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, "First")));
  ASSERT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, "Second")));
  m_stack.Undo();
  ASSERT_EQ(last->GetText(), "First");
  QString kind, shown;
  AppTest::OnNextModal([&](QWidget* box) {
    // The class name shows which kind of box came up. The text alone would not tell the friendly
    // message apart from the error list.
    kind = box->metaObject()->className();
    shown = BoxText(box);
  });
  EXPECT_FALSE(m_stack.Push(new UnmappableTextCommand(&m_view, 1, last, QString::fromWCharArray(L"\u4E2D"))));
  EXPECT_EQ(kind, "Brevanteclor::Vyk::InfoMessageDialog");
  // The box pads a one-line text to two lines.
  EXPECT_EQ(shown, "Current font does not contain the character you want to insert. Please, choose another font.\n");
  EXPECT_EQ(last->GetText(), "First") << "the half-made change is rolled back";
  EXPECT_EQ(CommandCount(m_stack), 1) << "the failed command is not kept";
  EXPECT_TRUE(m_stack.CanUndo());
  EXPECT_FALSE(m_stack.CanRedo()) << "the snapshot taken ended the document's redo";
  EXPECT_FALSE(m_pdf->CanRedo());
  m_stack.Undo();
  EXPECT_EQ(last->GetText(), original);
  m_stack.Redo();
  EXPECT_EQ(last->GetText(), "First");
}

// A change that fails after it has already taken back its own snapshot: the
// rollback then finds no step to undo and fails too. The document can no
// longer be trusted, so after the two error boxes the view is asked to close
// it, and the change is not kept.
namespace {
// Brings about a failed rollback by using up the document's undo step before it reports its own
// failure.
class SnapshotSpendingCommand : public Vyk::TextBoxTextChangeCommand {
public:
  using TextBoxTextChangeCommand::TextBoxTextChangeCommand;

protected:
  void FirstTimeRedoAction() override {
    TextBoxTextChangeCommand::FirstTimeRedoAction();
    // Takes back the step that the change has just made. The throw after it starts the usual
    // rollback, which then looks for a step that is gone.
    GetDocument()->Undo(false);
    MUZ_THROW(ERR_WRONG_PARAM);
  }
};
} // namespace

TEST_F(FormFilling, AChangeWhoseRollbackFailsClosesTheDocument) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto last = Field<Vyk::TextAcroForm>("Last Name");
  ASSERT_TRUE(last);
  // The test needs this. With an earlier step in the document, the rollback would have something
  // to undo and the second failure would not occur.
  ASSERT_FALSE(m_pdf->CanUndo()) << "a fresh document: no step to fall back on";
  // Must exist before the push, because a spy records only signals sent after it was made.
  QSignalSpy closing(&m_view, &Vyk::MainDocView::CloseDocumentSignal);
  QStringList shown;
  // The second handler is armed inside the first, since the second box appears only after the
  // first has ended. The order in the list is therefore the order on screen: the change's own
  // error, then that of the rollback.
  AppTest::OnNextModal([&shown](QWidget* box) {
    shown << BoxText(box);
    AppTest::OnNextModal([&shown](QWidget* second) { shown << BoxText(second); });
  });
  EXPECT_FALSE(m_stack.Push(new SnapshotSpendingCommand(&m_view, 1, last, "Changed")));
  ASSERT_EQ(shown.size(), 2) << shown.join("\n").toStdString();
  EXPECT_TRUE(shown[0].startsWith("#0:\nCode:     MUZ::ERR_WRONG_PARAM\n")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith("#0:\nCode:     MUZ::ERR_INCONSISTENCY\n")) << shown[1].toStdString();
  ASSERT_EQ(closing.count(), 1) << "the view is asked to close the document";
  // The signal carries the view that wants to be closed, which lets a receiver with several open
  // views find the right one.
  EXPECT_EQ(closing.at(0).at(0).value<Vyk::MainDocView*>(), &m_view);
  EXPECT_EQ(CommandCount(m_stack), 0) << "the failed change is not kept";
}

TEST_F(FormFilling, NewFieldsOfEveryKindMaxLenPasswordAndLists) {
  Open(kCorpus + "010-pdflatex-forms/pdflatex-forms.pdf");
  // Fields made the way `cosprobe form --add` makes them.
  {
    // Ends with the block, so the library objects are built and wrapped under the lock while the
    // commands further down run without it.
    DAL::Core::AutoLock lock(m_document->GetCore());
    const auto page = m_document->GetPage(1)->GetDictionary();
    const auto core = m_document->GetCore();
    Brevanteclor::MUZ::RectAltUS r;
    // The three fields share x 100 to 300 and take the y ranges 100 to 120, 130 to 150 and 160 to
    // 220, so they do not overlap.
    r.x1 = 100, r.y1 = 100, r.x2 = 300, r.y2 = 120;
    // Making the object is enough to put the field on the page: it is found by the listing below
    // although nothing else adds it.
    auto secret = std::make_shared<DAL::Text>(core, page, u"Secret", r);
    r.y1 = 130, r.y2 = 150;
    auto limited = std::make_shared<DAL::Text>(core, page, u"Limited", r);
    limited->SetMaxLen(5);
    r.y1 = 160, r.y2 = 220;
    auto list = std::make_shared<DAL::ListBox>(core, page, u"Colours", r);
    DAL::FormField::Options options(3);
    options[0].value = L"r", options[0].text = L"Red";
    options[1].value = L"g", options[1].text = L"Green";
    options[2].value = L"b", options[2].text = L"Blue";
    list->SetOptions(options);
    list->SetFlag(DAL::FormField::MultiSelect, true);
    // Open wrapped the page before these fields existed, so the list is built afresh. Wrappers
    // fetched before this point would not be in it.
    m_fields.clear();
    for (const auto& field : m_document->GetPage(1)->EnumerateFormFields())
      m_fields.push_back(Vyk::MakeAcroFormField(field, m_pdf.get(), m_pdf->GetPdfPage(1)));
  }
  auto secret = Field<Vyk::TextAcroForm>("Secret");
  auto limited = Field<Vyk::TextAcroForm>("Limited");
  auto colours = Field<Vyk::ListBoxAcroForm>("Colours");
  ASSERT_TRUE(secret && limited && colours);
  secret->SetTextFlag(Vyk::TextAcroForm::Password, true);
  secret->SetTextFlag(Vyk::TextAcroForm::Multiline, true);
  EXPECT_TRUE(secret->IsTextFlagSet(Vyk::TextAcroForm::Password));
  // Both flags are set at this point; Password wins over Multiline.
  EXPECT_FALSE(secret->IsMultilineEditor()) << "a password is edited on one line";
  // 9 is not one of the text flags. The question itself throws and does not answer false.
  EXPECT_THROW(secret->IsTextFlagSet(static_cast<Vyk::TextAcroForm::TextFlag>(9)), Brevanteclor::KOB::Errors);

  EXPECT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, secret, "hunter2xyz")));
  EXPECT_TRUE(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, limited, "abcdefgh")));
  // Eight characters go in and five stay. The push still succeeds: text that is too long is cut,
  // not refused.
  EXPECT_EQ(limited->GetText(), "abcde") << "the text stops at MaxLen";
  // The rows are given as 2, 0 and read back as 0, 2, so the caller's order is not kept.
  EXPECT_TRUE(m_stack.Push(new Vyk::ListBoxSelectionChangeCommand(&m_view, 1, colours, QVector<int>{2, 0})));
  EXPECT_EQ(colours->GetSelection(), (QVector<int>{0, 2}));
  QVector<QPair<QString, QString>> options;
  colours->GetOptions(options);
  ASSERT_EQ(options.size(), 3);
  EXPECT_EQ(options[1], qMakePair(QString("g"), QString("Green")));
  m_stack.Undo();
  EXPECT_TRUE(colours->GetSelection().isEmpty());
  // Brings the selection back, so that the saved file has list values to read at the end.
  m_stack.Redo();

  const QMap<QString, QString> saved = SaveAndRead();
  EXPECT_EQ(saved.value("Limited"), "u:abcde");
  // Looks in three places: the value as qpdf reports it, the raw bytes of the saved file and the
  // application's log.
  EXPECT_FALSE(saved.value("Secret").contains("hunter2")) << saved.value("Secret").toStdString();
  QFile file(m_saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("hunter2xyz")) << "a typed password never reaches the file";
  EXPECT_FALSE(AppTest::ReadMainLog().contains("hunter2xyz"));
  QProcess json;
  // A list with several chosen rows has an array as its value, which SaveAndRead cannot return as
  // text. "b" is the stored value of Blue, the row with index 2.
  json.start("qpdf", {"--json", "--json-key=acroform", m_saved});
  json.waitForFinished(30000);
  EXPECT_TRUE(QString::fromUtf8(json.readAllStandardOutput()).contains("\"u:b\"")) << "list values as qpdf reads them";
}

// Options as the file gives them: a pair's second text is what the list
// shows, an empty one too; a single text serves as both.
TEST_F(FormFilling, ChoiceOptionsListTheDisplayTextOfEachPairEvenAnEmptyOne) {
  Open(kCorpus + "010-pdflatex-forms/pdflatex-forms.pdf");
  {
    DAL::Core::AutoLock lock(m_document->GetCore());
    const auto page = m_document->GetPage(1)->GetDictionary();
    const auto core = m_document->GetCore();
    DAL::FormField::Options options(3);
    // The three cases: a pair whose shown text is empty, a single text without a pair, and an
    // ordinary pair. They must read back as ("a", ""), ("b", "b") and ("c", "Cherry"), so an empty
    // shown text is not replaced by the value.
    options[0].value = L"a", options[0].text = L"";
    options[1].value = L"b", options[1].isPair = false;
    options[2].value = L"c", options[2].text = L"Cherry";
    Brevanteclor::MUZ::RectAltUS r;
    r.x1 = 100, r.y1 = 100, r.x2 = 300, r.y2 = 120;
    // The object is dropped at the end of the statement; the field stays in the document and is
    // found again by the listing below.
    std::make_shared<DAL::ComboBox>(core, page, u"Pick", r)->SetOptions(options);
    r.y1 = 160, r.y2 = 220;
    std::make_shared<DAL::ListBox>(core, page, u"Rows", r)->SetOptions(options);
    m_fields.clear();
    for (const auto& field : m_document->GetPage(1)->EnumerateFormFields())
      m_fields.push_back(Vyk::MakeAcroFormField(field, m_pdf.get(), m_pdf->GetPdfPage(1)));
  }
  auto pick = Field<Vyk::ComboBoxAcroForm>("Pick");
  auto rows = Field<Vyk::ListBoxAcroForm>("Rows");
  ASSERT_TRUE(pick && rows);
  const QVector<QPair<QString, QString>> expected{{"a", ""}, {"b", "b"}, {"c", "Cherry"}};
  // Starts with an entry of its own to show that GetOptions adds to the vector and does not empty
  // it. A caller that wants only the field's options passes an empty one.
  QVector<QPair<QString, QString>> fromCombo{{"kept", "kept"}}, fromList;
  pick->GetOptions(fromCombo);
  rows->GetOptions(fromList);
  EXPECT_EQ(fromCombo, (QVector<QPair<QString, QString>>{{"kept", "kept"}} + expected)) << "appended";
  EXPECT_EQ(fromList, expected);
}

// A list's options, default selection, Sort and MultiSelect written in one
// step: stored in the given order then sorted on request, the marked entries
// the default (and, after the library's reset, the value), as qpdf reads them.
TEST_F(FormFilling, AListsOptionsDefaultAndFlagsAreWrittenTogether) {
  Open(kCorpus + "010-pdflatex-forms/pdflatex-forms.pdf");
  {
    DAL::Core::AutoLock lock(m_document->GetCore());
    Brevanteclor::MUZ::RectAltUS r;
    r.x1 = 100, r.y1 = 160, r.x2 = 300, r.y2 = 220;
    // A list without options; each case below fills it through the wrapper.
    std::make_shared<DAL::ListBox>(m_document->GetCore(), m_document->GetPage(1)->GetDictionary(), u"Fruit", r);
    m_fields.clear();
    for (const auto& field : m_document->GetPage(1)->EnumerateFormFields())
      m_fields.push_back(Vyk::MakeAcroFormField(field, m_pdf.get(), m_pdf->GetPdfPage(1)));
  }
  auto fruit = Field<Vyk::ListBoxAcroForm>("Fruit");
  ASSERT_TRUE(fruit);
  // Builds one row: the stored value, the shown text and whether the row belongs to the default
  // selection.
  const auto entry = [](const char* value, const char* text, bool selected) {
    Vyk::ListBoxOptionEntry e;
    e.exportValue = value;
    e.displayText = text;
    e.selected = selected;
    return e;
  };
  const struct {
    const char* name;
    Vyk::ListBoxOptionsData data;
    QVector<QPair<QString, QString>> options;
    // Positions in the stored order, after any sorting. In the first case z, p and m go in with p
    // and m marked; sorted they become m, p, z, so the marked rows are 0 and 1, not 1 and 2.
    QVector<int> selection;
    // Stored values, not shown texts, with qpdf's "u:" prefix and in ascending order, because the
    // test sorts what it reads before comparing.
    QStringList saved;
  } cases[] = {
      {"sorted, several",
       {{entry("z", "Zebra", false), entry("p", "", true), entry("m", "Mango", true)}, true, true},
       // The library sorts by the export values' code points.
       {{"m", "Mango"}, {"p", "p"}, {"z", "Zebra"}},
       {0, 1},
       {"u:m", "u:p"}},
      {"as given, one",
       {{entry("z", "Zebra", true), entry("p", "", false), entry("m", "Mango", false)}, false, false},
       {{"z", "Zebra"}, {"p", "p"}, {"m", "Mango"}},
       {0},
       {"u:z"}},
      // The list is single-select now: the flag comes before the default
      // selection, which the library bounds by it.
      {"several again",
       {{entry("a", "", true), entry("b", "", true)}, false, true},
       {{"a", "a"}, {"b", "b"}},
       {0, 1},
       {"u:a", "u:b"}},
  };
  // All cases work on the same field, each on what the one before left behind. Their order
  // matters: the last one must start from a single-select list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fruit->SetOptions(c.data);
    EXPECT_EQ(fruit->GetFlag(Vyk::ListBoxAcroForm::Sort), c.data.sort);
    EXPECT_EQ(fruit->GetFlag(Vyk::ListBoxAcroForm::MultiSelect), c.data.multiSelect);
    QVector<QPair<QString, QString>> options;
    fruit->GetOptions(options);
    // A row with an empty shown text comes back with its stored value in both places, as "p" does.
    EXPECT_EQ(options, c.options);
    EXPECT_EQ(fruit->GetDefaultSelection(), c.selection);
    EXPECT_EQ(fruit->GetSelection(), c.selection);
    SaveAndRead();
    // SaveAndRead answers only the current value, so the default is read from the saved file in a
    // second run.
    QProcess json;
    json.start("qpdf", {"--json", "--json-key=acroform", m_saved});
    json.waitForFinished(30000);
    const QJsonObject form = QJsonDocument::fromJson(json.readAllStandardOutput()).object()["acroform"].toObject();
    QStringList defaults;
    for (const QJsonValue& v : form["fields"].toArray()) {
      const QJsonObject f = v.toObject();
      if (f["fullname"].toString() != "Fruit")
        continue;
      const QJsonValue dv = f["defaultvalue"];
      // One default is written as a plain string and several as an array, so both forms are
      // gathered into one list.
      if (dv.isArray())
        for (const QJsonValue& one : dv.toArray())
          defaults << one.toString();
      else
        defaults << dv.toString();
    }
    defaults.sort();
    EXPECT_EQ(defaults, c.saved);
  }
}

} // namespace

namespace {

// Puts one combo widget on a page item in a scene and links it both ways: its signal pushes a
// command, and the view's updates refresh it. The item is declared after the scene, so it is
// destroyed while the scene still exists.
class ComboOnPage : public FormFilling {
protected:
  // Call it after Open. It may be called again for a fresh widget, as the read-only test does;
  // each call adds another page item to the scene, while m_requests goes on counting.
  void Show(const Vyk::ComboBoxAcroFormPtr& field) {
    m_layer = new Vyk::BasicPageItem(nullptr, 1, nullptr);
    m_scene.addItem(m_layer);
    m_graphics.setScene(&m_scene);
    m_graphics.show();
    QVector<QImage> none;
    m_item.reset(new Vyk::ComboBoxFormFieldMainViewItem(none, field, m_layer));
    // Undo and redo reach the widget this way, as they send no signal through it. The check covers
    // the time when the item has been reset and no new one made.
    m_view.onUpdate = [this](const Vyk::AcroFormPtr&) {
      if (m_item)
        m_item->UpdateState();
    };
    // The connection ends with the widget that sends the signal, so a second Show does not make
    // one request count twice.
    QObject::connect(m_item.get(), &Vyk::ComboBoxFormFieldMainViewItem::SelectionChanged,
                     [this](Vyk::ComboBoxAcroFormPtr f, Vyk::ComboBoxSelection selection) {
                       // Counted before the push, so refused requests count too. Tests compare
                       // this number with the number of commands to tell "never asked" from "asked
                       // and refused".
                       ++m_requests;
                       m_stack.Push(new Vyk::ComboBoxSelectionChangeCommand(&m_view, 1, f, selection));
                       // Refused or not, the widget shows what the field holds.
                       m_item->UpdateState();
                     });
  }
  QString Shown() const { return m_item->GetTextPart()->text(); }
  int Row() const { return m_item->GetListWidget()->currentRow(); }
  // The rows of the list's font that fit inside the open list's border.
  int RowsInside() const {
    // Works out the row height from the font: the height of an "X" plus a scaled margin of 5. The
    // border is taken off above and below, and the division rounds down, so a row that is partly
    // cut off does not count: with rows of 18, an inner height of 126 gives 7 and 125 gives 6.
    const QRect x = QFontMetrics(m_item->GetListWidget()->font()).boundingRect("X");
    const int row = x.bottom() - x.top() + 1 + Vyk::UIScaled(5);
    return (m_item->GetListWidget()->height() - 2 * Vyk::UIScaled(1)) / row;
  }

  QGraphicsScene m_scene;
  QGraphicsView m_graphics;
  // Owned by the scene once it has been added, so the fixture never deletes it.
  Vyk::BasicPageItem* m_layer = nullptr;
  std::unique_ptr<Vyk::ComboBoxFormFieldMainViewItem> m_item;
  int m_requests = 0;
};

TEST_F(ComboOnPage, PickByKeysUpDownUndoAndNoRowCommitsNothing) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(nationality);
  Show(nationality);
  // Nothing is chosen in the sample file. Index and row are both -1, and the text part is empty.
  EXPECT_EQ(m_item->GetCurrentIndex(), -1);
  EXPECT_EQ(Row(), -1);
  EXPECT_EQ(Shown(), "");
  // The open list holds its seven rows inside its border.
  EXPECT_EQ(RowsInside(), 7);

  // Down from no option does nothing; Up takes the first.
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Down);
  // Checks the requests, not the value: Down must not even ask for a change when there is no
  // option.
  EXPECT_EQ(m_requests, 0);
  // The keys run against what one might expect: Up raises the index and Down lowers it. From -1,
  // Up gives 0.
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Up);
  EXPECT_EQ(Shown(), "Unknown");
  EXPECT_EQ(Row(), 0);

  // "g" and Return in the open list pick German.
  m_item->ExpandCollapseListView();
  ASSERT_TRUE(m_item->IsListOpen());
  // A letter only moves the current row to an option starting with it; Return is what commits the
  // row to the field.
  QTest::keyClick(m_item->GetListWidget(), Qt::Key_G);
  QTest::keyClick(m_item->GetListWidget(), Qt::Key_Return);
  // Lets pending events run before the state of the list is looked at.
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_item->IsListOpen());
  EXPECT_EQ(Shown(), "German");
  EXPECT_EQ(Row(), 1);
  EXPECT_EQ(nationality->GetSelection().index, 1);

  // Up takes the next option, the one below: Indonesian; undo shows German
  // again.
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Up);
  EXPECT_EQ(Shown(), "Indonesian");
  EXPECT_EQ(nationality->GetSelection().index, 2);
  // One step for each pick so far: Unknown, German and Indonesian.
  EXPECT_EQ(CommandCount(m_stack), 3);
  // The test does not touch the widget here. It follows because the command's undo reports the
  // field to the view, whose hook refreshes the item.
  m_stack.Undo();
  EXPECT_EQ(Shown(), "German");
  EXPECT_EQ(Row(), 1);
  m_stack.Redo();
  EXPECT_EQ(Shown(), "Indonesian");
  EXPECT_EQ(Row(), 2);
  // Down takes the previous option, and stops at the first.
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Down);
  EXPECT_EQ(Shown(), "German");
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Down);
  EXPECT_EQ(Shown(), "Unknown");
  EXPECT_EQ(Row(), 0);
  // The redo restored the three steps, and the two moves down added two more.
  EXPECT_EQ(CommandCount(m_stack), 5);
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Down);
  EXPECT_EQ(CommandCount(m_stack), 5) << "no option before the first";
  EXPECT_EQ(Shown(), "Unknown");
  // Up stops at the last option.
  for (int i = 0; i < 8; ++i)
    QTest::keyClick(m_item->GetTextPart(), Qt::Key_Up);
  EXPECT_EQ(Shown(), "Italian");
  EXPECT_EQ(Row(), 6);
  // Eight presses from row 0: six of them move, to row 6, and two do nothing, so the count goes
  // from 5 to 11.
  EXPECT_EQ(CommandCount(m_stack), 11) << "six steps down the list, none past its end";
  for (int i = 0; i < 6; ++i)
    QTest::keyClick(m_item->GetTextPart(), Qt::Key_Down);
  EXPECT_EQ(Shown(), "Unknown");
  const int steps = CommandCount(m_stack);
  // Six moves back to the top, 11 + 6 = 17. The checks below count from this number.
  EXPECT_EQ(steps, 17);

  // Return on the row the field already has commits nothing; Return on no
  // row removes the value, and a row then gives it back.
  m_item->ExpandCollapseListView();
  // The list is put on the row that is already the field's value, so Return has nothing to change
  // and must not leave an empty undo step.
  m_item->GetListWidget()->setCurrentRow(0);
  QTest::keyClick(m_item->GetListWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(CommandCount(m_stack), steps) << "nothing new was pushed";
  EXPECT_EQ(Shown(), "Unknown");
  m_item->ExpandCollapseListView();
  // With no current row, Return is a real change to the kind None, and so an undo step like any
  // other.
  m_item->GetListWidget()->setCurrentRow(-1);
  QTest::keyClick(m_item->GetListWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(CommandCount(m_stack), steps + 1);
  EXPECT_EQ(nationality->GetSelection().type, Vyk::ComboBoxSelection::None);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Row(), -1);
  m_item->ExpandCollapseListView();
  m_item->GetListWidget()->setCurrentRow(0);
  QTest::keyClick(m_item->GetListWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(CommandCount(m_stack), steps + 2);
  EXPECT_EQ(Shown(), "Unknown");

  // A typed text on a field without Edit is refused: the widget keeps the value.
  Vyk::ComboBoxSelection typed;
  typed.type = Vyk::ComboBoxSelection::Text;
  typed.text = "Martian";
  AppTest::OnNextModal([](QWidget*) {});
  // Sends the signal by hand, as a typed text would. The push is refused, and the fixture's
  // handler then sets the widget back to the field's value.
  emit m_item->SelectionChanged(nationality, typed);
  EXPECT_EQ(Shown(), "Unknown");
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(CommandCount(m_stack), steps + 2);

  const QMap<QString, QString> saved = SaveAndRead();
  EXPECT_EQ(saved.value("Nationality"), "u:Unknown");
}

// The text part starts with the transparent frame; a background colour
// change gives it the field's colour in its style sheet, and a field
// without a colour keeps the plain transparent frame (its colour would
// read as black).
TEST_F(ComboOnPage, TheTextPartTakesTheFieldsBackgroundThroughItsStyleSheet) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(nationality);
  // Set before the widget exists, yet the first check still expects the plain frame: showing the
  // item does not apply the colour, only UpdateBackgroundColor does.
  nationality->SetBackgroundColor(QColor(250, 128, 7));
  Show(nationality);
  // The border width follows the scaling of the user interface, so the expected style sheets are
  // built from it and not written with a fixed number.
  const QString frame = QString::number(Vyk::UIScaled(1));
  EXPECT_EQ(m_item->GetTextPart()->styleSheet(), "QLineEdit{border: " + frame + "px solid transparent;}");
  m_item->UpdateBackgroundColor();
  EXPECT_EQ(m_item->GetTextPart()->styleSheet(),
            "QLineEdit{border: " + frame + "px solid transparent;background: rgb(250, 128, 7);}");
  nationality->SetBackgroundColor(QColor(10, 20, 30));
  m_item->UpdateBackgroundColor();
  EXPECT_EQ(m_item->GetTextPart()->styleSheet(),
            "QLineEdit{border: " + frame + "px solid transparent;background: rgb(10, 20, 30);}");
  // A transparent colour must take the background part out of the style sheet again, not leave the
  // last one in place.
  nationality->SetBackgroundColor(Qt::transparent);
  m_item->UpdateBackgroundColor();
  EXPECT_EQ(m_item->GetTextPart()->styleSheet(), "QLineEdit{border: " + frame + "px solid transparent;}");
  // Without a background colour the text part stays readable: its rgb()
  // form would be black under the field's dark text.
  const QImage look = m_item->GetTextPart()->grab().toImage();
  ASSERT_FALSE(look.isNull());
  // Counts dark pixels in the rendered widget. Some may come from what is drawn in it, so the
  // limit is half the area and not zero; a black background would go well past it.
  int black = 0;
  for (int y = 0; y < look.height(); ++y)
    for (int x = 0; x < look.width(); ++x)
      black += look.pixelColor(x, y).lightness() < 40 ? 1 : 0;
  EXPECT_LT(black, look.width() * look.height() / 2) << black << " of " << look.width() * look.height();
}

TEST_F(ComboOnPage, ReadOnlyTakesNoInputAndAHugeListShowsEveryOption) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto nationality = Field<Vyk::ComboBoxAcroForm>("Nationality");
  ASSERT_TRUE(nationality);
  {
    DAL::Core::AutoLock lock(m_document->GetCore());
    // Takes the core's lock a second time inside LibraryField while this block already holds it.
    auto combo = LibraryField<DAL::ComboBox>(L"Nationality");
    ASSERT_TRUE(combo);
    DAL::FormField::Options options(10000);
    // Value and shown text are the same, which makes an option easy to tell: index 3 is "Option
    // 3".
    for (size_t i = 0; i < options.size(); ++i)
      options[i].value = options[i].text = L"Option " + std::to_wstring(i);
    combo->SetOptions(options);
  }
  Show(nationality);
  EXPECT_EQ(m_item->GetListWidget()->count(), 10000);
  // The open list is as tall as all its rows, however many there are.
  EXPECT_EQ(RowsInside(), 10000);
  // The list is not cut to the screen: with 10000 rows its height has to be more than the
  // available height.
  EXPECT_GT(m_item->GetListWidget()->height(), QGuiApplication::primaryScreen()->availableGeometry().height());
  // The one request made while the field still takes input. It leaves Option 0 chosen, the value
  // that must survive the rest of the test.
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Up);
  EXPECT_EQ(Shown(), "Option 0");

  // A read-only field's widgets are disabled, as the controller does it:
  // they take no key. A request that reaches the edit command anyway is
  // refused there.
  nationality->SetFlag(Vyk::AcroFormField::ReadOnly, true);
  // The old widget is removed before the new one is made, so only an item built after the flag was
  // set is tested.
  m_item.reset();
  Show(nationality);
  // Showing the item does not disable it by itself; the test makes the call.
  m_item->SetWidgetEnabled(false);
  EXPECT_TRUE(m_item->GetTextPart()->isReadOnly());
  const int pushed = CommandCount(m_stack);
  QTest::keyClick(m_item->GetTextPart(), Qt::Key_Up);
  // Still the 1 from the key press before the field became read-only, so this key caused no
  // request at all.
  EXPECT_EQ(m_requests, 1);
  Vyk::ComboBoxSelection pick;
  pick.type = Vyk::ComboBoxSelection::Index;
  pick.index = 3;
  AppTest::OnNextModal([](QWidget*) {});
  // Goes around the disabled widget to test the second barrier. The request is counted, the
  // command is refused, and index 0 stays.
  emit m_item->SelectionChanged(nationality, pick);
  EXPECT_EQ(m_requests, 2);
  EXPECT_EQ(CommandCount(m_stack), pushed);
  EXPECT_EQ(nationality->GetSelection().index, 0);
  EXPECT_EQ(Shown(), "Option 0");
}

} // namespace

namespace {

// Runs act on the next modal dialog and leaves ending it to act.
void ActOnModal(std::function<void(QWidget*)> act) {
  // Looks for a modal dialog every 5 ms from inside the event loop that the dialog itself runs.
  // The timer lives on the heap, since this function returns before the dialog opens. With no
  // dialog it stays armed, so whatever act captures by reference must outlive the wait.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    // Stopped before act runs. Act may process events itself, and a timer still running could then
    // call it a second time for the same dialog.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

bool RunTool(const QString& program, const QStringList& arguments) {
  // True only if the program ended by itself within 60 seconds with exit code 0. A program that
  // cannot be started also gives false.
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST_F(FormFilling, OnASignedDocumentOnlyYesChangesAField) {
  // A document signed the way `cosprobe form --sign` signs, with a fresh key.
  const QString key = m_dir.filePath("key.pem"), cert = m_dir.filePath("cert.pem"), p12 = m_dir.filePath("me.p12");
  ASSERT_TRUE(RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                                  "-days", "2", "-subj", "/CN=Form Test"}));
  ASSERT_TRUE(
      RunTool("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout", "pass:pw123"}));
  QFile pass(m_dir.filePath("pass.txt"));
  ASSERT_TRUE(pass.open(QIODevice::WriteOnly));
  pass.write("pw123\n");
  // Closed here so that the password line is on disk before the signing tool opens the file.
  pass.close();
  QImage look(40, 20, QImage::Format_RGB32);
  look.fill(Qt::blue);
  // The picture handed to the tool as the look of the signature on the page.
  ASSERT_TRUE(look.save(m_dir.filePath("look.png"), "PNG"));
  const QString signedPdf = m_dir.filePath("signed.pdf");
  ASSERT_TRUE(RunTool(QString(TOVI_BIN_DIR) + "/cosprobe",
                      {"form", kCorpus + "012-libreoffice-form/libreoffice-form.pdf", signedPdf, "--full", "--sign",
                       "1", "300,100,400,150", m_dir.filePath("look.png"), p12, pass.fileName()}));
  Open(signedPdf);
  ASSERT_TRUE(m_pdf->HasSignatureStatuses());
  auto last = Field<Vyk::TextAcroForm>("Last Name");
  ASSERT_TRUE(last);

  // The accepting case has to come last: it alters the field, and the three refusals before it all
  // expect the field to be still empty.
  struct Case {
    const char* act;
    bool kept;
  } cases[] = {{"escape", false}, {"close", false}, {"no", false}, {"yes", true}};
  for (const Case& c : cases) {
    QString question;
    // Uses ActOnModal because the way of ending the dialog is what is being tested: the Escape
    // key, closing the window, or one of its buttons.
    ActOnModal([&](QWidget* box) {
      question = BoxText(box);
      const QString act = c.act;
      if (act == "escape")
        QTest::keyClick(box, Qt::Key_Escape);
      else if (act == "close")
        box->close();
      else
        for (QPushButton* b : box->findChildren<QPushButton*>())
          if (b->text().remove('&') == (act == "yes" ? "Yes" : "No"))
            QTest::keyClick(b, Qt::Key_Space);
    });
    EXPECT_EQ(m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, last, "Changed")), c.kept) << c.act;
    // Also shows that a question came up at all in each round; without one the text would be empty
    // and this would fail.
    EXPECT_TRUE(question.startsWith("This operation will affect the state of Digital Signature(s)")) << c.act;
    EXPECT_EQ(last->GetText(), c.kept ? "Changed" : "") << c.act;
  }
  // Four pushes and one step: each refusal left the stack as it was.
  EXPECT_EQ(CommandCount(m_stack), 1);

  // Back to the document as signed: a reset through a push button asks
  // nothing there; it runs at once, and a box, should one come, is refused
  // and noted.
  m_stack.Undo();
  ASSERT_EQ(last->GetText(), "");
  ASSERT_TRUE(AppTest::AnySignatureIntact(*m_pdf));
  QString asked;
  // Unlike ActOnModal, this timer goes on until it is stopped, because the expected result is that
  // no box appears. If one does, its text is kept for the check below and it is answered with No,
  // so the test fails and does not hang.
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&asked]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    asked = BoxText(modal);
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text().remove('&') == "No")
        QTest::keyClick(b, Qt::Key_Space);
  });
  watch.start();
  // The reset names no particular fields, and the command gets no button, only the action.
  const auto reset = std::make_shared<Vyk::Model::PDF::ResetAction>(
      std::make_shared<DAL::ResetFormAction>(std::vector<std::shared_ptr<DAL::FormField>>(), false), m_pdf.get(),
      nullptr);
  EXPECT_TRUE(m_stack.Push(new Vyk::ResetFormFieldsCommand(&m_view, nullptr, reset)));
  watch.stop();
  EXPECT_EQ(asked, QString());
  EXPECT_EQ(last->GetText(), "");
  EXPECT_TRUE(m_pdf->HasSignatureStatuses()) << "the signature is not a field a reset clears";
  EXPECT_EQ(CommandCount(m_stack), 1) << "the reset took the undone change's place";
}

} // namespace

namespace {

// Keeps several text widgets on one page item. As in the combo fixture, the widget's signal pushes
// a command and the view's hook refreshes the widgets.
class TextOnPage : public FormFilling {
protected:
  // The caller owns the widget and decides how long it lives; the fixture keeps only weak
  // pointers. The page item is made on the first call and shared by the later ones.
  std::unique_ptr<Vyk::TextEditFormFieldMainViewItem> Show(const Vyk::TextAcroFormPtr& field) {
    if (!m_layer) {
      m_layer = new Vyk::BasicPageItem(nullptr, 1, nullptr);
      m_scene.addItem(m_layer);
    }
    QVector<QImage> none;
    std::unique_ptr<Vyk::TextEditFormFieldMainViewItem> item(
        new Vyk::TextEditFormFieldMainViewItem(none, field, m_layer));
    Vyk::TextEditFormFieldMainViewItem* raw = item.get();
    m_items.append(raw);
    // Every live item shows its field's value again after a change.
    m_view.onUpdate = [this](const Vyk::AcroFormPtr&) {
      // A weak pointer turns null when its widget is destroyed, so widgets a test has replaced are
      // skipped.
      for (const auto& live : m_items)
        if (live)
          live->UpdateState();
    };
    // Capturing the raw pointer is fine here because the widget is also the sender: once it is
    // gone, the signal cannot call this any more.
    QObject::connect(raw, &Vyk::TextEditFormFieldMainViewItem::TextChanged,
                     [this, raw](Vyk::TextAcroFormPtr f, QString text) {
                       m_stack.Push(new Vyk::TextBoxTextChangeCommand(&m_view, 1, f, text));
                       // Runs whether the push was kept or not, so after a refused or shortened
                       // change the editor shows what the field holds.
                       raw->UpdateState();
                     });
    return item;
  }
  QGraphicsScene m_scene;
  Vyk::BasicPageItem* m_layer = nullptr;
  QVector<QPointer<Vyk::TextEditFormFieldMainViewItem>> m_items;
};

TEST_F(TextOnPage, TypeCommitUndoMaskedPasswordMaxLenAndReadOnly) {
  Open(kCorpus + "012-libreoffice-form/libreoffice-form.pdf");
  auto first = Field<Vyk::TextAcroForm>("First Name");
  auto last = Field<Vyk::TextAcroForm>("Last Name");
  auto multi = Field<Vyk::TextAcroForm>("First Name_2");
  ASSERT_TRUE(first && last && multi);
  ASSERT_TRUE(multi->IsTextFlagSet(Vyk::TextAcroForm::Multiline));

  auto item = Show(last);
  ASSERT_TRUE(item->GetLineEdit());
  // Three keys and one Return make a single undo step: typing changes only the editor, and Return
  // commits the text.
  QTest::keyClicks(item->GetLineEdit(), "abc");
  QTest::keyClick(item->GetLineEdit(), Qt::Key_Return);
  EXPECT_EQ(last->GetText(), "abc");
  EXPECT_EQ(CommandCount(m_stack), 1);
  item->Commit(); // unchanged: nothing more
  EXPECT_EQ(CommandCount(m_stack), 1);
  // The editor follows the undo through the view's hook; the test does not refresh it.
  m_stack.Undo();
  EXPECT_EQ(item->GetEditorText(), "");
  m_stack.Redo();
  EXPECT_EQ(item->GetEditorText(), "abc");

  // A multi-line field gets a multi-line editor; a password one a masked line.
  auto multiItem = Show(multi);
  EXPECT_TRUE(multiItem->GetTextEdit());
  EXPECT_EQ(multiItem->GetEditorText(), "Bob");
  // The flag is changed on the field and a new widget is made afterwards, so the kind of editor is
  // chosen with the flag in place.
  multi->SetTextFlag(Vyk::TextAcroForm::Password, true);
  multiItem = Show(multi);
  // Masked as the window reports it, before and after its editor is made.
  EXPECT_FALSE(multiItem->HasEditor());
  // Three stars for the three letters of "Bob". The value has to be masked even while no editor
  // exists, since there is then no password line to hide it.
  EXPECT_EQ(multiItem->GetShownValue(), "***");
  // Asking for the line edit is what makes the editor, so the HasEditor check has to come before
  // this.
  ASSERT_TRUE(multiItem->GetLineEdit()) << "a password is edited on one line";
  EXPECT_EQ(multiItem->GetShownValue(), "***");
  EXPECT_EQ(multiItem->GetLineEdit()->echoMode(), QLineEdit::Password);
  QTest::keyClicks(multiItem->GetLineEdit(), "zz");
  // The editor keeps the real text and hides only what it displays.
  EXPECT_NE(multiItem->GetLineEdit()->displayText(), multiItem->GetEditorText());

  // The editor takes text beyond MaxLen; the field keeps only MaxLen
  // characters of it, and a read-only field takes nothing.
  {
    // Changes the library's field directly. The wrapper stands for the same field, so it follows
    // the new limit without being made again.
    DAL::Core::AutoLock lock(m_document->GetCore());
    auto text = LibraryField<DAL::Text>(L"First Name");
    ASSERT_TRUE(text);
    text->SetMaxLen(4);
  }
  auto limited = Show(first);
  // Selects the old value so that typing replaces "Alice"; otherwise the new letters would join
  // it.
  limited->GetLineEdit()->selectAll();
  QTest::keyClicks(limited->GetLineEdit(), "abcdefg");
  EXPECT_EQ(limited->GetEditorText(), "abcdefg");
  limited->Commit();
  // Seven characters were typed and four are kept. The limit is applied by the field on commit,
  // not by the editor while typing.
  EXPECT_EQ(first->GetText(), "abcd");
  EXPECT_EQ(limited->GetEditorText(), "abcd") << "the editor shows what the field kept";
  // One undo brings back the whole text from before the commit, even though it is longer than the
  // limit of 4.
  m_stack.Undo();
  EXPECT_EQ(first->GetText(), "Alice");
  // Set before the new widget is made. Typing and a direct Commit must then both leave the field
  // as it is.
  first->SetFlag(Vyk::AcroFormField::ReadOnly, true);
  auto locked = Show(first);
  QTest::keyClicks(locked->GetLineEdit(), "x");
  locked->Commit();
  EXPECT_EQ(first->GetText(), "Alice");
}

} // namespace
