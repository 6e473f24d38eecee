// Files embedded through the application's document: an attachment carries
// the file's bytes under its base name (qpdf lists and shows it), a missing
// file or a name already taken is an error, and an embedded file outside the
// list takes its media type through its handle.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/EmbedFile.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

void WriteAttachmentFixture(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(DocumentAttachments, FilesAreEmbeddedWithTheirBytesUnderTheirBaseNames) {
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString plain = dir.path() + "/plain.pdf";
  ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), plain));
  QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
  QDir().mkpath(dir.path() + "/deep/folder");
  const QString notes = dir.path() + "/deep/folder/notes.txt";
  QByteArray bytes("line one\r\nbinary \x00\x01\xff end\n", 27);
  WriteAttachmentFixture(notes, bytes);
  const QString data = dir.path() + "/table.csv";
  WriteAttachmentFixture(data, "a,b\n1,2\n");

  {
    Vyk::PdfDocument document(plain, QString(), nullptr);
    bool added = false;
    KOB::Errors errors;
    document.AddAttachment(notes, added, &errors);
    EXPECT_TRUE(added) << Vyk::ErrorsToQString(errors).toStdString();
    EXPECT_TRUE(errors.empty());
    document.AddAttachment(notes, added, &errors);
    EXPECT_FALSE(added) << "the name is taken";
    ASSERT_EQ(errors.size(), 1u);
    document.AddAttachment(dir.path() + "/missing.txt", added, &errors);
    EXPECT_FALSE(added);
    ASSERT_EQ(errors.size(), 2u) << "errors are added to, never cleared";
    EXPECT_EQ(errors.back().GetCode(), "Vyk::ERR_FILE_OPEN");

    Vyk::EmbedFile* embedded = document.EmbeddFileIntoDoc(data, &errors);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->parent(), &document);
    ASSERT_TRUE(embedded->GetEmbeddedFile());
    embedded->SetMIMEMediaType("text/csv");
    Vyk::EmbedFile* failed = document.EmbeddFileIntoDoc(dir.path() + "/missing.bin", &errors);
    ASSERT_TRUE(failed) << "a handle even on failure";
    EXPECT_FALSE(failed->GetEmbeddedFile());
    failed->SetMIMEMediaType("text/plain");
    ASSERT_TRUE(document.SaveTo(dir.path() + "/with-files.pdf", &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  }
  const QString saved = dir.path() + "/with-files.pdf";
  EXPECT_EQ(AppTest::Run("qpdf", {"--check", saved}), 0);
  QByteArray listed;
  AppTest::Run("qpdf", {"--list-attachments", saved}, &listed);
  EXPECT_TRUE(listed.contains("notes.txt")) << listed.toStdString();
  EXPECT_FALSE(listed.contains("deep")) << "the base name only: " << listed.toStdString();
  QByteArray shown;
  AppTest::Run("qpdf", {"--show-attachment=notes.txt", saved}, &shown);
  EXPECT_EQ(shown, bytes);
  // The file outside the list is referenced by no other object, so peers that
  // rewrite the file drop it: the saved bytes themselves carry it.
  QFile raw(saved);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  const QByteArray savedBytes = raw.readAll().toLower();
  EXPECT_TRUE(savedBytes.contains("/text#2fcsv")) << "the media type of the embedded file";
}

} // namespace
