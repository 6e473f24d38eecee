// The signatures panel: a card per signed field of a document signed the way
// cosprobe signs (pdfsig agrees), the texts and colours of each status, the
// cards' folding and selection, and their rewriting when the undo stack's
// clean state changes.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/SidePanels/BottomCardWidget.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/SigCardsContainerWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Widgets/Label.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "pdf/dal/Document.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// A view over a real document and stack, for binding the panel.
class SignedView : public Vyk::MainDocView {
public:
  SignedView(Vyk::ConversionDocument* document, Vyk::UndoStack* stack)
      : m_document(document), m_stack(stack), m_overlay(new Vyk::MainDocViewOverlay(this)) {}
  Vyk::InteractionMode mode;
  Vyk::InteractionMode GetInteractionMode() const override { return mode; }
  bool IsDocumentModified() const override { return !m_stack->IsClean(); }
  Vyk::UndoStack* GetUndoStack() const override { return m_stack; }
  Vyk::ConversionDocument* GetDocument() const override { return m_document; }
  int GetCurrentPageNo() const override { return 1; }
  int GetPageItemsCount() const override { return 1; }
  Vyk::Zoom GetZoom() const override { return Vyk::Zoom(); }
  QVector<double> GetZoomSteps() const override { return {1}; }
  bool IsHandToolActive() const override { return false; }
  Vyk::ConversionController* GetConversionController() const override { return nullptr; }
  Vyk::ConversionSelectionController* GetConversionSelectionController() const override { return nullptr; }
  Vyk::MainDocViewOverlay* GetOverlay() const override { return m_overlay; }
  void OnHandToolSelected() override {}
  void OnInteractionToolSelected() override {}
  void GoToFirstPage() override {}
  void GoToLastPage() override {}
  void GoToPage(quint32) override {}
  void OnRequestZoomIn() override {}
  void OnRequestZoomOut() override {}
  void OnActualSizeActionTriggered() override {}
  void OnFitPageActionTriggered() override {}
  void OnFitPageWidthActionTriggered() override {}
  void RotateCW() override {}
  void RotateCCW() override {}

private:
  Vyk::ConversionDocument* m_document;
  Vyk::UndoStack* m_stack;
  Vyk::MainDocViewOverlay* m_overlay;
};

Vyk::DigSigDetails Record(int status, bool tampered, bool clock, bool notModified, const QString& signer) {
  Vyk::DigSigDetails d;
  d.status = status;
  d.tampered = tampered;
  d.signerClock = clock;
  d.notModified = notModified;
  d.signerName = signer;
  d.signingTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 3600);
  return d;
}

// A signed copy of the forms sample: one signed field on page 1.
QString SignedFile() {
  static QString path;
  if (path.isEmpty())
    path = AppTest::SignedCopy(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  return path;
}

class SignaturesPanel : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qputenv("USER", "tester");
    qRegisterMetaType<Vyk::SignatureAcroFormPtr>("SignatureAcroFormPtr");
  }
  AppTest::ModalAnswerer modal;
};

TEST_F(SignaturesPanel, DetailTexts) {
  Vyk::DigSigDetails d = Record(Vyk::DigSigOK, false, false, true, "A");
  Vyk::SignatureCardWidget::Texts t = Vyk::SignatureCardWidget::DetailTexts(d);
  EXPECT_TRUE(t.tamper.isEmpty());
  EXPECT_TRUE(t.clock.isEmpty());
  EXPECT_EQ(t.modification, "The document has not been modified since this signature was applied");
  EXPECT_TRUE(t.details.isEmpty());

  d = Record(Vyk::DigSigError, true, true, false, "B");
  Vyk::DigSigCertificateDetails leaf, root, quiet;
  leaf.errors << "E1"
              << "E2";
  leaf.information << "I1";
  root.information << "I2";
  d.certificates << leaf << quiet << root;
  t = Vyk::SignatureCardWidget::DetailTexts(d);
  EXPECT_EQ(t.tamper, "The document has been tampered. The signature is not valid");
  EXPECT_EQ(t.clock, "Signing time is from the clock on the signer's computer");
  EXPECT_EQ(t.modification, "The document has been modified since this signature was applied");
  EXPECT_EQ(t.details, "- Errors:\n\nE1\nE2\n\n- Information:\n\nI1\n\n- Information:\n\nI2\n");
  // Information alone starts without a blank line.
  d.certificates = {root};
  EXPECT_EQ(Vyk::SignatureCardWidget::DetailTexts(d).details, "- Information:\n\nI2\n");
}

