// The signatures panel: a card per signed field of a document signed the way
// cosprobe signs (pdfsig agrees), the texts and colours of each status, the
// cards' folding and selection, and their rewriting when the undo stack's
// clean state changes.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Options/CommonUIOptions.h"
#include "app/SidePanels/BottomCardWidget.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/SigCardsContainerWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Widgets/GroupBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/cos/SigStatus.h"
#include "pdf/dal/Document.h"
#include "tests/app/ActionTestView.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/RightDockWindow.h"
#include "tests/app/SignatureCardChildren.h"
#include "tests/app/SignatureCardList.h"

#include "pdf/cos/SigStatus.h"
#include "tests/app/UndoStackCommandCount.h"
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// A view over a real document and stack, for binding the panel.
class SignedView : public AppTest::ActionTestView {
public:
  // The view borrows the stack and does not own it. The tests create the editing session that
  // holds document and stack before the view, so both outlive it.
  SignedView(Vyk::ConversionDocument* document, Vyk::UndoStack* stack)
      : AppTest::ActionTestView(document), m_stack(stack), m_overlay(new Vyk::MainDocViewOverlay(this)) {}
  // Modification is derived from the stack's clean state and not stored, so undoing back to the
  // clean point makes the document unmodified again without a call to the view.
  bool IsDocumentModified() const override { return !m_stack->IsClean(); }
  Vyk::UndoStack* GetUndoStack() const override { return m_stack; }
  Vyk::MainDocViewOverlay* GetOverlay() const override { return m_overlay; }

private:
  Vyk::UndoStack* m_stack;
  Vyk::MainDocViewOverlay* m_overlay;
};

// The status is a plain int so that tests can also pass values outside DigSigStatus, such as 7.
// Certificates and field name keep their defaults, and tests that need findings append them
// afterwards.
Vyk::DigSigDetails Record(int status, bool tampered, bool clock, bool intact, const QString& signer) {
  Vyk::DigSigDetails d;
  d.status = status;
  d.tampered = tampered;
  d.signerClock = clock;
  d.intact = intact;
  d.signer = signer;
  // The time is fixed at 05:06:07 with an offset of 3600 seconds from UTC, so the expected text
  // does not depend on the clock or time zone of the machine.
  d.signingTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 3600);
  return d;
}

// The plain widget in the panel's group box that holds the card list.
QWidget* CardHost(const Vyk::PDFDigitalSignaturesPanel& panel) {
  // The group box is searched for at any depth below the panel, but the host only among the box's
  // direct children. Without that limit a widget deeper down, inside the card list itself, could
  // match.
  const Vyk::GroupBox* group = panel.findChild<Vyk::GroupBox*>();
  return group ? group->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// A signed copy of the forms sample: one signed field on page 1.
QString SignedFile() {
  // Signing happens once per process and the path is kept for later tests. An empty path is not
  // taken as a result, so after a failure the next caller tries again. Several tests share the
  // file, so one that edits the document should open a copy.
  static QString path;
  if (path.isEmpty())
    path = AppTest::SignedCopy(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  return path;
}

// GoogleTest builds a new fixture for each test, so the errors and questions counted in the modal
// answerer belong to the running test alone. The two SignatureSentences tests do without it
// because they call static functions on plain data.
class SignaturesPanel : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qputenv("USER", "tester");
    // QSignalSpy stores signal arguments as QVariants and needs the metatype for that. The name
    // registered has to match the spelling in the signal's declaration, or the field could not be
    // read back from a recorded CardPressed.
    qRegisterMetaType<Vyk::SignatureAcroFormPtr>("SignatureAcroFormPtr");
  }
  // Error boxes and questions raised during a test are answered here and their texts kept. Tests
  // check these lists, both for boxes they expect and for the absence of others.
  AppTest::ModalAnswerer modal;
};

TEST_F(SignaturesPanel, DetailTexts) {
  // The card shows each sentence in its own label, in order, and the
  // certificates' findings in its details box.
  Vyk::DigSigDetails d = Record(static_cast<int>(Vyk::DigSigStatus::OK), false, false, true, "A");
  {
    Vyk::SignatureCardWidget card(nullptr, d, nullptr);
    // This record is neither tampered nor timed by the signer's clock, so the two labels for those
    // facts are not made at all. The list therefore holds one text, not three with two empty ones.
    EXPECT_EQ(AppTest::CardLabelTexts(AppTest::CardDetails(&card)),
              QStringList{"The document has not been modified since this signature was applied"});
    EXPECT_FALSE(AppTest::CardDetailsBox(&card)) << "no findings, no box";
  }

  // The opposite record: tampered, clock time and not intact, so all three labels exist, in the
  // order tamper, clock, modification.
  d = Record(static_cast<int>(Vyk::DigSigStatus::Error), true, true, false, "B");
  Vyk::DigSigCertificateDetails leaf, root, quiet;
  leaf.errors << "E1"
              << "E2";
  leaf.infos << "I1";
  root.infos << "I2";
  // The certificate without findings stands between the two that have some, to show that it leaves
  // neither a heading nor a blank line in the box.
  d.certificates << leaf << quiet << root;
  {
    Vyk::SignatureCardWidget card(nullptr, d, nullptr);
    EXPECT_EQ(AppTest::CardLabelTexts(AppTest::CardDetails(&card)),
              (QStringList{"The document has been tampered. The signature is not valid",
                           "Signing time is from the clock on the signer's computer",
                           "The document has been modified since this signature was applied"}));
    ASSERT_TRUE(AppTest::CardDetailsBox(&card));
    // Each certificate keeps its own headings, errors before information, and findings are not
    // merged: I1 and I2 each follow a heading of their own. A heading is followed by a blank line,
    // and a further one is set off from the text before it by another.
    EXPECT_EQ(AppTest::CardDetailsBox(&card)->toPlainText(),
              "- Errors:\n\nE1\nE2\n\n- Information:\n\nI1\n\n- Information:\n\nI2\n");
  }
  // Information alone starts without a blank line.
  d.certificates = {root};
  Vyk::SignatureCardWidget card(nullptr, d, nullptr);
  ASSERT_TRUE(AppTest::CardDetailsBox(&card));
  EXPECT_EQ(AppTest::CardDetailsBox(&card)->toPlainText(), "- Information:\n\nI2\n");
}

