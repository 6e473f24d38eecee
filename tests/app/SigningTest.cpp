/*
 * Signs a PDF form field through the dialogs a user would meet and checks what is left behind on
 * disk, in the options file, in the log and on the page. The signing tests share a fixture that
 * makes a throwaway certificate with openssl, copies a sample form into a temporary folder and
 * puts an empty signature field on its turned page. Scripted answers to the modal boxes are set up
 * before the blocking call that opens them, and results are compared once it returns. Other tests
 * drive the field's page item with synthetic mouse, hover and key events, or cover the undo
 * stack's handling of changes made outside its commands.
 */
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/SignatureFormFieldMainViewItem.h"
#include "app/AcroForms/SignatureSigning.h"
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/AcroForms/WidgetItemState.h"
#include "app/Common/ErrorTexts.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/PasswordDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Dialogs/SignaturesDialog.h"
#include "app/Main/CurrentInteractionMode.h"
#include "app/Options/PDFSigningOptions.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/UndoStack.h"
#include "app/Widgets/LineEdit.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FieldImageSize.h"
#include "tests/app/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <thread>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// The signing dialog's Sign button, found as the user finds it: by its text.
QPushButton* SignButtonOf(QWidget* dialog) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == "&Sign")
      return button;
  // Null when no button has that text. The callers use the result without a check, so renaming the
  // button in the dialog crashes these tests instead of failing an expectation.
  return nullptr;
}

// Answers a password box by typing into its edit and pressing Return, which stands for its OK
// button. It runs as a step of a modal script, so it has to close whatever box it gets.
void TypePassword(QWidget* box, const QString& password) {
  auto* prompt = qobject_cast<Vyk::PasswordDialog*>(box);
  if (!prompt) {
    ADD_FAILURE() << "not the password box: " << box->metaObject()->className();
    // Any other dialog is dismissed as well as reported, since the signing call underneath would
    // otherwise stay blocked in that box's event loop.
    if (auto* dialog = qobject_cast<QDialog*>(box))
      dialog->reject();
    return;
  }
  EXPECT_TRUE(prompt->GetPasswordEdit()->text().isEmpty()) << "each attempt starts empty";
  QTest::keyClicks(prompt->GetPasswordEdit(), password);
  QTest::keyClick(prompt->GetPasswordEdit(), Qt::Key_Return);
}

// Runs a command line tool and tells whether it ended normally with exit code 0 within 60 seconds.
// A program that cannot be started makes waitForFinished return false, so a missing tool counts as
// a failure and does not hang the test.
bool SigningTool(const QString& program, const QStringList& arguments, QString* out = nullptr) {
  QProcess process;
  process.start(program, arguments);
  const bool ok =
      process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  // Filled on failure too, with standard output first and standard error after it, so a caller may
  // judge the text and ignore the exit code.
  if (out)
    *out = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  return ok;
}

// A field of no particular kind over a widget: the looks every kind draws.
class PlainLooks : public Vyk::AcroFormField {
public:
  using Vyk::AcroFormField::AcroFormField;
  // Both overloads go straight to the base class drawing, so this class gives the picture without
  // whatever SignatureAcroForm adds. The first test compares the two over the same widget.
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  void RenderImages(QSize size, QVector<QImage>& images) override { RenderLooks(size, images); }
};

// Each test gets a new instance, and with it a new folder, key, certificate and document, so a
// signature made in one test is not seen by the next.
class Signing : public ::testing::Test {
protected:
  // The library is started once for the suite, not per test, and TearDownTestSuite ends it after
  // the last fixture has released its document and field.
  static void SetUpTestSuite() {
    const std::wstring home = AppTest::Home().toStdWString();
    const std::wstring data = QString(QString(TOVI_BIN_DIR) + "/../res").toStdWString();
    const auto errors = DAL::Initialize({home, data}, home, nullptr, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB,
                                        DAL::ColorSpaceCMYK, true);
    ASSERT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
  }
  static void TearDownTestSuite() { DAL::UnInitialize(); }

