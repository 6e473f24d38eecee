// Files embedded through the application's document: an attachment carries
// the file's bytes under its base name (qpdf lists and shows it), a missing
// file or a name already taken is an error, and an embedded file outside the
// list takes its media type through its handle. Listing and export read both
// places a file may sit in, as pdfdetach does.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/EmbedFile.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// Runs a document's attachment calls on real files and checks the outcome from outside the
// application. One test embeds files, saves, and lets qpdf and the raw bytes confirm what was
// written; the other builds a PDF by hand and compares its listing and exports with pdfdetach.
// Both let the document go out of scope before their last checks, which look at what is left on
// disk. The ASSERT in this helper leaves only the helper: a failed open is recorded, but the
// calling test runs on.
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
  // QFile::copy carries the source's permissions over, so a read-only corpus file would give a
  // read-only copy.
  QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
  QDir().mkpath(dir.path() + "/deep/folder");
  const QString notes = dir.path() + "/deep/folder/notes.txt";
  // The length is given because the bytes hold a NUL at index 17, where a plain C string would
  // end. All 25 count: 10 up to the line break, 7 for "binary ", 3 raw bytes and 5 for " end" with
  // its newline. The CR LF pair and the 0xff also show that nothing converts the text on the way.
  QByteArray bytes("line one\r\nbinary \x00\x01\xff end\n", 25);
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
    // The flag is still true from the first call, so reading false afterwards proves that the
    // failing call wrote it.
    document.AddAttachment(notes, added, &errors);
    EXPECT_FALSE(added) << "the name is taken";
    ASSERT_EQ(errors.size(), 1u);
    // A copy is kept because the next failure replaces the list's content instead of adding to it:
    // the size stays 1 while the code changes.
    const KOB::Errors taken = errors;
    document.AddAttachment(dir.path() + "/missing.txt", added, &errors);
    EXPECT_FALSE(added) << "a failure never reads as an added file";
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().GetCode(), taken.back().GetCode()) << "the list holds the new failure's copy";
    EXPECT_EQ(errors.size(), 1u) << Vyk::ErrorsToQString(errors).toStdString();

    // This way of embedding hands back a handle that is a QObject child of the document, so the
    // document deletes it and the test must not.
    Vyk::EmbedFile* embedded = document.EmbeddFileIntoDoc(data, &errors);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->parent(), &document);
    ASSERT_TRUE(embedded->GetEmbeddedFile());
    embedded->SetMIMEMediaType("text/csv");
    Vyk::EmbedFile* failed = document.EmbeddFileIntoDoc(dir.path() + "/missing.bin", &errors);
    ASSERT_TRUE(failed) << "a handle even on failure";
    EXPECT_FALSE(failed->GetEmbeddedFile());
    // Setting the media type on a handle without an embedded file has to be harmless, and the save
    // below must still succeed.
    failed->SetMIMEMediaType("text/plain");
    ASSERT_TRUE(document.SaveTo(dir.path() + "/with-files.pdf", &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  }
  // The document is destroyed by now, so everything from here on reads the saved file alone.
  const QString saved = dir.path() + "/with-files.pdf";
  EXPECT_EQ(AppTest::Run("qpdf", {"--check", saved}), 0);
  QByteArray listed;
  AppTest::Run("qpdf", {"--list-attachments", saved}, &listed);
  EXPECT_TRUE(listed.contains("notes.txt")) << listed.toStdString();
  // The source lay in deep/folder, so any trace of "deep" would mean that the path had been stored
  // with the name.
  EXPECT_FALSE(listed.contains("deep")) << "the base name only: " << listed.toStdString();
  QByteArray shown;
  AppTest::Run("qpdf", {"--show-attachment=notes.txt", saved}, &shown);
  EXPECT_EQ(shown, bytes);
  // The file outside the list is referenced by no other object, so peers that
  // rewrite the file drop it: the saved bytes themselves carry it.
  QFile raw(saved);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // A slash inside a PDF name is written as a hex escape, whose digits may be in either case.
  // Lowering all bytes lets one search find both #2F and #2f.
  const QByteArray savedBytes = raw.readAll().toLower();
  EXPECT_TRUE(savedBytes.contains("/text#2fcsv")) << "the media type of the embedded file";
}