// The verdicts are ranked. A failed verdict, or bit 3 or 5 in any entry, gives Error. Otherwise a
// lesser finding such as bit 10 or 18, a later revision or an unclean stack gives Warning, and
// only a signature with none of these is OK. The last two rows show the ranking: unsaved changes
// alone warn, but together with bit 3 the result stays Error.
TEST(SignatureSentences, BitThreeOrFiveOfAnyEntryOrTamperingMakesASignatureInvalid) {
  const struct {
    const char* what;
    uint8_t verdict;
    std::vector<std::pair<int32_t, uint64_t>> entries; // kind, error bits
    bool covers;
    bool clean;
    Vyk::DigSigStatus status;
  } cases[] = {
      {"all checks pass", 0, {{1, 0}, {1, 0}}, true, true, Vyk::DigSigStatus::OK},
      {"the signed bytes changed", 1, {{1, 0}}, true, true, Vyk::DigSigStatus::Error},
      {"no certificate revocation list", 0, {{1, 1ull << 3}}, true, true, Vyk::DigSigStatus::Error},
      {"an untrusted root", 0, {{0, 1ull << 5}}, true, true, Vyk::DigSigStatus::Error},
      {"bit 5 of another kind", 0, {{7, 1ull << 5}}, true, true, Vyk::DigSigStatus::Error},
      {"an expired certificate", 0, {{1, 0}, {1, 1ull << 10}}, true, true, Vyk::DigSigStatus::Warning},
      {"a self-signed certificate", 0, {{1, 1ull << 18}}, true, true, Vyk::DigSigStatus::Warning},
      {"a later revision", 0, {{1, 0}}, false, true, Vyk::DigSigStatus::Warning},
      {"unsaved changes", 0, {{1, 0}}, true, false, Vyk::DigSigStatus::Warning},
      {"unsaved changes to a bad one", 0, {{1, 1ull << 3}}, true, false, Vyk::DigSigStatus::Error},
  };
  for (const auto& c : cases) {
    Brevanteclor::MUZ::COS::SigStatus status;
    // Any verdict other than zero counts as failed. The table keeps it apart from the entries
    // because it makes the signature an Error even when every certificate is without error bits,
    // as in the second row.
    status.failed = c.verdict != 0;
    status.CoversDocument = c.covers;
    for (const auto& entry : c.entries) {
      Brevanteclor::MUZ::COS::SigCertStatus issue;
      issue.kind = entry.first;
      issue.errors = entry.second;
      status.certificates.push_back(issue);
    }
    EXPECT_EQ(Vyk::PdfDocument::SignatureStatus(status, c.clean), c.status) << c.what;
  }
}

// The kind selects the set of sentences, and each set bit that has one adds it. The lists are
// compared with their order: for kind 1, bits 2 and 27 give the issuer sentence before the trust
// sentence. Bit 62 shows that the mask must stay 64 bits wide on its way through.
TEST(SignatureSentences, EachFindingOfTheChainCheckIsItsSentence) {
  const struct {
    int32_t kind;
    uint64_t errors;
    uint32_t infos;
    QStringList errorTexts;
    QStringList infoTexts;
  } cases[] = {
      {1, 0, 0, {}, {}},
      {1, 1ull << 10, 0, {"Certificate has expired. The 'notAfter' date is before the current time."}, {}},
      {1,
       (1ull << 2) | (1ull << 27),
       0,
       {"Unable to get issuer certificate. This occurs if the issuer certificate of an untrusted certificate cannot "
        "be found.",
        "Certificate not trusted. The root CA is not marked as trusted for the specified purpose."},
       {}},
      {1,
       (1ull << 10) | (1ull << 20),
       0,
       {"Certificate has expired. The 'notAfter' date is before the current time.",
        "Unable to get local issuer certificate. The issuer certificate of a locally looked up certificate could not "
        "be found. This normally means the list of trusted certificates is not complete."},
       {}},
      {1, 1ull << 62, 0, {"Proxy subject name violation."}, {}},
      {1, 1ull << 1, 0, {"Unspecified error."}, {}},
      // A bit without a sentence adds none.
      {1, 1ull << 5, 0, {}, {}},
      {1,
       1ull << 18,
       1u << 3,
       {"Self signed certificate. The passed certificate is self signed and the same certificate cannot be found in "
        "the list of trusted certificates."},
       {"Key usage does not include certificate signing. The current candidate issuer certificate was rejected "
        "because its keyUsage extension does not permit certificate signing."}},
      {1,
       0,
       1u << 0,
       {},
       {"Subject issuer mismatch. The current candidate issuer certificate was rejected because its subject name did "
        "not match the issuer name of the current certificate."}},
      // The chain-status layout has sentences of its own, bit 24 listed
      // before bit 16.
      {0,
       (1ull << 16) | (1ull << 24),
       0,
       {"The revocation status of the certificate or one of the certificates in the certificate chain is either "
        "offline or stale.",
        "The certificate chain is not complete."},
       {}},
      {0, 1ull << 5, 0, {"The certificate or certificate chain is based on an untrusted root."}, {}},
      {0,
       0,
       (1u << 3) | (1u << 16),
       {},
       {"This certificate is self-signed.", "The certificate chain created is a complex chain."}},
      // Another kind says nothing.
      {2, ~0ull, ~0u, {}, {}},
  };
  for (const auto& c : cases) {
    // Sentences and status are worked out separately. Bit 5 of kind 1 yields no sentence here, yet
    // SignatureStatus makes an Error of bit 5 whatever the kind, so a red card may have no finding
    // that explains it.
    const Vyk::DigSigCertificateDetails details = Vyk::PdfDocument::CertificateSentences(c.kind, c.errors, c.infos);
    EXPECT_EQ(details.errors, c.errorTexts) << c.kind << " " << c.errors;
    EXPECT_EQ(details.infos, c.infoTexts) << c.kind << " " << c.errors << " " << c.infos;
  }
}