  void SetUp() override {
    // Watchers left by an earlier test could answer this test's boxes, so they are cleared before
    // anything opens one.
    AppTest::DrainModalWatchers();
    ASSERT_TRUE(m_dir.isValid());
    m_p12 = m_dir.filePath("me.p12");
    const QString key = m_dir.filePath("key.pem"), cert = m_dir.filePath("cert.pem");
    // A self-signed certificate valid for two days is enough. The key is written without a
    // passphrase (-nodes), which lets the pkcs12 export below run without a prompt; the password
    // guards the .p12 alone.
    ASSERT_TRUE(SigningTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                                        "-days", "2", "-subj", "/CN=Signing Test"}));
    ASSERT_TRUE(SigningTool(
        "openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", m_p12, "-passout", "pass:" + kPassword}));
    // A copy of a form with one empty signature field on a page turned by 90 degrees.
    m_path = m_dir.filePath("form.pdf");
    ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/010-pdflatex-forms/pdflatex-forms.pdf", m_path));
    m_document.reset(new Vyk::PdfDocument(m_path, QString(), nullptr));
    const auto pdf = m_document->GetDALDocument();
    // Held until SetUp returns, so adding the signature, turning the page and wrapping the field
    // all happen under one lock.
    DAL::Core::AutoLock lock(pdf->GetCore());
    Brevanteclor::MUZ::RectAltUS r;
    // 150 by 50 units. A test that adds a second field puts it at y 200 to 250, clear of this one.
    r.x1 = 300, r.y1 = 100, r.x2 = 450, r.y2 = 150;
    m_library = std::make_shared<DAL::Signature>(pdf->GetCore(), pdf->GetPage(1)->GetDictionary(), u"Approval", r);
    pdf->GetPage(1)->SetRotation(Brevanteclor::KOB::RightAnglesDegs(90, true));
    m_field = std::make_shared<Vyk::SignatureAcroForm>(m_library, m_document.get(), m_document->GetPdfPage(1), nullptr);
  }

  const QString kPassword = "s3cret-Pw!";
  // Members are destroyed from the last to the first: the field goes before the document it points
  // to, and the document before the folder that holds its file.
  QTemporaryDir m_dir;
  QString m_p12, m_path;
  std::unique_ptr<Vyk::PdfDocument> m_document;
  std::shared_ptr<DAL::Signature> m_library;
  Vyk::SignatureAcroFormPtr m_field;
};