// The document's list holds one file; page 3 carries four file-attachment
// annotations with a PDF date, a date in Qt's text form, a date in no form
// at all and no date.
QByteArray AttachmentListingFixture() {
  // The objects are written without a cross-reference table, which the caller has qpdf rebuild.
  // The listed file's stream is 11 bytes long, but its /Params holds only a date and no /Size,
  // which is what the size checks in the listing test rely on.
  QByteArray pdf = "%PDF-1.7\n"
                   "1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names [(list.txt) 30 0 R] >> "
                   ">> >> endobj\n"
                   "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >> endobj\n"
                   "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n"
                   "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n"
                   "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 12 0 R 14 0 R 16 0 R] >> "
                   "endobj\n"
                   "30 0 obj << /Type /Filespec /F (list.txt) /UF (list.txt) /Desc (Listed file) /EF << /F 31 0 R >> "
                   ">> endobj\n"
                   "31 0 obj << /Type /EmbeddedFile /Params << /ModDate (D:20240102030405+05'00') >> /Length 11 >> "
                   "stream\nlisted file\nendstream endobj\n";
  const char* names[] = {"a.txt", "b.txt", "c.txt", "d.txt"};
  const char* dates[] = {"D:20230405060708Z", "Sat Mar 4 10:20:30 2023", "yesterday", nullptr};
  // Each round writes two objects, the annotation at 10 + 2i and its stream at 11 + 2i. For i = 1
  // these are 12 and 13, with a rectangle from x 150 to 170. The annotation numbers must match the
  // /Annots array of the third page.
  for (int i = 0; i < 4; ++i) {
    const QByteArray body = QByteArray("annotation file ") + names[i];
    // A null date leaves the /M entry out altogether, which is a different case from a date that
    // cannot be parsed.
    pdf += QByteArray::number(10 + 2 * i) + " 0 obj << /Type /Annot /Subtype /FileAttachment /Rect [" +
           QByteArray::number(100 + 50 * i) + " 700 " + QByteArray::number(120 + 50 * i) + " 720]" + (dates[i] ? QByteArray(" /M (") + dates[i] + ")" : QByteArray()) +
           " /FS << /Type /Filespec /F (" + names[i] + ") /Desc (File " + QByteArray::number(i + 1) +
           ") /EF << /F " + QByteArray::number(11 + 2 * i) + " 0 R >> >> >> endobj\n" +
           QByteArray::number(11 + 2 * i) + " 0 obj << /Type /EmbeddedFile /Length " +
           QByteArray::number(body.size()) + " >> stream\n" + body + "\nendstream endobj\n";
  }
  pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
  return pdf;
}