// Head and details share one colour and differ in opacity, 153 against 92 of 255, so the
// comparison is made on what appears over white. For status 3 the head comes out near (217, 102,
// 102) and the details near (232, 163, 163). Statuses 0 and 7 leave the white as it was.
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
    Vyk::SignatureCardWidget card(nullptr, Record(c.status, false, false, true, "x"), nullptr);
    // The helper renders an image of the part's own size and reads pixel (1, 1), so the part needs
    // a real size. A folded details area gets no room from the card's layout, which is why it is
    // resized by itself below.
    card.resize(300, 200);
    EXPECT_EQ(AppTest::PaintedOverWhite(AppTest::CardHead(&card)), AppTest::ColourOverWhite(c.head)) << c.status;
    Vyk::BottomCardWidget* details = AppTest::CardDetails(&card);
    details->resize(300, 100);
    EXPECT_EQ(AppTest::PaintedOverWhite(details), AppTest::ColourOverWhite(c.details)) << c.status;
  }
}

// The signer's name is the file's: shown as its characters, never read as
// markup (a name like this one would make the label load a file of the
// user's); the time stays the formatted signing time.
TEST_F(SignaturesPanel, ASignerNameWrittenAsMarkupIsShownAsItsCharacters) {
  const QString signer = "<img src=file:///etc/passwd>";
  ASSERT_TRUE(Qt::mightBeRichText(signer)) << "a label left to guess would take it for markup";
  Vyk::SignatureCardWidget card(nullptr, Record(1, false, false, true, signer), nullptr);
  // Direct children come in the order in which they were added to the head, so index 0 is the
  // signer and index 1 the time.
  const QList<QLabel*> labels = AppTest::CardHead(&card)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(labels.size(), 2) << "signer, then time";
  // The format has to be checked as well as the text: QLabel::text() returns the string it was
  // given however it is displayed, so the text alone would also match on a label that renders
  // markup.
  EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);
  EXPECT_EQ(labels[0]->text(), signer);
  EXPECT_EQ(labels[1]->text(),
            QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 3600).toString(Qt::TextDate));
}

// Head and details take a status as the signature's verdict and repaint in
// its colour; a value outside the verdicts paints nothing.
TEST_F(SignaturesPanel, HeadAndDetailsRepaintInTheStatusTheyAreGiven) {
  struct Case {
    Vyk::DigSigStatus status;
    QColor head, details;
  } cases[] = {{Vyk::DigSigStatus::Warning, QColor(255, 170, 0, 153), QColor(255, 170, 0, 92)},
               {Vyk::DigSigStatus::Error, QColor(191, 0, 0, 153), QColor(191, 0, 0, 92)},
               {Vyk::DigSigStatus::OK, QColor(80, 190, 0, 153), QColor(80, 190, 0, 92)},
               {Vyk::DigSigStatus::None, QColor(Qt::transparent), QColor(Qt::transparent)},
               {static_cast<Vyk::DigSigStatus>(9), QColor(Qt::transparent), QColor(Qt::transparent)}};
  // The record has status 1 and the first case is Warning, so the very first SetStatus is already
  // a change. Its tamper and clock flags are set so that all labels exist for SetTexts to fill.
  const Vyk::DigSigDetails first = Record(1, true, true, true, "x");
  Vyk::TopCardWidget head(nullptr, "x", "t", first, nullptr);
  head.resize(300, 100);
  // The details are built with a findings text, so the box exists from the start and later texts
  // have a place to go.
  Vyk::BottomCardWidget details("tamper", "clock", "kept", "findings", first, nullptr);
  details.resize(300, 200);
  for (const Case& c : cases) {
    head.SetStatus(c.status);
    EXPECT_EQ(AppTest::PaintedOverWhite(&head), AppTest::ColourOverWhite(c.head)) << static_cast<int>(c.status);
    details.SetTexts("tampered now", "clock now", "modified now", "new findings", c.status);
    EXPECT_EQ(AppTest::PaintedOverWhite(&details), AppTest::ColourOverWhite(c.details)) << static_cast<int>(c.status);
  }
  // The last case paints nothing, but its texts must have arrived all the same: the status decides
  // the colour only, not whether the texts are replaced.
  EXPECT_EQ(AppTest::CardLabelTexts(&details), (QStringList{"tampered now", "clock now", "modified now"}));
  const auto* box = details.findChild<Vyk::BottomCardWidget::BottomCardTextWidget*>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->toPlainText(), "new findings");
}