// Walks the whole road with one failed attempt in the middle: question, signing dialog, wrong
// password, error box, password again. The second password box shows that a wrong entry leads back
// to the prompt and does not end the signing.
TEST_F(Signing, WrongPasswordThenRightSignsSavesAndKeepsNoPassword) {
  ASSERT_FALSE(m_field->IsSigned());
  EXPECT_EQ(m_field->GetType(), Vyk::AcroFormField::Signature);
  QString question, error;
  AppTest::ModalScript script(
      {
          [&](QWidget* box) {
            question = AppTest::BoxText(box);
            AppTest::Press(box, "Yes");
          },
          [&](QWidget* box) {
            auto* dialog = qobject_cast<Vyk::SignaturesDialog*>(box);
            ASSERT_TRUE(dialog);
            auto* sign = SignButtonOf(dialog);
            auto* path = dialog->findChild<QLineEdit*>();
            EXPECT_TRUE(path->text().isEmpty());
            EXPECT_FALSE(sign->isEnabled());
            // Typed key by key, so the dialog has to re-check the path while it changes. setText
            // below then replaces the whole text with a file that exists, and Sign becomes
            // available.
            QTest::keyClicks(path, m_dir.filePath("missing.p12"));
            EXPECT_FALSE(sign->isEnabled()) << "no file there";
            path->setText(m_p12);
            EXPECT_TRUE(sign->isEnabled());
            // The default box. With it checked, the options file read further down is expected to
            // name the certificate file.
            dialog->findChild<QCheckBox*>()->setChecked(true);
            sign->click();
          },
          [&](QWidget* box) { TypePassword(box, "wrong-one"); },
          [&](QWidget* box) {
            error = AppTest::BoxText(box);
            qobject_cast<QDialog*>(box)->reject();
          },
          [&](QWidget* box) { TypePassword(box, kPassword); },
      },
      {"QuestionMessageDialog", "SignaturesDialog", "PasswordDialog", "ErrorMessageDialog", "PasswordDialog"});
  // No save callback is given here, and the result says the document was saved. The next test
  // passes one to take that step over.
  EXPECT_EQ(Vyk::SignatureSigning::Run(nullptr, m_document.get(), false, m_field), Vyk::SignatureSigning::SignedAndSaved);
  EXPECT_EQ(script.Done(), 5) << script.seen.join(",").toStdString();
  EXPECT_EQ(question.trimmed(), "The document will be signed and saved. Do you want to continue?");
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(m_field->IsSigned());

  QString verdict;
  // The exit code is not looked at; the verdict text decides. The tool reads the file at m_path,
  // so this proves the signature reached the disk and not just the document in memory.
  SigningTool("pdfsig", {m_path}, &verdict);
  EXPECT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();
  EXPECT_TRUE(SigningTool("qpdf", {"--check", m_path}));

  QFile options(Vyk::PDFSigningOptions::DefaultPath());
  ASSERT_TRUE(options.open(QIODevice::ReadOnly));
  const QByteArray stored = options.readAll();
  EXPECT_TRUE(stored.contains("DigSigOnly"));
  EXPECT_TRUE(stored.contains(QFileInfo(m_p12).fileName().toUtf8()));
  // The password has no character that XML must escape, so it would stand in the file exactly as
  // typed if it were stored as text.
  EXPECT_FALSE(stored.contains(kPassword.toUtf8()));
  EXPECT_TRUE(SigningTool("xmllint", {"--noout", Vyk::PDFSigningOptions::DefaultPath()}));
  EXPECT_FALSE(AppTest::ReadMainLog().contains(kPassword));

  // A signed field is not signed again.
  EXPECT_THROW(m_field->Sign(QImage(), m_p12, kPassword), Brevanteclor::KOB::Errors);

  // Its look is drawn unturned on the turned page (a plain field object
  // over the same widget draws it turned), and a size without area leaves
  // the images as they are.
  const QSize size(100, 60);
  // Three slots are passed in, but only the first is compared. The images start null, so a first
  // image that is not null was drawn by this call.
  QVector<QImage> looks(3);
  m_field->RenderImages(size, looks);
  ASSERT_FALSE(looks[0].isNull());
  QVector<QImage> turned(3);
  PlainLooks(m_library, m_document.get(), m_document->GetPdfPage(1), nullptr).RenderImages(size, turned);
  ASSERT_FALSE(turned[0].isNull());
  EXPECT_NE(looks[0], turned[0]);
  // A second vector with the same pictures: drawing into it cannot alter looks, because Qt's
  // containers detach on write. That keeps looks usable as the reference.
  QVector<QImage> kept = looks;
  m_field->RenderImages(QSize(0, 60), kept);
  EXPECT_EQ(kept[0], looks[0]);
  // The size asked for last is still recorded on the field, even though nothing was drawn for it.
  EXPECT_EQ(Brevanteclor::FieldImageSize::Of(*m_field), QSize(0, 60));
}

