// Opening PDF files with their passwords, the working copy of a read-only
// file, saving (checked by qpdf and pdfinfo), undo steps through the undo
// stack, and a page drawn against pdftoppm.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/UndoCommand.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Document.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"
#include "tests/tools/PixelDistance.h"
#include "tests/app/FakeConversionPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLoggingCategory>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

class DocumentFiles : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    m_before = ListTempFiles();
    ASSERT_TRUE(m_dir.isValid());
    m_plain = Path("plain.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), m_plain));
    QFile::setPermissions(m_plain, QFile::ReadOwner | QFile::WriteOwner);
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

  // qpdf --encrypt USER OWNER BITS [OPTIONS] of the plain fixture (bits: the
  // key length and its options, separated by blanks).
  QString Encrypted(const QString& name, const QString& user, const QString& bits) {
    const QString out = Path(name);
    QStringList args{"--allow-weak-crypto", "--encrypt", user, "owner-pw"};
    args << bits.split(' ') << "--" << m_plain << out;
    EXPECT_EQ(AppTest::Run("qpdf", args), 0);
    return out;
  }

  // Regular files in the application's temporary folder.
  // Files this test left in the application's temporary folder.
  QStringList TempFiles() const {
    QStringList files = ListTempFiles();
    for (const QString& old : m_before)
      files.removeAll(old);
    return files;
  }
  static QStringList ListTempFiles() {
    QStringList files;
    QDirIterator it(Vyk::GetTempDirPath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }

  static QString OpenError(const QString& path, const QString& password) {
    try {
      Vyk::PdfDocument document(path, password, nullptr);
      return QString();
    } catch (const KOB::Errors& errors) {
      if (errors.empty())
        return "(empty)";
      const QString code = QString::fromStdString(errors.back().GetCode());
      if (!code.startsWith("MUZ::ERR_PDF_WRONG_PASSWORD") && !code.startsWith("Vyk::"))
        std::cerr << Vyk::ErrorsToQString(errors).toStdString() << "\n";
      return code;
    }
  }

  static QString PdfInfo(const QString& path, const QString& key, const QString& password = QString()) {
    QByteArray out;
    QStringList args{path};
    if (!password.isEmpty())
      args = QStringList{"-upw", password, path};
    AppTest::Run("pdfinfo", args, &out);
    for (const QString& line : QString::fromUtf8(out).split('\n'))
      if (line.startsWith(key + ":"))
        return line.mid(key.size() + 1).trimmed();
    return QString();
  }

  QTemporaryDir m_dir;
  QStringList m_before;
  QString m_plain;
};

TEST_F(DocumentFiles, PasswordsOpenWhatTheyShouldAndNothingElse) {
  const QString aes = Encrypted("aes.pdf", "user-pw", "128 --use-aes=y");
  const QString rc4 = Encrypted("rc4.pdf", "user-pw", "128");
  const QString blank = Encrypted("blank.pdf", "", "128");
  // AES-256 is not supported: such a file is refused whatever the password.
  const QString aes256 = Encrypted("aes256.pdf", "user-pw", "256");
  struct Case {
    QString path, password, error;
  } cases[] = {
      {m_plain, "", ""},
      {m_plain, "unused", ""},
      {aes, "user-pw", ""},
      {aes, "owner-pw", ""},
      {aes, "", "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {aes, "wrong", "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {aes256, "user-pw", "MUZ::ERR_PDF_SYNTAX"},
      {aes256, "", "MUZ::ERR_PDF_SYNTAX"},
      {rc4, "user-pw", ""},
      {rc4, "", "MUZ::ERR_PDF_WRONG_PASSWORD"},
      // An empty user password opens without asking.
      {blank, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((QFileInfo(c.path).fileName() + " / " + c.password).toStdString());
    EXPECT_EQ(OpenError(c.path, c.password), c.error);
    if (c.error.isEmpty()) {
      Vyk::PdfDocument document(c.path, c.password, nullptr);
      EXPECT_EQ(document.GetPageCount(), 4u);
      EXPECT_FALSE(document.IsWorkingCopy());
    }
  }
  EXPECT_EQ(TempFiles(), QStringList());
}

TEST_F(DocumentFiles, BadFilesEndInAnError) {
  QFile::copy(m_plain, Path("cut.pdf"));
  QFile cut(Path("cut.pdf"));
  ASSERT_TRUE(cut.resize(300));
  QFile text(Path("text.pdf"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("This is a letter, not a PDF.\n");
  text.close();
  QFile(Path("empty.pdf")).open(QIODevice::WriteOnly);
  QDir().mkpath(Path("folder.pdf"));
  QFile::copy(Path("text.pdf"), Path("readonly-text.pdf"));
  AppTest::ReadOnlyGuard readOnly(Path("readonly-text.pdf"));
  ASSERT_TRUE(readOnly.IsOn());
  for (const QString name : {"missing.pdf", "folder.pdf", "empty.pdf", "text.pdf", "cut.pdf"}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(OpenError(Path(name), QString()).isEmpty());
    EXPECT_EQ(TempFiles(), QStringList()) << "only a read-only file is copied";
  }
  // The copy made before the library refused the file stays, private, until
  // the temporary folder is let go.
  EXPECT_FALSE(OpenError(Path("readonly-text.pdf"), QString()).isEmpty());
  const QStringList left = TempFiles();
  ASSERT_EQ(left.size(), 1);
  QFile copy(left.front());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("This is a letter, not a PDF.\n"));
  EXPECT_EQ(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
  // A missing file is refused before anything opens it: opened for writing
  // it would be made, empty.
  EXPECT_EQ(OpenError(Path("missing.pdf"), ""), "Vyk::ERR_FILE_OPEN");
  EXPECT_FALSE(QFile::exists(Path("missing.pdf"))) << "no file is made where none was";
  // A folder is noted in the log and the library's opening says why.
  EXPECT_EQ(OpenError(Path("folder.pdf"), ""), "STD::21:EISDIR");
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Not readable: " + Path("folder.pdf")))
      << AppTest::ReadMainLog().right(600).toStdString();
}

// A read-only file whose private working copy cannot be made (the private
// folder takes no new file): the copy's error, with the error number a failed
// QFile::copy gives and the reason, and nothing left behind.
TEST_F(DocumentFiles, AWorkingCopyThatCannotBeMadeEndsInTheCopysError) {
  AppTest::ReadOnlyGuard readOnly(m_plain);
  ASSERT_TRUE(readOnly.IsOn());
  const QString folder = Vyk::GetTempDirPath();
  // The superuser writes anywhere: only an immutable folder refuses it.
  const bool root = ::geteuid() == 0;
  if (root)
    ASSERT_EQ(AppTest::Run("chattr", {"+i", folder}), 0);
  else
    ::chmod(QFile::encodeName(folder).constData(), 0500);
  KOB::Errors caught;
  try {
    Vyk::PdfDocument document(m_plain, QString(), nullptr);
  } catch (const KOB::Errors& errors) {
    caught = errors;
  }
  if (root)
    AppTest::Run("chattr", {"-i", folder});
  else
    ::chmod(QFile::encodeName(folder).constData(), 0700);
  ASSERT_FALSE(caught.empty());
  EXPECT_EQ(caught.back().GetCode(), "Vyk::ERR_FILE_COPY");
  EXPECT_EQ(caught.back().GetData1(), std::to_wstring(int(QFileDevice::CopyError)));
  EXPECT_FALSE(caught.back().GetData2().empty());
  EXPECT_EQ(TempFiles(), QStringList());
}

TEST_F(DocumentFiles, AReadOnlyFileIsReadThroughAPrivateCopyAndSavedElsewhere) {
  AppTest::ReadOnlyGuard readOnly(m_plain);
  ASSERT_TRUE(readOnly.IsOn());
  const QString before = AppTest::Sha256(m_plain);
  QString copyPath;
  {
    Vyk::PdfDocument document(m_plain, QString(), nullptr);
    EXPECT_TRUE(document.IsWorkingCopy());
    copyPath = document.GetWorkingCopyPath();
    ASSERT_TRUE(QFile::exists(copyPath));
    EXPECT_TRUE(copyPath.startsWith(Vyk::GetTempDirPath()));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(copyPath).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(document.GetFilePath(), m_plain);

    QString announced;
    QObject::connect(&document, &Vyk::ConversionDocument::FilePathNameChanged,
                     [&announced](QString path) { announced = path; });
    KOB::Errors errors;
    const QString target = Path("saved.pdf");
    ASSERT_TRUE(document.SaveTo(target, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
    EXPECT_EQ(announced, target);
    EXPECT_EQ(document.GetFilePath(), target);
    EXPECT_FALSE(QFile::exists(copyPath)) << "the working copy goes once saved elsewhere";
    EXPECT_FALSE(document.IsWorkingCopy());
    EXPECT_EQ(AppTest::Run("qpdf", {"--check", target}), 0);
    EXPECT_EQ(PdfInfo(target, "Pages"), "4");
  }
  EXPECT_EQ(AppTest::Sha256(m_plain), before) << "the read-only original is never written";
  EXPECT_EQ(TempFiles(), QStringList());
  {
    // Closed without saving elsewhere: the copy waits in the private folder,
    // which takes it when it is let go at the program's end.
    Vyk::PdfDocument document(m_plain, QString(), nullptr);
    copyPath = document.GetWorkingCopyPath();
    EXPECT_TRUE(QFile::exists(copyPath));
  }
  EXPECT_TRUE(QFile::exists(copyPath));
  Vyk::UnInitFileSystem();
  EXPECT_FALSE(QFile::exists(copyPath));
}

// A user-visible change: the document title.
class TitleCommand : public Vyk::UndoCommand {
public:
  TitleCommand(Vyk::PdfDocument* document, QString title)
      : Vyk::UndoCommand(document, nullptr, nullptr), m_title(std::move(title)) {}
  int undone = 0, redone = 0;

protected:
  void FirstTimeRedoAction() override {
    Vyk::ConversionDocument::NativeAccess access(GetDocument());
    GetDocument()->GetDALDocument()->SetTitle(Vyk::QStringToKOBString(m_title));
  }
  void UndoAction() override { ++undone; }
  void RedoAction() override { ++redone; }

private:
  QString m_title;
};

TEST_F(DocumentFiles, SavesPassQpdfAndUndoReturnsToTheStateBeforeTheEdit) {
  const QString original = PdfInfo(m_plain, "Title");
  Vyk::PdfDocument document(m_plain, QString(), nullptr);
  Vyk::UndoStack stack(100, nullptr);
  EXPECT_TRUE(stack.IsClean());
  auto* command = new TitleCommand(&document, "Edited title");
  ASSERT_TRUE(stack.Push(command));
  EXPECT_TRUE(stack.CanUndo());
  EXPECT_FALSE(stack.IsClean());
  EXPECT_FALSE(document.IsClean());
  EXPECT_EQ(document.GetTitle(), "Edited title");

  KOB::Errors errors;
  ASSERT_TRUE(document.Save(&errors)) << Vyk::ErrorsToQString(errors).toStdString();
  stack.SetClean();
  EXPECT_TRUE(document.IsClean());
  EXPECT_EQ(AppTest::Run("qpdf", {"--check", m_plain}), 0);
  EXPECT_EQ(PdfInfo(m_plain, "Title"), "Edited title");

  // A second edit, undone: the saved state comes back.
  auto* second = new TitleCommand(&document, "Second title");
  ASSERT_TRUE(stack.Push(second));
  EXPECT_EQ(document.GetTitle(), "Second title");
  stack.Undo();
  EXPECT_EQ(second->undone, 1);
  EXPECT_EQ(Vyk::LastStep(stack), 0);
  EXPECT_TRUE(stack.CanRedo());
  EXPECT_TRUE(stack.IsClean());
  EXPECT_EQ(document.GetTitle(), "Edited title");
  stack.Redo();
  EXPECT_EQ(second->redone, 1);
  EXPECT_EQ(Vyk::LastStep(stack), 1);
  EXPECT_EQ(document.GetTitle(), "Second title");
  stack.Undo();
  EXPECT_EQ(Vyk::LastStep(stack), 0);

  // Saved to its own path: the same road as Save, no new name.
  QString announced;
  QObject::connect(&document, &Vyk::ConversionDocument::FilePathNameChanged,
                   [&announced](QString path) { announced = path; });
  ASSERT_TRUE(document.SaveTo(m_plain, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(PdfInfo(m_plain, "Title"), "Edited title");
  Q_UNUSED(original);
}

TEST_F(DocumentFiles, SavingOverAnExistingFileReplacesItWholeAndAFailureLeavesItAlone) {
  const QString target = Path("target.pdf");
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("old content");
  file.close();
  const QString aes = Encrypted("aes.pdf", "user-pw", "128 --use-aes=y");
  Vyk::PdfDocument document(aes, "user-pw", nullptr);
  KOB::Errors errors;
  ASSERT_TRUE(document.SaveTo(target, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_EQ(AppTest::Run("qpdf", {"--check", "--password=user-pw", target}), 0);
  EXPECT_EQ(PdfInfo(target, "Encrypted", "user-pw").left(3), "yes") << "the copy keeps its encryption";
  EXPECT_EQ(PdfInfo(target, "Pages", "user-pw"), "4");

  // Into a folder that does not exist: an error, the document keeps its name.
  const QString bad = Path("no/such/folder/x.pdf");
  EXPECT_FALSE(document.SaveTo(bad, &errors));
  EXPECT_FALSE(errors.empty());
  EXPECT_EQ(document.GetFilePath(), target);
  EXPECT_FALSE(QFile::exists(bad));
  // Onto a folder: refused, the folder untouched.
  QDir().mkpath(Path("afolder.pdf"));
  EXPECT_FALSE(document.SaveTo(Path("afolder.pdf"), &errors));
  EXPECT_TRUE(QFileInfo(Path("afolder.pdf")).isDir());
}

// After Save As the document is the new file: a later Save writes there and
// never into the file it was opened from (read-only or not).
TEST_F(DocumentFiles, AfterSavingElsewhereTheNextSaveGoesToTheNewFileAlone) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only original" : "writable original");
    const QString original = Path(readOnly ? "ro-original.pdf" : "rw-original.pdf");
    ASSERT_TRUE(QFile::copy(m_plain, original));
    QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner);
    std::unique_ptr<AppTest::ReadOnlyGuard> guard;
    if (readOnly) {
      guard.reset(new AppTest::ReadOnlyGuard(original));
      ASSERT_TRUE(guard->IsOn());
    }
    const QString before = AppTest::Sha256(original);
    const QString target = Path(readOnly ? "ro-saved.pdf" : "rw-saved.pdf");
    {
      Vyk::PdfDocument document(original, QString(), nullptr);
      Vyk::UndoStack stack(100, nullptr);
      ASSERT_TRUE(stack.Push(new TitleCommand(&document, "First")));
      KOB::Errors errors;
      ASSERT_TRUE(document.SaveTo(target, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
      stack.SetClean();
      EXPECT_EQ(document.GetFilePath(), target);
      EXPECT_TRUE(document.IsClean());
      EXPECT_FALSE(document.IsWorkingCopy()) << "the new file is the document's own";
      EXPECT_EQ(AppTest::Sha256(original), before);

      ASSERT_TRUE(stack.Push(new TitleCommand(&document, "Second")));
      EXPECT_FALSE(document.IsClean());
      ASSERT_TRUE(document.Save(&errors)) << Vyk::ErrorsToQString(errors).toStdString();
      EXPECT_TRUE(document.IsClean());
      EXPECT_EQ(AppTest::Run("qpdf", {"--check", target}), 0);
      EXPECT_EQ(PdfInfo(target, "Title"), "Second");
      EXPECT_EQ(PdfInfo(target, "Pages"), "4");
      EXPECT_EQ(AppTest::Sha256(original), before) << "the file it was opened from is never written again";
    }
    EXPECT_EQ(AppTest::Sha256(original), before);
    EXPECT_EQ(PdfInfo(target, "Title"), "Second") << "closing changes nothing";
  }
  EXPECT_EQ(TempFiles(), QStringList()) << "no working copy is left behind";
}

QStringList s_traces;
void CatchTraces(QtMsgType, const QMessageLogContext& context, const QString& text) {
  if (context.category && QString(context.category) == "tovi.debug")
    s_traces << text;
}

TEST_F(DocumentFiles, APageDrawsLikePdftoppmAndTwoWrappersOfItAreEqual) {
  Vyk::PdfDocument document(m_plain, QString(), nullptr);
  // Making the page wrapper leaves a trace line when traces are on.
  QLoggingCategory::setFilterRules("tovi.debug.debug=true");
  const QtMessageHandler previous = qInstallMessageHandler(&CatchTraces);
  auto page = document.GetPdfPage(1);
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  ASSERT_TRUE(page);
  EXPECT_TRUE(s_traces.contains("Start creating page no 1")) << s_traces.join('|').toStdString();
  EXPECT_TRUE(*page == *document.GetPdfPage(1));
  EXPECT_FALSE(*page == *document.GetPdfPage(2));
  // A page of another kind, even of the same document and number, is not the
  // same page.
  Vyk::FakeConversionPage other(&document, 1, Vyk::SizeAUS(1, 1));
  const int logged = AppTest::ReadMainLog().count("Bad cast exception raised");
  EXPECT_FALSE(*page == other);
  EXPECT_EQ(AppTest::ReadMainLog().count("Bad cast exception raised"), logged + 1);
  EXPECT_TRUE(*page != other);
  EXPECT_NEAR(ToQSizeF(page->GetSize()).width(), 595.276, 0.01);
  EXPECT_NEAR(ToQSizeF(page->GetSize()).height(), 841.89, 0.01);
  EXPECT_THROW(document.GetPdfPage(5), KOB::Errors);

  // The rendering rule: no farther from pdftoppm than mutool is (plus a
  // margin), or under 1% of the page and 5% of the ink.
  namespace PD = Brevanteclor::PixelDistance;
  ASSERT_EQ(AppTest::Run("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-singlefile", m_plain, Path("poppler")}), 0);
  ASSERT_EQ(AppTest::Run("mutool", {"draw", "-q", "-r", "96", "-o", Path("mupdf.ppm"), m_plain, "1"}), 0);
  PD::Image poppler, mupdf;
  ASSERT_TRUE(PD::Read(Path("poppler.ppm").toStdString(), poppler));
  ASSERT_TRUE(PD::Read(Path("mupdf.ppm").toStdString(), mupdf));
  QImage image(int(poppler.width), int(poppler.height), QImage::Format_RGB888);
  page->Render(image, std::make_shared<Vyk::RenderingAbortEvent>(), {}, false);
  PD::Image ours;
  ours.width = poppler.width;
  ours.height = poppler.height;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    ours.rgb.insert(ours.rgb.end(), row, row + image.width() * 3);
  }
  if (qEnvironmentVariableIsSet("VYK_KEEP_IMAGES"))
    image.save(QString::fromLocal8Bit(qgetenv("VYK_KEEP_IMAGES")) + "/ours.png");
  const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
  const bool right = (result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                     (result.PageShare() < 1 && result.InkShare() < 5);
  EXPECT_TRUE(right) << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
  EXPECT_GT(result.ink, 1000u) << "the page has text";

  // A set abort event stops the drawing.
  auto aborted = std::make_shared<Vyk::RenderingAbortEvent>();
  aborted->Abort();
  try {
    page->Render(image, aborted, {}, false);
    ADD_FAILURE() << "an aborted render must end in an error";
  } catch (const KOB::Errors& errors) {
    EXPECT_TRUE(errors.IsLastErrorText("KOB::aborted"));
  }
  // Hostile sizes are refused before anything is allocated.
  QImage huge;
  EXPECT_THROW(page->Render(huge, nullptr, {}, false), KOB::Errors);
}

} // namespace