TEST_F(SignaturesPanel, CardsFoldAndAbsentLabelsStayAbsent) {
  QVector<Vyk::DigSigDetails> records{Record(1, false, false, true, "One"), Record(2, false, true, false, "Two")};
  // Fields and records are paired by index. With one field and two records there is no sound
  // pairing, so the list stays empty and does not show a card with another signature's data.
  Vyk::SigCardsContainerWidget mismatched({nullptr}, records, nullptr);
  EXPECT_TRUE(AppTest::Cards(&mismatched).isEmpty()) << "different counts build no card";

  Vyk::SigCardsContainerWidget container({nullptr, nullptr}, records, nullptr);
  // These card pointers are used until the end of the test. That works because an update rewrites
  // the existing cards in place and does not build new ones.
  const auto cards = AppTest::Cards(&container);
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(AppTest::CardsLayout(&container)->count(), 3) << "two cards and the stretch";
  EXPECT_EQ(AppTest::CardLabelTexts(AppTest::CardHead(cards[0])),
            (QStringList{"One", records[0].signingTime.toString(Qt::TextDate)}));
  // The container is never shown, so isVisible() would be false for every part of it. isHidden()
  // reports the card's own folding whether or not its window is on screen.
  EXPECT_TRUE(AppTest::CardDetails(cards[0])->isHidden()) << "cards start folded";
  EXPECT_EQ(AppTest::CardLabelTexts(AppTest::CardDetails(cards[0])).size(), 1) << "no tamper, no clock label";
  EXPECT_FALSE(AppTest::CardDetailsBox(cards[0]));
  EXPECT_EQ(AppTest::CardLabelTexts(AppTest::CardDetails(cards[1])),
            (QStringList{"Signing time is from the clock on the signer's computer",
                         "The document has been modified since this signature was applied"}));

  QSignalSpy pressed(&container, &Vyk::SigCardsContainerWidget::CardPressed);
  ASSERT_TRUE(pressed.isValid());
  // The press toggles: the click unfolds the card and Return folds it again. Space is sent while
  // it is folded, so a wrong reaction would show as unfolded details and as a third signal.
  QTest::mouseClick(AppTest::CardHead(cards[0]), Qt::LeftButton);
  EXPECT_FALSE(AppTest::CardDetails(cards[0])->isHidden());
  QTest::keyClick(AppTest::CardHead(cards[0]), Qt::Key_Return);
  EXPECT_TRUE(AppTest::CardDetails(cards[0])->isHidden());
  QTest::keyClick(AppTest::CardHead(cards[0]), Qt::Key_Space);
  EXPECT_TRUE(AppTest::CardDetails(cards[0])->isHidden()) << "other keys do nothing";
  EXPECT_EQ(pressed.count(), 2);

  // A later update with a tamper text finds no label for it; the card takes
  // the new colours.
  QVector<Vyk::DigSigDetails> later{Record(3, true, true, false, "One"), Record(1, false, true, true, "Two")};
  // The first card was built without tamper and clock labels, and its new record asks for both.
  // The set of labels is settled when the card is built, so only the modification sentence and the
  // colours change.
  container.UpdateSigDetailsAndStatus(later);
  EXPECT_EQ(AppTest::CardLabelTexts(AppTest::CardDetails(cards[0])),
            QStringList{"The document has been modified since this signature was applied"});
  EXPECT_EQ(AppTest::PaintedOverWhite(AppTest::CardHead(cards[0])), AppTest::ColourOverWhite(QColor(191, 0, 0, 153)));
  EXPECT_EQ(AppTest::PaintedOverWhite(AppTest::CardDetails(cards[0])), AppTest::ColourOverWhite(QColor(191, 0, 0, 92)));
  EXPECT_EQ(AppTest::CardModificationText(cards[1]),
            "The document has not been modified since this signature was applied");
  EXPECT_TRUE(modal.errors.isEmpty());

  // Fewer records than cards: one error box, the card without a record keeps
  // its texts.
  container.UpdateSigDetailsAndStatus({Record(2, false, false, false, "One")});
  // The box is answered from the event loop; whatever else it posted runs
  // before the count, so that a second box would be counted too.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !modal.errors.isEmpty(); }, 20000));
  // Waiting for the first error alone would miss a second box posted just behind it, one for each
  // unmatched card for instance.
  QCoreApplication::processEvents();
  EXPECT_EQ(modal.errors.size(), 1);
  EXPECT_EQ(AppTest::PaintedOverWhite(AppTest::CardHead(cards[0])), AppTest::ColourOverWhite(QColor(255, 170, 0, 153)));
  // The green dates from the update before: the second card went from Warning to status 1 there,
  // and the short list has nothing for index 1.
  EXPECT_EQ(AppTest::PaintedOverWhite(AppTest::CardHead(cards[1])), AppTest::ColourOverWhite(QColor(80, 190, 0, 153)))
      << "the card without a record keeps its colour";
}