// The save that follows the signing is the view's (it may ask for another
// name): when it does not write, the road says so, the file keeps its bytes
// and the signature stays in the document for the next save.
TEST_F(Signing, ASaveThatDoesNotWriteKeepsTheSignatureForTheNextSave) {
  QFile file(m_path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes on disk before signing. The file is closed again so that no handle of the test is
  // open while the signing runs.
  const QByteArray before = file.readAll();
  file.close();
  AppTest::ModalScript script(
      {
          [](QWidget* box) { AppTest::Press(box, "Yes"); },
          [this](QWidget* box) {
            box->findChild<QLineEdit*>()->setText(m_p12);
            SignButtonOf(box)->click();
          },
          [this](QWidget* box) { TypePassword(box, kPassword); },
      },
      {"QuestionMessageDialog", "SignaturesDialog", "PasswordDialog"});
  int saves = 0;
  // The callback stands in for the view's save and reports that it wrote nothing. Run must then
  // return SignedNotSaved, and the counter shows that it asked for the save once and did not
  // retry.
  EXPECT_EQ(Vyk::SignatureSigning::Run(nullptr, m_document.get(), false, m_field,
                                       [&saves]() {
                                         ++saves;
                                         return false;
                                       }),
            Vyk::SignatureSigning::SignedNotSaved);
  EXPECT_EQ(script.Done(), 3) << script.seen.join(",").toStdString();
  EXPECT_EQ(saves, 1);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before) << "nothing written";
  file.close();
  Brevanteclor::KOB::Errors errors;
  // Sign is not called again, so the valid signature found below can only be the one Run left in
  // the document.
  ASSERT_TRUE(m_document->Save(&errors)) << Vyk::ErrorsToQString(errors).toStdString();
  QString verdict;
  SigningTool("pdfsig", {m_path}, &verdict);
  EXPECT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();
}

// A change outside every command keeps the stack modified until a save, also
// when its commands are undone.
TEST(UndoStackUnrecorded, AnUnrecordedChangeLastsUntilTheNextSave) {
  Vyk::UndoStack stack(100, nullptr);
  QList<bool> cleans;
  // Records each signal in order, so the list at the end shows both the transitions and any signal
  // sent without a change.
  QObject::connect(&stack, &Vyk::UndoStack::CleanChanged, [&cleans](bool clean) { cleans << clean; });
  EXPECT_TRUE(stack.IsClean());
  stack.MarkUnrecordedChange();
  EXPECT_FALSE(stack.IsClean());
  // There is no command to undo, and the change was not a command, so the stack has to stay
  // modified.
  stack.Undo();
  EXPECT_FALSE(stack.IsClean());
  stack.SetClean();
  EXPECT_TRUE(stack.IsClean());
  // MarkUnrecordedChange gives false, Undo gives no signal because the state stays the same, and
  // SetClean gives true.
  EXPECT_EQ(cleans, QList<bool>({false, true}));
}

// The stack's slots and its three change signals come in the meta-object in
// the order its interface gives them.
TEST(UndoStackUnrecorded, TheSlotsAndTheChangeSignalsComeInTheirOrder) {
  const QMetaObject& meta = Vyk::UndoStack::staticMetaObject;
  QStringList signalNames, slotNames;
  // Starting at methodOffset leaves out what is inherited from QObject, such as destroyed and
  // deleteLater. Slots that are not public are passed over as well.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Signal)
      signalNames << QString::fromLatin1(method.methodSignature());
    else if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
      slotNames << QString::fromLatin1(method.methodSignature());
  }
  // Only the first three signals are fixed, so further signals may follow them. The slot list is
  // compared whole, and a new public slot has to be added here.
  EXPECT_EQ(signalNames.mid(0, 3), QStringList({"CanRedoChanged(bool)", "CanUndoChanged(bool)", "CleanChanged(bool)"}));
  EXPECT_EQ(slotNames, QStringList({"SetClean()", "Undo()", "Redo()"}));
}