TEST_F(SignaturesPanel, StatusColours) {
  struct Case {
    int status;
    QColor head, details;
  } cases[] = {{1, QColor(80, 190, 0, 153), QColor(80, 190, 0, 92)},
               {2, QColor(255, 170, 0, 153), QColor(255, 170, 0, 92)},
               {3, QColor(191, 0, 0, 153), QColor(191, 0, 0, 92)},
               {0, QColor(Qt::transparent), QColor(Qt::transparent)},
               {7, QColor(Qt::transparent), QColor(Qt::transparent)}};
  for (const Case& c : cases) {
    EXPECT_EQ(Vyk::TopCardWidget::BandColor(c.status), c.head) << c.status;
    EXPECT_EQ(Vyk::TopCardWidget::BandColor(c.status, 92), c.details) << c.status;
    Vyk::SignatureCardWidget card(nullptr, Record(c.status, false, false, true, "x"), nullptr);
    card.resize(300, 200);
    QImage image(card.GetTop()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    card.GetTop()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QImage expected(1, 1, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.fillRect(0, 0, 1, 1, c.head);
    }
    EXPECT_EQ(image.pixel(1, 1), expected.pixel(0, 0)) << c.status;
  }
}

TEST_F(SignaturesPanel, CardsFoldAndAbsentLabelsStayAbsent) {
  QVector<Vyk::DigSigDetails> records{Record(1, false, false, true, "One"), Record(2, false, true, false, "Two")};
  Vyk::SigCardsContainerWidget mismatched({nullptr}, records, nullptr);
  EXPECT_TRUE(mismatched.GetCards().isEmpty()) << "different counts build no card";

  Vyk::SigCardsContainerWidget container({nullptr, nullptr}, records, nullptr);
  const auto cards = container.GetCards();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(container.GetCardsLayout()->count(), 3) << "two cards and the stretch";
  EXPECT_EQ(cards[0]->GetTop()->GetSignerLabel()->text(), "One");
  EXPECT_EQ(cards[0]->GetTop()->GetTimeLabel()->text(), records[0].signingTime.toString(Qt::TextDate));
  EXPECT_TRUE(cards[0]->GetBottom()->isHidden()) << "cards start folded";
  EXPECT_FALSE(cards[0]->GetBottom()->GetTamperLabel());
  EXPECT_FALSE(cards[0]->GetBottom()->GetClockLabel());
  EXPECT_FALSE(cards[0]->GetBottom()->GetDetailsBox());
  ASSERT_TRUE(cards[1]->GetBottom()->GetClockLabel());

  QSignalSpy pressed(&container, &Vyk::SigCardsContainerWidget::CardPressed);
  ASSERT_TRUE(pressed.isValid());
  QTest::mouseClick(cards[0]->GetTop(), Qt::LeftButton);
  EXPECT_FALSE(cards[0]->GetBottom()->isHidden());
  QTest::keyClick(cards[0]->GetTop(), Qt::Key_Return);
  EXPECT_TRUE(cards[0]->GetBottom()->isHidden());
  QTest::keyClick(cards[0]->GetTop(), Qt::Key_Space);
  EXPECT_TRUE(cards[0]->GetBottom()->isHidden()) << "other keys do nothing";
  EXPECT_EQ(pressed.count(), 2);

  // A later update with a tamper text finds no label for it; the card takes
  // the new colours.
  QVector<Vyk::DigSigDetails> later{Record(3, true, true, false, "One"), Record(1, false, true, true, "Two")};
  container.UpdateSigDetailsAndStatus(later);
  EXPECT_FALSE(cards[0]->GetBottom()->GetTamperLabel());
  EXPECT_EQ(cards[0]->GetTop()->GetStatus(), 3);
  EXPECT_EQ(cards[0]->GetBottom()->GetStatus(), 3);
  EXPECT_EQ(cards[1]->GetBottom()->GetModificationLabel()->text(),
            "The document has not been modified since this signature was applied");
  EXPECT_TRUE(modal.errors.isEmpty());

  // Fewer records than cards: one error box, the card without a record keeps
  // its texts.
  container.UpdateSigDetailsAndStatus({Record(2, false, false, false, "One")});
  // The box is answered from the event loop; whatever else it posted runs
  // before the count, so that a second box would be counted too.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !modal.errors.isEmpty(); }, 20000));
  QCoreApplication::processEvents();
  EXPECT_EQ(modal.errors.size(), 1);
  EXPECT_EQ(cards[0]->GetTop()->GetStatus(), 2);
  EXPECT_EQ(cards[1]->GetTop()->GetStatus(), 1);
}

TEST_F(SignaturesPanel, SignedDocumentGivesOneCardThatFollowsTheCleanState) {
  const QString signedPath = SignedFile();
  ASSERT_FALSE(signedPath.isEmpty());
  QProcess pdfsig;
  pdfsig.start("pdfsig", {signedPath});
  ASSERT_TRUE(pdfsig.waitForFinished(60000));
  const QString verdict = QString::fromUtf8(pdfsig.readAllStandardOutput());
  ASSERT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();

  AppTest::EditingSession s(AppTest::FileCopy(signedPath));
  s.ShowPages(1);
  const auto fields = s.document->GetSignedSignatureFields();
  const auto details = s.document->GetSignatureStatusText();
  ASSERT_EQ(fields.size(), 1);
  ASSERT_EQ(details.size(), 1);
  EXPECT_TRUE(fields[0]->IsSigned());
  EXPECT_TRUE(details[0].signerName.contains("Annotation Test")) << details[0].signerName.toStdString();
  EXPECT_FALSE(details[0].tampered) << Vyk::SignatureCardWidget::DetailTexts(details[0]).details.toStdString();
  EXPECT_TRUE(details[0].notModified);
  EXPECT_TRUE(details[0].signingTime.isValid());
  EXPECT_LT(std::abs(details[0].signingTime.secsTo(QDateTime::currentDateTime())), 3600);
  EXPECT_EQ(details[0].fieldName, fields[0]->GetFullName());
  // A self-signed key nobody trusts: the chain check says so.
  EXPECT_EQ(details[0].status, Vyk::DigSigError);
  // Both from one look at the form: the same field and the same finding.
  QVector<Vyk::SignatureAcroFormPtr> both;
  QVector<Vyk::DigSigDetails> bothDetails;
  s.document->GetSignedSignatures(both, bothDetails);
  ASSERT_EQ(both.size(), 1);
  ASSERT_EQ(bothDetails.size(), 1);
  EXPECT_TRUE(*both[0] == *fields[0]);
  EXPECT_EQ(both[0]->GetPageNo(), fields[0]->GetPageNo());
  EXPECT_EQ(bothDetails[0].fieldName, details[0].fieldName);
  EXPECT_EQ(bothDetails[0].status, details[0].status);
  EXPECT_EQ(bothDetails[0].signerName, details[0].signerName);

  SignedView view(s.document.get(), &s.stack);
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  EXPECT_EQ(panel.GetTitle(), "Digital Signatures");
  QSignalSpy pressed(&panel, &Vyk::PDFDigitalSignaturesPanel::CardPressed);
  panel.SetMainDocView(&view);
  ASSERT_TRUE(panel.GetContainer());
  const auto cards = panel.GetContainer()->GetCards();
  ASSERT_EQ(cards.size(), 1);
  // Bound again, as the window does on tab events: the same cards stay.
  Vyk::SigCardsContainerWidget* container = panel.GetContainer();
  panel.SetMainDocView(&view);
  EXPECT_EQ(panel.GetContainer(), container);
  EXPECT_EQ(panel.GetContainer()->GetCards(), cards);
  EXPECT_EQ(cards[0]->GetBottom()->GetModificationLabel()->text(),
            "The document has not been modified since this signature was applied");
  QTest::mouseClick(cards[0]->GetTop(), Qt::LeftButton);
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed.at(0).at(0).value<Vyk::SignatureAcroFormPtr>(), cards[0]->GetTop()->GetField())
      << "a field with a widget area is announced";
  EXPECT_EQ(panel.GetContainer()->GetCurrentCard(), cards[0]);

  // The page's own field object finds the card (same library field).
  panel.ToggleSignatureCardDetails(fields[0]);
  EXPECT_TRUE(cards[0]->GetBottom()->isHidden());
  panel.SelectSignatureCard(nullptr);
  panel.SelectSignatureCard(fields[0]);
  EXPECT_EQ(panel.GetContainer()->GetCurrentCard(), cards[0]);

  // The first edit (answered yes) makes the stack unclean: the card is rewritten.
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  s.controller->ProcessAddAnnotationRequest(1, QPointF(100, 200), QPointF(100, 200));
  ASSERT_EQ(s.stack.GetCount(), 1);
  EXPECT_EQ(modal.questions.size(), 1) << "the signed-document question";
  EXPECT_EQ(cards[0]->GetBottom()->GetModificationLabel()->text(),
            "The document has been modified since this signature was applied");
  s.stack.Undo();
  EXPECT_EQ(cards[0]->GetBottom()->GetModificationLabel()->text(),
            "The document has not been modified since this signature was applied");

  // Busy at binding: no container, and clean changes do nothing.
  view.mode.locked = true;
  panel.SetMainDocView(&view);
  EXPECT_FALSE(panel.GetContainer());
  s.stack.Redo();
  panel.OnInteractionModeChanged(view.mode);
  EXPECT_FALSE(panel.isEnabled());
  panel.SetMainDocView(nullptr);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// Without signatures the empty list is made when the panel is first shown
// (or brought to the front), not at binding; bound again, nothing is read.
TEST_F(SignaturesPanel, UnsignedDocumentShowsTheGroupWithoutCards) {
  AppTest::EditingSession s(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  SignedView view(s.document.get(), &s.stack);
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  panel.SetMainDocView(&view);
  EXPECT_FALSE(panel.GetContainer()) << "made before the panel was looked at";
  panel.SetMainDocView(&view);
  panel.SelectSignatureCard(nullptr);
  panel.OnCleanStateChanged(true);
  EXPECT_FALSE(panel.GetContainer());
  panel.AddNewestSignatureCard(nullptr);
  EXPECT_FALSE(panel.GetContainer()) << "no signature to add";
  panel.show();
  ASSERT_TRUE(panel.GetContainer());
  EXPECT_EQ(panel.GetContainer()->parentWidget(), panel.GetCardHost());
  EXPECT_TRUE(panel.GetContainer()->isVisible());
  EXPECT_TRUE(panel.GetContainer()->GetCards().isEmpty());
  panel.AddNewestSignatureCard(nullptr);
  EXPECT_TRUE(panel.GetContainer()->GetCards().isEmpty()) << "no new signature in the details";
  // Bound again (another tab and back) while hidden: the list waits again.
  panel.hide();
  panel.SetMainDocView(nullptr);
  panel.SetMainDocView(&view);
  EXPECT_FALSE(panel.GetContainer());
  panel.PrepareCards();
  ASSERT_TRUE(panel.GetContainer());
  EXPECT_TRUE(panel.GetContainer()->GetCards().isEmpty());
}

// Signed while its empty list waits: the list made then holds the new card, once.
TEST_F(SignaturesPanel, ASignatureAddedBeforeTheListIsMadeIsListedOnce) {
  const QString key = AppTest::TempPath("late-key.pem"), cert = AppTest::TempPath("late-cert.pem"),
                p12 = AppTest::TempPath("late.p12");
  if (AppTest::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                               "2", "-subj", "/CN=Late Signer"}) != 0 ||
      AppTest::Run("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout", "pass:pw"}) != 0)
    GTEST_SKIP() << "openssl could not make a certificate";
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  SignedView view(s.document.get(), &s.stack);
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  panel.SetMainDocView(&view);
  ASSERT_FALSE(panel.GetContainer());
  QImage picture(30, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  {
    Vyk::ConversionDocument::NativeAccess access(s.document.get());
    s.document->GetDALDocument()->TakeSnapshot();
  }
  const Vyk::SignatureAcroFormPtr field = s.document->Sign(picture, 2, Vyk::RectAltAUS(40, 40, 200, 100), p12, "pw");
  ASSERT_TRUE(field);
  ASSERT_EQ(s.document->GetSignatureStatusText().size(), 1);
  panel.AddNewestSignatureCard(field);
  ASSERT_TRUE(panel.GetContainer());
  EXPECT_EQ(panel.GetContainer()->GetCards().size(), 1);
  panel.AddNewestSignatureCard(field);
  EXPECT_EQ(panel.GetContainer()->GetCards().size(), 1) << "the same signature twice";
}