TEST_F(SignaturesPanel, SignedDocumentGivesOneCardThatFollowsTheCleanState) {
  const QString signedPath = SignedFile();
  ASSERT_FALSE(signedPath.isEmpty());
  // The outside tool pdfsig checks the file first, so that a wrong status further down is the
  // application's reading and not a badly signed sample. If the tool cannot be started, the wait
  // returns false and the test stops here.
  QProcess pdfsig;
  pdfsig.start("pdfsig", {signedPath});
  ASSERT_TRUE(pdfsig.waitForFinished(60000));
  const QString verdict = QString::fromUtf8(pdfsig.readAllStandardOutput());
  ASSERT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();

  // This test adds an annotation, so it works on a copy and leaves the shared signed file as it is
  // for the others.
  AppTest::EditingSession s(AppTest::FileCopy(signedPath));
  s.ShowPages(1);
  // The two lists run in parallel: entry i of the details describes field i. The panel builds its
  // cards on that pairing, so both must have the same length and order.
  const auto fields = s.document->GetSignedSignatureFields();
  const auto details = s.document->GetSignatureStatusText();
  ASSERT_EQ(fields.size(), 1);
  ASSERT_EQ(details.size(), 1);
  EXPECT_TRUE(fields[0]->IsSigned());
  EXPECT_TRUE(details[0].signer.contains("Annotation Test")) << details[0].signer.toStdString();
  // The lambda runs only if the check fails, because GoogleTest evaluates the streamed message
  // only then. It joins the findings of all certificates into one line.
  EXPECT_FALSE(details[0].tampered) << [&] {
    QStringList findings;
    for (const Vyk::DigSigCertificateDetails& certificate : details[0].certificates)
      findings << certificate.errors << certificate.infos;
    return findings.join(" ").toStdString();
  }();
  EXPECT_TRUE(details[0].intact);
  EXPECT_TRUE(details[0].signingTime.isValid());
  // The file may have been signed by an earlier test of the same process, so the signing time is
  // only required to lie within an hour of now.
  EXPECT_LT(std::abs(details[0].signingTime.secsTo(QDateTime::currentDateTime())), 3600);
  EXPECT_EQ(details[0].fieldName, fields[0]->GetFullName());
  // A self-signed key nobody trusts: a warning, as pdfsig calls the
  // signature valid and its issuer untrusted; the chain check says why.
  EXPECT_EQ(details[0].status, static_cast<int32_t>(Vyk::DigSigStatus::Warning));
  // Both from one look at the form: the same field and the same finding.
  QVector<Vyk::SignatureAcroFormPtr> both;
  QVector<Vyk::DigSigDetails> bothDetails;
  s.document->GetSignedSignatures(both, bothDetails);
  ASSERT_EQ(both.size(), 1);
  ASSERT_EQ(bothDetails.size(), 1);
  // The fields are compared as objects and not as pointers, so the check holds even if each call
  // wraps the same library field in a new object.
  EXPECT_TRUE(*both[0] == *fields[0]);
  EXPECT_EQ(both[0]->GetPageNo(), fields[0]->GetPageNo());
  EXPECT_EQ(bothDetails[0].fieldName, details[0].fieldName);
  EXPECT_EQ(bothDetails[0].status, details[0].status);
  EXPECT_EQ(bothDetails[0].signer, details[0].signer);

  SignedView view(s.document.get(), &s.stack);
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  EXPECT_EQ(panel.GetTitle(), "Digital Signatures");
  // The signal carries the field under the name the fixture registered.
  QSignalSpy pressed(&panel, &Vyk::PDFDigitalSignaturesPanel::CardPressed);
  ASSERT_TRUE(pressed.isValid());
  panel.SetMainDocView(&view);
  ASSERT_TRUE(AppTest::CardList(panel));
  ASSERT_EQ(AppTest::Cards(AppTest::CardList(panel)).size(), 1);
  // Bound again, as the window does on tab events: a new list from the
  // document, the old one taken out of the host and deleted by the event loop.
  QPointer<Vyk::SigCardsContainerWidget> old = AppTest::CardList(panel);
  panel.SetMainDocView(&view);
  ASSERT_TRUE(AppTest::CardList(panel));
  // The old list is still alive at this point, so its address cannot have been reused and a
  // different pointer really means a different list.
  EXPECT_NE(AppTest::CardList(panel), old.data());
  ASSERT_TRUE(old);
  EXPECT_EQ(CardHost(panel)->layout()->indexOf(old), -1) << "out of the host's layout";
  EXPECT_EQ(CardHost(panel)->layout()->count(), 1) << "the new list alone";
  // Without a running event loop a deleteLater() stays queued, and processEvents() would not carry
  // it out here. The deferred deletions are therefore sent by type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(old) << "deleted later";
  const auto cards = AppTest::Cards(AppTest::CardList(panel));
  ASSERT_EQ(cards.size(), 1);
  EXPECT_EQ(AppTest::CardModificationText(cards[0]),
            "The document has not been modified since this signature was applied");
  QTest::mouseClick(AppTest::CardHead(cards[0]), Qt::LeftButton);
  ASSERT_EQ(pressed.count(), 1);
  const Vyk::SignatureAcroFormPtr announced = pressed.at(0).at(0).value<Vyk::SignatureAcroFormPtr>();
  ASSERT_TRUE(announced) << "a field with a widget area is announced";
  // The signal hands out a field and not a card. FindCard leads back from it, so listeners can use
  // what they received to address the same card later.
  EXPECT_EQ(AppTest::CardList(panel)->FindCard(announced), cards[0]) << "the pressed card's own field";
  EXPECT_EQ(AppTest::CurrentCard(AppTest::CardList(panel)), cards[0]);

  // The page's own field object finds the card (same library field).
  panel.ToggleSignatureCardDetails(fields[0]);
  // The click above had unfolded the card, so a toggle through the panel folds it.
  EXPECT_TRUE(AppTest::CardDetails(cards[0])->isHidden());
  // The click had also made this card current. Selecting nothing comes in between, before the
  // selection by field is checked.
  panel.SelectSignatureCard(nullptr);
  panel.SelectSignatureCard(fields[0]);
  EXPECT_EQ(AppTest::CurrentCard(AppTest::CardList(panel)), cards[0]);

  // The first edit (answered yes) makes the stack unclean: the card is rewritten.
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  s.controller->ProcessAddAnnotationRequest(1, QPointF(100, 200), QPointF(100, 200));
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(modal.questions.size(), 1) << "the signed-document question";
  // The test does not call the panel after the edit: the rewriting comes from the stack's change
  // of clean state. The same card pointer is read again, since the card is updated and not
  // replaced.
  EXPECT_EQ(AppTest::CardModificationText(cards[0]), "The document has been modified since this signature was applied");
  s.stack.Undo();
  EXPECT_EQ(AppTest::CardModificationText(cards[0]),
            "The document has not been modified since this signature was applied");

  // Busy at binding: no container, and clean changes do nothing.
  view.mode.locked = true;
  panel.SetMainDocView(&view);
  EXPECT_FALSE(AppTest::CardList(panel));
  // The redo changes the clean state while the panel has no list. The handler must cope with that,
  // and the empty error list at the end confirms that no box came of it.
  s.stack.Redo();
  panel.OnInteractionModeChanged(view.mode);
  EXPECT_FALSE(panel.isEnabled());
  panel.SetMainDocView(nullptr);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// Without signatures the group holds an empty list, made at binding; a
// signature added finds no new record in the details without one.
TEST_F(SignaturesPanel, UnsignedDocumentShowsTheGroupWithoutCards) {
  AppTest::EditingSession s(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  SignedView view(s.document.get(), &s.stack);
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  panel.SetMainDocView(&view);
  ASSERT_TRUE(AppTest::CardList(panel)) << "made at binding, shown or not";
  EXPECT_EQ(AppTest::CardList(panel)->parentWidget(), CardHost(panel));
  EXPECT_TRUE(AppTest::Cards(AppTest::CardList(panel)).isEmpty());
  // The layout's count includes the stretch, so an empty list has one item. Code that works out
  // positions from count() has to allow for it.
  EXPECT_EQ(AppTest::CardsLayout(AppTest::CardList(panel))->count(), 1) << "the stretch alone";
  // These calls reach an empty list with null fields. Each must be a no-op, without a card and
  // without an error box.
  panel.SelectSignatureCard(nullptr);
  panel.OnCleanStateChanged(true);
  panel.AddNewestSignatureCard(nullptr);
  EXPECT_TRUE(AppTest::Cards(AppTest::CardList(panel)).isEmpty()) << "no new signature in the details";
  panel.show();
  EXPECT_TRUE(AppTest::CardList(panel)->isVisible());
  // Unbound, the list goes; bound again, a new one is made.
  panel.hide();
  panel.SetMainDocView(nullptr);
  EXPECT_FALSE(AppTest::CardList(panel));
  panel.SetMainDocView(&view);
  ASSERT_TRUE(AppTest::CardList(panel));
  EXPECT_TRUE(AppTest::Cards(AppTest::CardList(panel)).isEmpty());
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// The view of the cards shown is closed before the panel is bound anew: its
// cards go with it, rather than staying beside the next view's.
TEST_F(SignaturesPanel, AClosedViewsCardsGoAtTheNextBinding) {
  AppTest::EditingSession s(AppTest::CorpusCopy("010-pdflatex-forms/pdflatex-forms.pdf"));
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  // The view lives on the heap so that it can be deleted while the panel still holds its cards, as
  // when a document is closed before another is bound.
  auto* closing = new SignedView(s.document.get(), &s.stack);
  panel.SetMainDocView(closing);
  QPointer<Vyk::SigCardsContainerWidget> old = AppTest::CardList(panel);
  ASSERT_TRUE(old);
  delete closing;
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "bound to another view" : "unbound");
    SignedView next(s.document.get(), &s.stack);
    panel.SetMainDocView(another ? &next : nullptr);
    // The old list may already have gone together with its view, or may still be waiting for
    // deletion. Both are accepted, but a list still alive must have left the layout, or two lists
    // would share the host.
    if (old) {
      EXPECT_EQ(CardHost(panel)->layout()->indexOf(old), -1) << "out of the host's layout at once";
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old) << "the closed view's cards are deleted";
    EXPECT_EQ(CardHost(panel)->layout()->count(), another ? 1 : 0);
    // The view of this pass ends with the loop body, so the panel is unbound before that.
    panel.SetMainDocView(nullptr);
    // Only the first pass prepares another closed view, since the second is the last. The QPointer
    // is set to the new list as well, because the checks at the top read it.
    if (!another) {
      closing = new SignedView(s.document.get(), &s.stack);
      panel.SetMainDocView(closing);
      old = AppTest::CardList(panel);
      ASSERT_TRUE(old);
      delete closing;
    }
  }
}

// Every spacing of the cards follows the interface's scale.
TEST_F(SignaturesPanel, CardSpacingsFollowTheInterfaceScale) {
  // The scale belongs to the whole process. It is kept here and put back after the loop so that
  // later tests measure at the scale they expect.
  const double was = Vyk::GetUIScaleFactor();
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    Vyk::SetUIScaleFactor(scale);
    // The record is made to produce every part: tamper, clock and modification labels, plus a
    // finding for the box. The container is built after the scale is set, so its spacings are made
    // for that scale.
    Vyk::DigSigDetails record = Record(static_cast<int>(Vyk::DigSigStatus::Error), true, true, false, "One");
    Vyk::DigSigCertificateDetails certificate;
    certificate.errors << "An error of the chain.";
    record.certificates << certificate;
    Vyk::SigCardsContainerWidget container({nullptr}, {record}, nullptr);
    ASSERT_EQ(AppTest::Cards(&container).size(), 1);
    Vyk::SignatureCardWidget* card = AppTest::Cards(&container)[0];
    EXPECT_EQ(AppTest::CardsLayout(&container)->spacing(), Vyk::UIScaled(10));
    EXPECT_EQ(AppTest::CardHead(card)->layout()->spacing(), Vyk::UIScaled(10));
    EXPECT_EQ(AppTest::CardDetails(card)->layout()->spacing(), Vyk::UIScaled(10));
    Vyk::BottomCardWidget::BottomCardTextWidget* box = AppTest::CardDetailsBox(card);
    ASSERT_TRUE(box);
    // The height of the box follows its laid-out text, which depends on the width it really gets.
    // Container and details are both shown first, because cards start folded.
    container.show();
    AppTest::CardDetails(card)->show();
    ASSERT_TRUE(box->isVisible());
    // The box is as high as its text, rounded, plus a scaled margin above and below. With a text
    // 34.4 high and UIScaled(10) equal to 10, that is 34 + 20 = 54.
    EXPECT_EQ(box->height(), int(std::lround(box->document()->size().height())) + 2 * Vyk::UIScaled(10));
  }
  Vyk::SetUIScaleFactor(was);
}