// The item of an unsigned field carries the tag and the hint (in the plain
// selection mode only) and asks on a click, Return or Enter, not on other
// keys; once signed it shows neither and reads "signed".
TEST_F(Signing, TheItemOfAnUnsignedFieldTagsHintsAndAsksByClickOrReturn) {
  QGraphicsScene scene;
  // The scene owns the page once it is added. The item is declared after the scene, so it is
  // destroyed first, while its page still exists.
  auto* page = new Vyk::BasicPageItem(nullptr, 1, nullptr);
  scene.addItem(page);
  QVector<QImage> none;
  Vyk::SignatureFormFieldMainViewItem item(none, m_field, page);
  int asked = 0;
  QObject::connect(&item, &Vyk::SignatureFormFieldMainViewItem::Clicked, [&](Vyk::SignatureAcroFormPtr f) {
    EXPECT_EQ(f, m_field);
    ++asked;
  });
  EXPECT_TRUE(item.HasTag());
  EXPECT_EQ(item.GetShownValue(), "unsigned");
  Vyk::AcroFormFieldBackgroundItem* background = item.GetBackgroundItem();
  const QString hint = "Unsigned signature field. (Click to sign)";
  EXPECT_EQ(background->toolTip(), hint) << "set with the item, whatever the mode";
  // The hover handler is called through the signature's own widget type. The cast is unchecked and
  // relies on this item having made its background as a SignatureWidgetItem.
  auto* widget = static_cast<Vyk::SignatureWidgetItem*>(background);
  // The interaction mode is global to the application, so it is kept here and put back at the end
  // for the tests that follow.
  const Vyk::InteractionMode before = Vyk::GetCurrentInteractionMode();
  Vyk::InteractionMode plain, other;
  plain.mode = 1;
  other.mode = 3;
  Vyk::SetCurrentInteractionMode(other);
  // Calling the handler directly replaces a real pointer. The hint is decided again on each entry,
  // so it disappears under mode 3 and returns under mode 1.
  widget->OnEditingPredictionMouseHoverEntered();
  EXPECT_TRUE(background->toolTip().isEmpty()) << "no hint outside the plain selection mode";
  Vyk::SetCurrentInteractionMode(plain);
  widget->OnEditingPredictionMouseHoverEntered();
  EXPECT_EQ(background->toolTip(), hint);
  EXPECT_EQ(background->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(background->IsPressable());
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_A}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Sent directly to the item, so the keys arrive without the item having to hold the focus.
    scene.sendEvent(background, &press);
  }
  EXPECT_EQ(asked, 2) << "Return and Enter ask; Backspace and letters do not";
  // Only the item is told; m_field itself is not signed in this test. The tag, text, hint and
  // cursor therefore have to follow from this call.
  item.SetSigned();
  EXPECT_FALSE(item.HasTag());
  EXPECT_EQ(item.GetShownValue(), "signed");
  EXPECT_TRUE(background->toolTip().isEmpty());
  EXPECT_EQ(background->cursor().shape(), Qt::ArrowCursor);
  // The mode is still the plain one, in which an unsigned field got its hint back a few lines
  // above.
  widget->OnEditingPredictionMouseHoverEntered();
  EXPECT_TRUE(background->toolTip().isEmpty()) << "a signed field has no hint";
  Vyk::SetCurrentInteractionMode(before);
}