// An unreadable file gives a marker text instead of empty bytes, so a comparison that fails shows
// whether the file was absent or merely empty.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST(DocumentAttachments, ListedAndAnnotationFilesAreListedAndExportedAsPdfdetachSeesThem) {
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = AppTest::RepairedPdf(dir.path(), AttachmentListingFixture(), "listing.pdf");
  ASSERT_FALSE(path.isEmpty());
  QByteArray detached;
  AppTest::Run("pdfdetach", {"-list", path}, &detached);
  QStringList peerNames;
  // File lines of pdfdetach read like "1: list.txt". The name is what follows the first colon and
  // space, and lines without that pair, such as the count, are skipped.
  for (const QByteArray& line : detached.split('\n'))
    if (line.contains(": "))
      peerNames << QString::fromUtf8(line.mid(line.indexOf(": ") + 2)).trimmed();

  const QString temporary = dir.path() + "/opened-list.txt";
  const QString exported = dir.path() + "/exported-b.txt";
  {
    Vyk::PdfDocument document(path, QString(), nullptr);
    KOB::Errors errors;
    // The records are plain pointers that belong to the caller, hence the qDeleteAll further down.
    // The document's own list comes first, then the annotations in page order.
    QVector<Vyk::PdfDocument::AttachmentData*> records = document.GetAttachments(&errors);
    EXPECT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
    QStringList names;
    for (const auto* r : records)
      names << r->name;
    EXPECT_EQ(names, QStringList({"list.txt", "a.txt", "b.txt", "c.txt", "d.txt"}))
        << "a file without a date is listed, and so are those after it";
    EXPECT_EQ(names, peerNames) << detached.toStdString();
    ASSERT_EQ(records.size(), 5);

    const Vyk::PdfDocument::AttachmentData& listed = *records[0];
    EXPECT_FALSE(listed.annotation);
    // The two size fields differ for a listed file: size is the 11 bytes of the stream, while
    // size32 stays 0. For annotation files both hold the same number.
    EXPECT_EQ(listed.size32, 0u);
    EXPECT_EQ(listed.size, 11);
    EXPECT_EQ(listed.description, "Listed file");
    // The same wall-clock time in local time: the offset is not applied.
    EXPECT_EQ(listed.modified, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    // QDateTime compares moments in time, so on a machine set to UTC a UTC value would pass the
    // check above. The time spec is therefore checked on its own.
    EXPECT_EQ(listed.modified.timeSpec(), Qt::LocalTime);
    for (int i = 1; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(records[i]->annotation);
      // The four names are equally long, so one sample gives the size of all four files: 21 bytes.
      EXPECT_EQ(records[i]->size, qint64(QByteArray("annotation file a.txt").size()));
      EXPECT_EQ(records[i]->size32, quint32(records[i]->size));
      EXPECT_EQ(records[i]->description, QString("File %1").arg(i));
    }
    // The Z suffix is dropped just like an offset: 06:07:08 is taken as local time.
    EXPECT_EQ(records[1]->modified, QDateTime(QDate(2023, 4, 5), QTime(6, 7, 8)));
    EXPECT_EQ(records[2]->modified, QDateTime(QDate(2023, 3, 4), QTime(10, 20, 30)))
        << "a date in Qt's text form is read as such";
    EXPECT_FALSE(records[3]->modified.isValid()) << "no date form at all";
    EXPECT_FALSE(records[4]->modified.isValid()) << "no date";

    // Expected values by column for b.txt. Columns 5 and -1 lie outside the five that exist and
    // give an int 0, not an invalid QVariant.
    struct Column {
      int column;
      QVariant value;
    } columns[] = {{0, QString("b.txt")},       {1, QString("File 2")}, {2, records[2]->modified},
                   {3, records[2]->size},       {4, records[2]->size32}, {5, QVariant(int(0))},
                   {-1, QVariant(int(0))}};
    for (const Column& c : columns) {
      SCOPED_TRACE(c.column);
      const QVariant value = document.GetAttachmentValue(*records[2], c.column);
      EXPECT_EQ(value, c.value);
      // QVariant can call numbers of different types equal, so a size returned as the wrong
      // integer type would slip through without this check.
      EXPECT_EQ(value.userType(), c.value.userType());
    }
    qDeleteAll(records);

    // The third argument decides how long the copy lives: true ties it to the document, which
    // removes it when destroyed, and false leaves it to the user. The checks after the block look
    // at both outcomes.
    document.ExportAttachment("list.txt", temporary, true, &errors);
    document.ExportAttachment("b.txt", exported, false, &errors);
    EXPECT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
    EXPECT_EQ(ReadAll(temporary), "listed file");
    EXPECT_EQ(ReadAll(exported), "annotation file b.txt");

    document.ExportAttachment("nothing.txt", dir.path() + "/nothing.txt", true, &errors);
    EXPECT_TRUE(errors.empty()) << "a name no file has is only logged";
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nothing.txt"));

    // An existing file is never overwritten by an export.
    document.ExportAttachment("a.txt", exported, false, &errors);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(ReadAll(exported), "annotation file b.txt");
    // The list still holds the error of the refused overwrite, so without clearing it the next
    // check would pass whatever the export did.
    errors.clear();
    document.ExportAttachment("list.txt", dir.path(), false, &errors);
    EXPECT_FALSE(errors.empty()) << "a folder as the target fails";
  }
  EXPECT_FALSE(QFileInfo::exists(temporary)) << "the opened copy goes with the document";
  EXPECT_TRUE(QFileInfo::exists(exported)) << "an exported file stays";
}

} // namespace