// Signed after binding: the new card is appended after the others and before
// the stretch; asked again with no new record, nothing is added.
TEST_F(SignaturesPanel, ASignatureAddedIsAppendedOnce) {
  const QString key = AppTest::TempPath("late-key.pem"), cert = AppTest::TempPath("late-cert.pem"),
                p12 = AppTest::TempPath("late.p12");
  // Both commands must succeed: the first makes a self-signed certificate with an unencrypted key,
  // the second packs the two into the PKCS#12 file that Sign reads. Otherwise the test is skipped,
  // as its subject is the card list and not the tool.
  if (AppTest::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                               "2", "-subj", "/CN=Late Signer"}) != 0 ||
      AppTest::Run("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout", "pass:pw"}) !=
          0)
    GTEST_SKIP() << "openssl could not make a certificate";
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  SignedView view(s.document.get(), &s.stack);
  Vyk::PDFDigitalSignaturesPanel panel(nullptr);
  panel.SetMainDocView(&view);
  ASSERT_TRUE(AppTest::CardList(panel));
  EXPECT_TRUE(AppTest::Cards(AppTest::CardList(panel)).isEmpty());
  QImage picture(30, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  {
    // The access object lives only in this block, so it is released before Sign is called.
    Vyk::ConversionDocument::NativeAccess access(s.document.get());
    s.document->GetDALDocument()->TakeSnapshot();
  }
  const Vyk::SignatureAcroFormPtr field = s.document->Sign(picture, 2, Vyk::RectAltAUS(40, 40, 200, 100), p12, "pw");
  ASSERT_TRUE(field);
  ASSERT_EQ(s.document->GetSignatureStatusText().size(), 1);
  // The panel was bound before the signature existed, so its list is empty until it is told of the
  // new field. The record that belongs to it is read from the document's details.
  panel.AddNewestSignatureCard(field);
  QVBoxLayout* layout = AppTest::CardsLayout(AppTest::CardList(panel));
  ASSERT_EQ(AppTest::Cards(AppTest::CardList(panel)).size(), 1);
  ASSERT_EQ(layout->count(), 2);
  EXPECT_EQ(layout->itemAt(0)->widget(), AppTest::Cards(AppTest::CardList(panel))[0]);
  EXPECT_TRUE(layout->itemAt(1)->spacerItem()) << "the stretch stays last";
  EXPECT_EQ(AppTest::CardList(panel)->FindCard(field), AppTest::Cards(AppTest::CardList(panel))[0]);
  // The document still has one signature and the list already has one card, so there is no new
  // record and the call must leave the layout alone.
  panel.AddNewestSignatureCard(field);
  EXPECT_EQ(AppTest::Cards(AppTest::CardList(panel)).size(), 1) << "the same signature twice";
}