// A click leaves the field current in its down look with the dashed frame,
// whatever the mouse does over it afterwards, until it loses the focus.
TEST_F(Signing, AClickedFieldKeepsTheDownLookUntilItIsLeft) {
  QGraphicsScene scene;
  auto* page = new Vyk::BasicPageItem(nullptr, 1, nullptr);
  scene.addItem(page);
  QVector<QImage> none;
  Vyk::SignatureFormFieldMainViewItem item(none, m_field, page);
  Vyk::AcroFormFieldBackgroundItem* widget = item.GetBackgroundItem();
  ASSERT_TRUE(widget->IsPressable());
  // scrolling adds one for each request to allow scrolling and takes one away for each request to
  // stop it, so it ends at zero only if the requests balance.
  int current = 0, scrolling = 0;
  QObject::connect(&item, &Vyk::AcroFormFieldItem::FormFieldActivated, [&](Vyk::AcroFormFieldItem*) {
    ++current;
    // The controller makes the clicked item current: its focused look comes first.
    item.SetActive(true);
  });
  QObject::connect(&item, &Vyk::AcroFormFieldItem::SetScrollingEnabledRequest, [&](bool on) { scrolling += on ? 1 : -1; });
  const QPointF inside = widget->boundingRect().center();
  // Carries both item and scene coordinates, because handlers may read either. On a release the
  // set of held buttons is empty, as Qt reports it for a real mouse.
  const auto mouse = [&](QEvent::Type type, QPointF at) {
    QGraphicsSceneMouseEvent event(type);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
    event.setPos(at);
    event.setScenePos(widget->mapToScene(at));
    scene.sendEvent(widget, &event);
  };
  const auto hover = [&](QEvent::Type type) {
    QGraphicsSceneHoverEvent event(type);
    event.setPos(inside);
    scene.sendEvent(widget, &event);
  };
  using State = Vyk::WidgetItemState;
  struct Step {
    const char* what;
    std::function<void()> act;
    State look;
  };
  // The steps build on each other and cannot be reordered. Losing the focus gives Hover, not
  // Normal, because the pointer entered again one step earlier and has not left; the leave that
  // follows then gives Normal.
  const Step steps[] = {
      {"made", [] {}, State::Normal},
      {"hovered", [&] { hover(QEvent::GraphicsSceneHoverEnter); }, State::Hover},
      {"pressed", [&] { mouse(QEvent::GraphicsSceneMousePress, inside); }, State::Pressed},
      {"released inside", [&] { mouse(QEvent::GraphicsSceneMouseRelease, inside); }, State::Pressed},
      {"left while current", [&] { hover(QEvent::GraphicsSceneHoverLeave); }, State::Pressed},
      {"hovered while current", [&] { hover(QEvent::GraphicsSceneHoverEnter); }, State::Pressed},
      {"focus lost", [&] { item.DeactivateWidget(); }, State::Hover},
      {"left", [&] { hover(QEvent::GraphicsSceneHoverLeave); }, State::Normal},
      {"activated again", [&] { item.ActivateWidget(); }, State::Pressed},
      {"no longer current", [&] { item.SetActive(false); }, State::Normal},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(widget->GetWidgetState(), step.look) << step.what;
  }
  EXPECT_EQ(current, 2) << "the release inside and the second activation";
  // Traced: the release inside gives -1, DeactivateWidget brings it back to 0, and ActivateWidget
  // gives -1 again. The final SetActive(false) changes the look but sends no request.
  EXPECT_EQ(scrolling, -1) << "two activations keep the page from scrolling, one deactivation frees it";
}

// A field the library cannot read makes no item: the failure reaches the
// item's maker, the widget item goes with it and the document is free again.
TEST_F(Signing, AnUnreadableSignatureStateReachesTheItemsMaker) {
  const auto pdf = m_document->GetDALDocument();
  std::shared_ptr<DAL::Signature> broken;
  {
    // The lock lives in this block only. It must be gone before the last check, which expects
    // another thread to get the document.
    DAL::Core::AutoLock lock(pdf->GetCore());
    Brevanteclor::MUZ::RectAltUS r;
    r.x1 = 300, r.y1 = 200, r.x2 = 450, r.y2 = 250;
    const auto other = std::make_shared<DAL::Signature>(pdf->GetCore(), pdf->GetPage(1)->GetDictionary(), u"Other", r);
    // Two widgets as field and widget: a pair the library refuses to read.
    broken = std::make_shared<DAL::Signature>(pdf->GetCore(), pdf->GetPage(1)->GetDictionary(),
                                              m_library->GetFieldDictionary(), other->GetFieldDictionary());
  }
  const auto field =
      std::make_shared<Vyk::SignatureAcroForm>(broken, m_document.get(), m_document->GetPdfPage(1), nullptr);
  // Shows that reading the state is what throws. The item below is made from the same field and
  // has to let the same kind of error through.
  EXPECT_THROW(field->IsSigned(), Brevanteclor::KOB::Errors);
  QGraphicsScene scene;
  auto* page = new Vyk::BasicPageItem(nullptr, 1, nullptr);
  scene.addItem(page);
  // Counted before the attempt, so a widget item left on the page by the failed constructor would
  // show as one child more.
  const int before = page->childItems().size();
  QVector<QImage> none;
  EXPECT_THROW(Vyk::SignatureFormFieldMainViewItem(none, field, page), Brevanteclor::KOB::Errors);
  EXPECT_EQ(page->childItems().size(), before) << "the widget item goes with the failed item";
  bool free = false;
  // Tried from a second thread, since a recursive lock would let the thread that already holds it
  // in again and hide a lock left behind.
  std::thread other([&] {
    free = m_document->TryLockNativeDocument();
    if (free)
      m_document->UnlockNativeDocument();
  });
  // Joining before free is read makes the thread's write visible here and keeps the captured
  // locals alive while it runs.
  other.join();
  EXPECT_TRUE(free);
}

