// A signed document is saved by appending: Save As copies the signed bytes
// unchanged and adds the edit after them, so the signature still covers what
// was signed (pdfsig), and the saved file passes qpdf. Saving ends the undo
// history of the library and of the view's stack alike.
#include "app/Common/ApplicationFolders.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/UndoCommand.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/DigSigDetails.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/dal/Document.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace MUZ = Brevanteclor::MUZ;

namespace {

class RetitleCommand : public Vyk::UndoCommand {
public:
  RetitleCommand(Vyk::PdfDocument* document, QString title)
      : Vyk::UndoCommand(document, nullptr, nullptr), m_title(std::move(title)) {}

protected:
  void FirstTimeRedoAction() override {
    Vyk::ConversionDocument::NativeAccess access(GetDocument());
    GetDocument()->GetDALDocument()->SetTitle(Vyk::QStringToKOBString(m_title));
  }
  // The document's own snapshots carry undo and redo.
  void UndoAction() override {}
  void RedoAction() override {}

private:
  QString m_title;
};

QByteArray SignedFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SignedSave : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }
  QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

  // A throwaway self-signed certificate; empty when openssl fails.
  QString Certificate() {
    const QString key = Path("key.pem"), cert = Path("cert.pem"), p12 = Path("cert.p12");
    if (AppTest::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                                 "2", "-subj", "/CN=Tovi Test Signer"}) != 0 ||
        AppTest::Run("openssl",
                     {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout", "pass:secret"}) != 0)
      return QString();
    return p12;
  }

  // The corpus file signed on page 1 through the application's document.
  QString SignedFixture(const QString& p12) {
    const QString plain = Path("plain.pdf"), signedPath = Path("signed.pdf");
    EXPECT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), plain));
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    Vyk::PdfDocument document(plain, QString(), nullptr);
    EXPECT_FALSE(document.HasSignatureStatuses());
    {
      Vyk::ConversionDocument::NativeAccess access(&document);
      const auto native = document.GetDALDocument();
      MUZ::COS::SigCertSel selection;
      selection.ExtCert = {p12.toStdWString(), L"secret"};
      const uint8_t blue[3] = {0, 0, 255};
      const auto image = native->AddImage(1, 3, 1, MUZ::DAL::ColorSpaceSRGB, MUZ::DAL::BPC_8, blue, 0, 0, 0,
                                          MUZ::DAL::BPC_8, nullptr);
      native->TakeSnapshot();
      native->Sign(image, 1, MUZ::RectAltUS(20, 20, 160, 80), selection);
    }
    KOB::Errors errors;
    EXPECT_TRUE(document.SaveTo(signedPath, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
    return signedPath;
  }

  static QString PdfSig(const QString& path) {
    QByteArray out;
    AppTest::Run("pdfsig", {path}, &out);
    return QString::fromUtf8(out);
  }

  QTemporaryDir m_dir;
};