TEST_F(SignaturesPanel, RightDockHoldsItSecond) {
  Vyk::RightSidePanels dock;
  // Asking for the panel builds it if it is not there yet, so a dock without a window or a
  // document can already supply it.
  ASSERT_TRUE(dock.GetPDFDigitalSignaturesPanel());
  dock.ActivatePDFDigitalSignaturesPanel();
  EXPECT_EQ(dock.GetConversionPanels()->GetCurrentPanel(), dock.GetPDFDigitalSignaturesPanel());
}

// In the window's dock, bound to a document without signatures: the panel,
// built when it comes to the front (its tab or a request), shows its empty
// list with it.
TEST_F(SignaturesPanel, BroughtToTheFrontTheEmptyListShowsWithThePanel) {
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
    // The request builds the panel without bringing it forward. That is why it exists and has a
    // list while both are still invisible.
    Vyk::PDFDigitalSignaturesPanel* panel = dock->GetPDFDigitalSignaturesPanel();
    ASSERT_FALSE(panel->isVisible());
    ASSERT_TRUE(AppTest::CardList(*panel));
    EXPECT_FALSE(AppTest::CardList(*panel)->isVisible());
    // Tab 1 is the signatures panel. Both routes must end alike, the panel visible and its list
    // with it; a list made while the panel was hidden must not stay hidden.
    if (byTab)
      dock->GetConversionPanels()->GetTabBar()->setCurrentIndex(1);
    else
      dock->ActivatePDFDigitalSignaturesPanel();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(AppTest::CardList(*panel));
    EXPECT_TRUE(AppTest::CardList(*panel)->isVisible());
    EXPECT_TRUE(AppTest::Cards(AppTest::CardList(*panel)).isEmpty());
    // The view outlives the window of this round, so it is unbound before the window is destroyed.
    dock->SetMainDocView(nullptr);
  }
}

using DockWindow = AppTest::RightDockWindow;