// Stops the road at each box in turn: at the question by No and by Escape, at the signing dialog
// by Escape, and at the password by Cancel. The file is compared once, after the last case.
TEST_F(Signing, EveryRefusalEndsTheRoadUnsignedAndUnsaved) {
  const QByteArray before = [&] {
    QFile f(m_path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  struct Case {
    const char* name;
    QList<AppTest::ModalScript::Step> steps;
  };
  const QList<Case> cases = {
      {"no", {[](QWidget* box) { AppTest::Press(box, "No"); }}},
      {"escape on the question", {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }}},
      {"cancel the signing dialog",
       {[](QWidget* box) { AppTest::Press(box, "Yes"); }, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }}},
      {"cancel the password",
       {[](QWidget* box) { AppTest::Press(box, "Yes"); },
        [this](QWidget* box) {
          box->findChild<QLineEdit*>()->setText(m_p12);
          SignButtonOf(box)->click();
        },
        [](QWidget* box) { AppTest::Press(box, "Cancel"); }}},
  };
  // The cases share one field and one document, so each also depends on the earlier ones having
  // left the field unsigned.
  for (const Case& c : cases) {
    AppTest::ModalScript script(c.steps);
    EXPECT_EQ(Vyk::SignatureSigning::Run(nullptr, m_document.get(), true, m_field), Vyk::SignatureSigning::NotSigned) << c.name;
    // As many boxes answered as there are steps means the road got as far as the case intends and
    // was not refused earlier.
    EXPECT_EQ(script.Done(), c.steps.size()) << c.name;
    EXPECT_FALSE(m_field->IsSigned()) << c.name;
  }
  QFile after(m_path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);

  // A folder as the path enables Sign; the check then fails with the library's error.
  Vyk::SignaturesDialog dialog(m_document.get(), nullptr);
  auto* path = dialog.findChild<QLineEdit*>();
  path->setText(m_dir.path());
  EXPECT_TRUE(SignButtonOf(&dialog)->isEnabled());
  QString error;
  // Armed before the call, because the error box opens inside CheckSigningCertificate, which
  // returns only once the box is closed.
  AppTest::OnNextModal([&error](QWidget* box) { error = AppTest::BoxText(box); });
  EXPECT_FALSE(m_document->CheckSigningCertificate(m_dir.path(), kPassword));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(error.contains(kPassword));
}