TEST_F(SignedSave, SaveAsAppendsTheEditAfterTheSignedBytesAndTheSignatureStaysValid) {
  const QString p12 = Certificate();
  if (p12.isEmpty())
    GTEST_SKIP() << "openssl could not make a certificate";
  const QString signedPath = SignedFixture(p12);
  const QByteArray signedBytes = SignedFileBytes(signedPath);
  ASSERT_FALSE(signedBytes.isEmpty());
  const QString before = PdfSig(signedPath);
  ASSERT_TRUE(before.contains("Signature is Valid")) << before.toStdString();

  Vyk::PdfDocument document(signedPath, QString(), nullptr);
  ASSERT_TRUE(document.HasSignatureStatuses());
  EXPECT_TRUE(AppTest::AnySignatureIntact(document)) << "the signature covers the whole file";
  Vyk::UndoStack stack(100, nullptr);
  ASSERT_TRUE(stack.Push(new RetitleCommand(&document, "After signing")));
  ASSERT_TRUE(document.CanUndo());

  // The stack follows the library's history as the window connects it.
  QObject::connect(&document, &Vyk::PdfDocument::HistoryEnded, &stack, &Vyk::UndoStack::SetClean);
  const QString copy = Path("copy.pdf");
  KOB::Errors errors;
  ASSERT_TRUE(document.SaveTo(copy, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_FALSE(document.CanUndo()) << "the library ends its history with the save";
  EXPECT_FALSE(stack.CanUndo()) << "and so does the view's stack";
  EXPECT_TRUE(stack.IsClean());
  EXPECT_TRUE(document.IsClean());
  // Clean again, but with an edit after the signature: the next change is
  // not the first one (nothing asks again), and the file reopened says so.
  EXPECT_TRUE(document.HasSignatureStatuses());
  EXPECT_FALSE(AppTest::AnySignatureIntact(document));
  {
    Vyk::PdfDocument reopened(copy, QString(), nullptr);
    EXPECT_TRUE(reopened.HasSignatureStatuses());
    EXPECT_FALSE(AppTest::AnySignatureIntact(reopened));
    Vyk::PdfDocument original(signedPath, QString(), nullptr);
    EXPECT_TRUE(AppTest::AnySignatureIntact(original));
  }

  const QByteArray copied = SignedFileBytes(copy);
  ASSERT_GT(copied.size(), signedBytes.size());
  EXPECT_TRUE(copied.startsWith(signedBytes)) << "the signed revision is kept byte for byte";
  EXPECT_EQ(SignedFileBytes(signedPath), signedBytes) << "the source is untouched";
  EXPECT_EQ(AppTest::Run("qpdf", {"--check", copy}), 0);
  const QString after = PdfSig(copy);
  EXPECT_TRUE(after.contains("Signature is Valid")) << after.toStdString();
  EXPECT_FALSE(after.contains("Total document signed")) << "the edit lies after the signed range";
  QByteArray info;
  AppTest::Run("pdfinfo", {copy}, &info);
  EXPECT_TRUE(info.contains("After signing"));

  // Saving again in place appends once more; the first revision stays.
  ASSERT_TRUE(stack.Push(new RetitleCommand(&document, "Second edit")));
  ASSERT_TRUE(document.Save(&errors)) << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_TRUE(SignedFileBytes(copy).startsWith(copied));
  EXPECT_TRUE(PdfSig(copy).contains("Signature is Valid"));
}

// The document keeps each signature's check from the file as last opened or
// saved; the summary is the worst of them, and an unsaved edit means the
// signatures no longer cover what is shown.
TEST_F(SignedSave, TheKeptChecksFollowOpeningEditingAndSaving) {
  {
    const QString plain = Path("unsigned.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), plain));
    Vyk::PdfDocument document(plain, QString(), nullptr);
    EXPECT_EQ(document.GetDigSigStatus(), Vyk::DigSigStatus::None);
    EXPECT_TRUE(document.GetDigSigDetails().isEmpty());
    EXPECT_FALSE(document.HasSignatureStatuses());
  }
  const QString p12 = Certificate();
  if (p12.isEmpty())
    GTEST_SKIP() << "openssl could not make a certificate";
  const QString signedPath = SignedFixture(p12);
  Vyk::PdfDocument document(signedPath, QString(), nullptr);
  ASSERT_TRUE(document.HasSignatureStatuses());
  QVector<Vyk::DigSigDetails> kept = document.GetDigSigDetails();
  ASSERT_EQ(kept.size(), 1);
  const QVector<Vyk::DigSigDetails> live = document.GetSignatureStatusText();
  ASSERT_EQ(live.size(), 1);
  // A self-signed signer nobody trusts, whole file covered: a warning, not
  // invalid (no bad signature, no untrusted root in the chain-status sense).
  EXPECT_EQ(kept[0].status, static_cast<int32_t>(Vyk::DigSigStatus::Warning));
  EXPECT_EQ(kept[0].status, live[0].status);
  EXPECT_EQ(kept[0].fieldName, live[0].fieldName);
  EXPECT_FALSE(kept[0].fieldName.isEmpty());
  EXPECT_FALSE(kept[0].tampered);
  EXPECT_TRUE(kept[0].intact);
  ASSERT_FALSE(kept[0].certificates.isEmpty());
  EXPECT_FALSE(kept[0].certificates[0].errors.isEmpty()) << "the untrusted root is named";
  EXPECT_EQ(document.GetDigSigStatus(), Vyk::DigSigStatus::Warning);

  // An unsaved edit: the signature no longer covers what the document holds.
  Vyk::UndoStack stack(100, nullptr);
  ASSERT_TRUE(stack.Push(new RetitleCommand(&document, "Edited")));
  kept = document.GetDigSigDetails();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_FALSE(kept[0].intact);
  // Saved after the signature: the kept check is of the new file, whose last
  // revision the signature does not cover.
  KOB::Errors errors;
  ASSERT_TRUE(document.SaveTo(Path("edited.pdf"), &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  kept = document.GetDigSigDetails();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_FALSE(kept[0].intact);
  EXPECT_FALSE(kept[0].tampered) << "the signed bytes are unchanged";
}

// Signing through the document: a new field with the picture, whose value
// the save computes; pdfsig finds it valid.
TEST_F(SignedSave, TheDocumentSignsAPageWithAPictureAndTheSaveComputesTheValue) {
  const QString p12 = Certificate();
  if (p12.isEmpty())
    GTEST_SKIP() << "openssl could not make a certificate";
  const QString plain = Path("to-sign.pdf"), target = Path("signed-here.pdf");
  ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), plain));
  QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
  Vyk::PdfDocument document(plain, QString(), nullptr);
  QVector<Vyk::SignatureAcroFormPtr> fields;
  document.GetSignatureFields(fields);
  EXPECT_TRUE(fields.isEmpty());
  EXPECT_TRUE(document.GetSignatureFieldNames().isEmpty());
  QImage picture(30, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  {
    Vyk::ConversionDocument::NativeAccess access(&document);
    document.GetDALDocument()->TakeSnapshot();
  }
  const Vyk::SignatureAcroFormPtr field =
      document.Sign(picture, 2, Vyk::RectAltAUS(40, 40, 200, 100), p12, "secret");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->GetPageNo(), 2);
  document.GetSignatureFields(fields);
  ASSERT_EQ(fields.size(), 1);
  EXPECT_EQ(document.GetSignatureFieldNames().size(), 1);
  KOB::Errors errors;
  ASSERT_TRUE(document.SaveTo(target, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  const QString verdict = PdfSig(target);
  EXPECT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();
  EXPECT_EQ(AppTest::Run("qpdf", {"--check", target}), 0);
  EXPECT_TRUE(document.HasSignatureStatuses()) << "signed by its own save";
  EXPECT_TRUE(document.HasSignatureStatuses()) << "the saved file's signature is checked";
  EXPECT_EQ(document.GetSignedSignatureFields().size(), 1);
  // A later edit is appended after the signed bytes.
  const QByteArray signedBytes = SignedFileBytes(target);
  Vyk::UndoStack stack(100, nullptr);
  ASSERT_TRUE(stack.Push(new RetitleCommand(&document, "Edited after signing")));
  ASSERT_TRUE(document.Save(&errors)) << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_TRUE(SignedFileBytes(target).startsWith(signedBytes));
  EXPECT_TRUE(PdfSig(target).contains("Signature is Valid"));
  // A wrong password: the save that computes the signature refuses it, and
  // the caller hears of it.
  Vyk::PdfDocument other(plain, QString(), nullptr);
  other.Sign(QImage(), 1, Vyk::RectAltAUS(40, 40, 200, 100), p12, "wrong");
  KOB::Errors refused;
  EXPECT_FALSE(other.Save(&refused));
  EXPECT_FALSE(refused.empty());
}

} // namespace