// Behind the comments panel, the signatures panel is built when first needed:
// its tab clicked, a request to bring it forward, code asking for it, or a
// bound document with signature fields (whose clicks bring it forward; a busy
// view's once it is free). Built late it takes its placeholder's place at the
// width the panels share, the dock as wide as before, in the mode announced
// before and bound to the view: it shows the cards an early one showed.
TEST_F(SignaturesPanel, BuiltWhenFirstNeededItShowsWhatAnEarlyOneShowed) {
  AppTest::EditingSession plain(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  AppTest::EditingSession signedOne(SignedFile());
  enum Trigger { Tab, Request, Asked, Bound, Freed };
  const struct Case {
    const char* name;
    Trigger trigger;
    bool signedDocument;
    bool busy;
    // -1: no list made yet.
    int cards;
  } cases[] = {
      {"tab", Tab, false, false, 0},
      {"request", Request, false, false, 0},
      {"asked", Asked, false, false, 0},
      {"asked while busy", Asked, true, true, -1},
      {"bound, signed", Bound, true, false, 1},
      {"freed, signed", Freed, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppTest::EditingSession& session = c.signedDocument ? signedOne : plain;
    // Each case gets a new view and a new dock window. A panel built in one case would otherwise
    // satisfy the next one before its trigger.
    SignedView view(session.document.get(), &session.stack);
    DockWindow shown;
    Vyk::ConversionPanels* set = shown.Panels();
    view.mode.mode = 1;
    view.mode.locked = c.busy;
    shown.dock->OnInteractionModeChanged(view.mode);
    // Until the panel is built, a placeholder holds index 1 of the stack. It is noted here to
    // prove below that the panel replaced it; the pointer is only compared, never followed.
    QWidget* place = set->GetStack()->widget(1);
    if (c.trigger == Bound) {
      ASSERT_FALSE(set->FindPDFDigitalSignaturesPanel()) << "built before a document was bound";
    }
    shown.dock->SetMainDocView(&view);
    QCoreApplication::processEvents();
    // The width is taken before the trigger, so the later comparison shows whether building the
    // panel moved the dock. In the bound case the panel exists already, and the comparison with
    // the required width is the one that tells.
    const int width = shown.dock->width();
    if (c.trigger != Bound) {
      ASSERT_FALSE(set->FindPDFDigitalSignaturesPanel()) << "built before it was needed";
    }
    switch (c.trigger) {
    case Tab: set->GetTabBar()->setCurrentIndex(1); break;
    case Request: shown.dock->ActivatePDFDigitalSignaturesPanel(); break;
    case Asked: ASSERT_TRUE(shown.dock->GetPDFDigitalSignaturesPanel()); break;
    case Bound: break;
    case Freed:
      ASSERT_FALSE(set->FindPDFDigitalSignaturesPanel()) << "a busy view's document was read";
      // The view's own mode and the mode announced to the dock are changed together, so that both
      // sources say the view is free when the panel is built.
      view.mode.locked = false;
      shown.dock->OnInteractionModeChanged(view.mode);
      break;
    }
    // The Find function only looks, whereas the Get function builds on demand. Using Get here
    // would create the missing panel and hide a trigger that did nothing.
    const Vyk::PDFDigitalSignaturesPanel* panel = set->FindPDFDigitalSignaturesPanel();
    ASSERT_TRUE(panel);
    QCoreApplication::processEvents();
    // The count staying at three shows that the panel took the placeholder's place and was not
    // added beside it, which would shift the indexes shared with the tab bar.
    EXPECT_EQ(set->GetStack()->count(), 3);
    EXPECT_EQ(set->GetStack()->widget(1), panel);
    EXPECT_NE(set->GetStack()->widget(1), place);
    EXPECT_EQ(set->GetTabBar()->tabToolTip(1), panel->GetTitle());
    EXPECT_EQ(panel->GetScrollAreaWidth(), set->GetPDFAnnotationsPanel()->GetScrollAreaWidth());
    EXPECT_EQ(shown.dock->width(), width) << "the dock changed its width";
    EXPECT_EQ(shown.dock->width(), set->GetRequiredWidth());
    EXPECT_EQ(panel->isEnabled(), !view.mode.locked);
    // Only the tab and the request bring the panel forward. Built because code asked for it or
    // because a document has signatures, it must leave the comments panel in front.
    EXPECT_EQ(panel->isVisible(), c.trigger == Tab || c.trigger == Request);
    // While the view is busy the document is not read, so there is no list at all. That differs
    // from a list without cards, which an unsigned document gets.
    if (c.cards < 0) {
      EXPECT_FALSE(AppTest::CardList(*panel));
    } else {
      ASSERT_TRUE(AppTest::CardList(*panel));
      EXPECT_EQ(AppTest::Cards(AppTest::CardList(*panel)).size(), c.cards);
      EXPECT_EQ(AppTest::CardList(*panel)->isVisible(), panel->isVisible());
    }
    shown.dock->SetMainDocView(nullptr);
  }
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// At any scale of the interface the panels built late are no wider than the
// comments panel in front at start, so the dock keeps its width when they
// come (a wider one would widen it then).
TEST_F(SignaturesPanel, ThePanelsBuiltLateAreNoWiderThanTheCommentsPanel) {
  const double was = Vyk::GetUIScaleFactor();
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    Vyk::SetUIScaleFactor(scale);
    // The parent window owns the three panels and deletes them at the end of each pass. They are
    // built anew at every scale, after it is set.
    QWidget window;
    const int comments = (new Vyk::PDFAnnotationsPanel(&window))->GetScrollAreaWidth();
    EXPECT_GE(comments, Vyk::UIScaled(280));
    EXPECT_LE((new Vyk::PDFDigitalSignaturesPanel(&window))->GetScrollAreaWidth(), comments);
    EXPECT_LE((new Vyk::ProFeaturesDescriptionPanel(&window))->GetScrollAreaWidth(), comments);
  }
  Vyk::SetUIScaleFactor(was);
}

// The card list (a scroll area of its own) lies on the panel's colour in
// either theme, below its cards as without any.
TEST_F(SignaturesPanel, TheCardListIsOnThePanelsColourInEitherTheme) {
  Vyk::CommonUIOptions* options = &Vyk::CommonUIOptions::Instance();
  const Vyk::UITheme was = options->GetUITheme();
  AppTest::EditingSession plain(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  AppTest::EditingSession signedOne(SignedFile());
  for (const Vyk::UITheme theme : {Vyk::Dark, Vyk::Light})
    for (AppTest::EditingSession* session : {&plain, &signedOne}) {
      SCOPED_TRACE(testing::Message() << "theme " << theme << (session == &plain ? ", no cards" : ", one card"));
      options->SetUITheme(theme);
      SignedView view(session->document.get(), &session->stack);
      view.mode.mode = 1;
      DockWindow shown;
      shown.dock->OnInteractionModeChanged(view.mode);
      shown.dock->SetMainDocView(&view);
      shown.dock->ActivatePDFDigitalSignaturesPanel();
      QCoreApplication::processEvents();
      const Vyk::PDFDigitalSignaturesPanel* panel = shown.Panels()->FindPDFDigitalSignaturesPanel();
      ASSERT_TRUE(panel && AppTest::CardList(*panel) && AppTest::CardList(*panel)->isVisible());
      const QImage list = AppTest::CardList(*panel)->grab().toImage();
      // The sample below is taken 5 pixels above the bottom edge, and the minimum height keeps it
      // inside the image and away from the top: at 21 pixels it would be row 16.
      ASSERT_GT(list.height(), 20);
      // The point lies below the cards, where only the background shows. QColor::name() compares
      // red, green and blue and leaves out the alpha of the grabbed image.
      EXPECT_EQ(QColor(list.pixel(5, list.height() - 5)).name(), Vyk::GetThemeColor(theme, 7).name());
      shown.dock->SetMainDocView(nullptr);
    }
  options->SetUITheme(was);
}

// A theme switched before the signatures panel is built: shown, it looks as
// one built before the switch and switched with the window.
TEST_F(SignaturesPanel, BuiltAfterAThemeSwitchItLooksAsOneSwitchedWithTheWindow) {
  Vyk::CommonUIOptions* options = &Vyk::CommonUIOptions::Instance();
  const Vyk::UITheme was = options->GetUITheme();
  const Vyk::UITheme other = was == Vyk::Light ? Vyk::Dark : Vyk::Light;
  AppTest::EditingSession session(SignedFile());
  SignedView view(session.document.get(), &session.stack);
  view.mode.mode = 1;
  QImage before;
  QVector<QImage> seen;
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early ? "built before the switch" : "built after it");
    // The previous pass ended in the other theme, so every pass starts again from the original
    // one. Otherwise the second window would be built after no switch at all.
    options->SetUITheme(was);
    DockWindow shown;
    shown.dock->OnInteractionModeChanged(view.mode);
    if (early) {
      shown.dock->SetMainDocView(&view);
      shown.dock->ActivatePDFDigitalSignaturesPanel();
      QCoreApplication::processEvents();
      before = shown.dock->grab().toImage();
    }
    // The option and the widgets are two steps: the option is what a panel built later starts
    // from, and the call after it restyles the widgets that already exist. A panel built after
    // both has only the option to go by.
    options->SetUITheme(other);
    Vyk::ApplyUIThemeToChildren(&shown.window, other);
    // Here the panel is brought forward before the view is bound, the reverse of the early pass,
    // so the result must not depend on that order either.
    if (!early) {
      ASSERT_FALSE(shown.Panels()->FindPDFDigitalSignaturesPanel());
      shown.dock->ActivatePDFDigitalSignaturesPanel();
      shown.dock->SetMainDocView(&view);
    }
    QCoreApplication::processEvents();
    const Vyk::PDFDigitalSignaturesPanel* panel = shown.Panels()->FindPDFDigitalSignaturesPanel();
    ASSERT_TRUE(panel && panel->isVisible() && AppTest::CardList(*panel));
    EXPECT_EQ(AppTest::Cards(AppTest::CardList(*panel)).size(), 1);
    seen.append(shown.dock->grab().toImage());
    shown.dock->SetMainDocView(nullptr);
  }
  options->SetUITheme(was);
  ASSERT_EQ(seen.size(), 2);
  // If the switch changed nothing in the picture, the equality of the two passes below would prove
  // nothing about it.
  EXPECT_NE(seen[0], before) << "the switch changed nothing";
  EXPECT_EQ(seen[1].size(), seen[0].size());
  EXPECT_TRUE(seen[1] == seen[0]) << "built late it looks otherwise";
}

} // namespace