// The certificate browser offers the PKCS #12 files named *.pfx and
// nothing else.
TEST_F(Signing, TheCertificateBrowserOffersPfxFiles) {
  // A folder apart from m_dir, so the names offered are decided by these four files and not by
  // what SetUp wrote. They stay empty, since only names are matched.
  QTemporaryDir certs;
  ASSERT_TRUE(certs.isValid());
  for (const char* name : {"me.p12", "me.pfx", "notes.txt", "key.pem"}) {
    QFile file(QDir(certs.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Vyk::SignaturesDialog dialog(m_document.get(), nullptr);
  // Its label, path field, default box and buttons are the themed kit's.
  ASSERT_TRUE(dialog.findChild<QLineEdit*>());
  // Asked by class name through the meta-object, which needs no header for the themed class.
  EXPECT_TRUE(dialog.findChild<QLineEdit*>()->inherits("Brevanteclor::Vyk::LineEdit"));
  EXPECT_TRUE(dialog.findChild<QCheckBox*>()->inherits("Brevanteclor::Vyk::CheckBox"));
  ASSERT_TRUE(dialog.findChild<QLabel*>());
  EXPECT_TRUE(dialog.findChild<QLabel*>()->inherits("Brevanteclor::Vyk::Label"));
  QStringList buttons;
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    EXPECT_TRUE(button->inherits("Brevanteclor::Vyk::StandardButton")) << button->text().toStdString();
    buttons << button->text();
  }
  // findChildren follows the order of the children, so this fixes the order of the buttons as well
  // as their texts.
  EXPECT_EQ(buttons, QStringList({"&Browse...", "&Sign", "&Cancel"}));
  EXPECT_TRUE(SignButtonOf(&dialog)->isDefault());
  QStringList offered;
  // A failed ASSERT inside the lambda leaves just the lambda, and a box that never opens would not
  // run it. The flag lets the test itself stop in both cases.
  bool seen = false;
  AppTest::OnNextModal([&](QWidget* box) {
    auto* files = qobject_cast<QFileDialog*>(box);
    ASSERT_TRUE(files);
    seen = true;
    // The patterns in the brackets of the filter the box starts with.
    const QRegularExpressionMatch match =
        QRegularExpression("\\(([^)]*)\\)").match(files->selectedNameFilter());
    // For a filter ending in "(*.pfx)" the capture is "*.pfx". Several patterns would be separated
    // by blanks and are split into a list for entryList, which applies them to the real files.
    ASSERT_TRUE(match.hasMatch()) << files->selectedNameFilter().toStdString();
    offered = QDir(certs.path()).entryList(match.captured(1).split(' ', Qt::SkipEmptyParts), QDir::Files,
                                           QDir::Name);
  });
  dialog.OnBrowseButtonClicked();
  ASSERT_TRUE(seen);
  EXPECT_EQ(offered, QStringList({"me.pfx"}));
  EXPECT_TRUE(dialog.findChild<QLineEdit*>()->text().isEmpty()) << "closed: no path taken";
}

// The library signs without a picture too (its field then shows only its
// box) and takes the signature back on a reset; the signing road passes
// none, and the field draws a plain picture for it.
TEST_F(Signing, WithoutAPictureTheLibraryAndTheFieldBothSign) {
  Brevanteclor::MUZ::COS::SigCertSel selection;
  selection.ExtCert = {m_p12.toStdWString(), kPassword.toStdWString()};
  {
    // The library object is used directly here, so the test takes the lock itself. The block ends
    // before the calls on m_field.
    DAL::Core::AutoLock lock(m_document->GetDALDocument()->GetCore());
    m_library->Sign(nullptr, selection);
    EXPECT_TRUE(m_library->HasValue());
    // m_field wraps this same library signature, so after the reset it reads as unsigned again and
    // can be signed below.
    m_library->Reset(false);
    EXPECT_FALSE(m_library->HasValue());
  }
  selection.Clear();
  EXPECT_FALSE(m_field->IsSigned());
  m_field->Sign(QImage(), m_p12, kPassword);
  EXPECT_TRUE(m_field->IsSigned());
}

TEST_F(Signing, APlainAppearanceStaysWithinBounds) {
  // Sizes in points against the expected pixels, at two pixels per point and with each side kept
  // between 1 and MaxImageSide. So 150 by 50 gives 300 by 100, and -5 by 7 gives 1 by 14. A width
  // that is not a number falls to 1 while the height of 10 still becomes 20.
  struct Case {
    QSizeF points;
    QSize pixels;
  } cases[] = {{{150, 50}, {300, 100}},
               {{0, 0}, {1, 1}},
               {{-5, 7}, {1, 14}},
               {{1e9, 1e9}, {Vyk::AcroFormField::MaxImageSide, Vyk::AcroFormField::MaxImageSide}},
               {{qQNaN(), 10}, {1, 20}}};
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::SignatureAcroForm::PlainAppearance(c.points).size(), c.pixels)
        << c.points.width() << "x" << c.points.height();
}

} // namespace