TEST_F(SignaturesPanel, RightDockHoldsItSecond) {
  Vyk::RightSidePanels dock;
  ASSERT_TRUE(dock.GetPDFDigitalSignaturesPanel());
  dock.ActivatePDFDigitalSignaturesPanel();
  EXPECT_EQ(dock.GetConversionPanels()->GetCurrentPanel(), dock.GetPDFDigitalSignaturesPanel());
}

// In the window's dock, bound to a document without signatures: the empty
// list is made as the panel comes to the front (its tab or a request), shown
// with the panel.
TEST_F(SignaturesPanel, BroughtToTheFrontTheEmptyListIsMadeBeforeThePanelShows) {
  AppTest::EditingSession s(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  SignedView view(s.document.get(), &s.stack);
  for (const bool byTab : {false, true}) {
    SCOPED_TRACE(byTab ? "tab" : "request");
    QMainWindow window;
    auto* dock = new Vyk::RightSidePanels(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QWidget(&window));
    window.resize(1000, 600);
    window.show();
    Vyk::InteractionMode mode;
    mode.mode = 1;
    dock->OnInteractionModeChanged(mode);
    dock->SetMainDocView(&view);
    QCoreApplication::processEvents();
    Vyk::PDFDigitalSignaturesPanel* panel = dock->GetPDFDigitalSignaturesPanel();
    ASSERT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->GetContainer());
    if (byTab)
      dock->GetConversionPanels()->GetTabBar()->setCurrentIndex(1);
    else
      dock->ActivatePDFDigitalSignaturesPanel();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(panel->GetContainer());
    EXPECT_TRUE(panel->GetContainer()->isVisible());
    EXPECT_TRUE(panel->GetContainer()->GetCards().isEmpty());
    dock->SetMainDocView(nullptr);
  }
}

} // namespace
