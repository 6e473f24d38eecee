/*
 * Gives the annotation tests their surroundings and a second opinion on their results. Files are
 * made or copied in one temporary folder, opened in a session that joins a document, an undo
 * stack, a controller and a scene, saved back to that folder and then read through qpdf, not
 * through the library being tested. The libraries are started once per process, before the first
 * document is opened. A session changes the screen resolution of the whole process and restores it
 * at its end, so nested sessions must end in reverse order. Modal dialogs, which would block a
 * test, are answered from a timer. The helpers that run qpdf and openssl need those programs on
 * the search path.
 */
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Common/UIHelpersDetail.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "common/Errors.h"
#include "common/Library.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/io/File.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace AppTest {

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// The private scratch folder, and the program's data folder beside bin/ when built.
std::vector<std::wstring> Folders() {
  // An empty name gives the scratch folder itself. It is in the list from the start, so the list
  // is never empty even when the data folder does not exist.
  std::vector<std::wstring> folders{TempPath("").toStdWString()};
  const QString data = QString(TOVI_BIN_DIR) + "/../res";
  if (QDir(data).exists())
    folders.push_back(QDir(data).absolutePath().toStdWString());
  return folders;
}

} // namespace

// Can be called by any test, as the work is done by the first call. The flag is set before the
// work starts, so a failed start is reported once and not tried again.
void StartPdfLibrary() {
  static bool started = false;
  if (started)
    return;
  started = true;
  const Brevanteclor::KOB::Errors kob = Brevanteclor::KOB::Initialize();
  EXPECT_TRUE(kob.empty()) << Brevanteclor::Vyk::ErrorsToQString(kob).toStdString();
  // Skipped if something else in the process has already started this layer.
  if (!DAL::IsInitialized()) {
    const Brevanteclor::KOB::Errors dal =
        DAL::Initialize(Folders(), TempPath("").toStdWString(), nullptr, DAL::ColorSpace(1), DAL::ColorSpace(3),
                        DAL::ColorSpace(6), true);
    EXPECT_TRUE(dal.empty()) << Brevanteclor::Vyk::ErrorsToQString(dal).toStdString();
  }
}

// The first call makes the folder, and the whole process shares it. The object is never destroyed,
// so returned paths stay valid during the run. The same name gives the same path each time;
// callers that need a new file must choose a new name.
QString TempPath(const QString& name) {
  static QTemporaryDir* dir = new QTemporaryDir(QDir::tempPath() + "/vyk-annot-XXXXXX");
  return dir->path() + "/" + name;
}

QString CorpusCopy(const QString& relative) { return FileCopy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + relative); }

// Copies are named in1.pdf, in2.pdf and so on, because QFile::copy refuses to overwrite an
// existing file. A failed copy is reported as a test failure, and the path is returned all the
// same.
QString FileCopy(const QString& source) {
  static int counter = 0;
  const QString target = TempPath(QString("in%1.pdf").arg(++counter));
  EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
  // A copy takes over the permissions of its source. Without this, a read-only source would give a
  // file that cannot be saved over.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

namespace {
// The screen's resolution changed and nothing else: the interface and
// content scales are kept as they are.
void SetScreenResolution(double dpi) {
  // Both scales are read before the metrics are computed and written back afterwards; read later,
  // they might already be the new values.
  const double ui = Vyk::GetUIScaleFactor(), content = Vyk::GetContentScaleFactor();
  Vyk::UIHelpersDetail::ComputeScreenMetrics(true, dpi, Vyk::GetDevicePixelRatio(), 0, 0);
  Vyk::SetUIScaleFactor(ui);
  Vyk::SetContentScaleFactor(content);
}
} // namespace

// The old resolution is stored before it is changed, so that the destructor can restore it. At 72
// dots per inch one PDF point is one pixel, which lets the 612 by 792 page items stand for pages
// of that size in points.
EditingSession::EditingSession(const QString& path) : screenDpi(Vyk::GetScreenDpi()) {
  SetScreenResolution(72);
  StartPdfLibrary();
  document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
  controller.reset(new Vyk::AnnotationController(document.get(), &stack));
  // The function holds a pointer to this session, so the session must stay at its address while
  // the controller lives.
  controller->SetPageItemSource([this](quint32 pageNo) { return PageItem(pageNo); });
}

// Makes page items on demand and in order. If page 3 is asked for first, items 1 to 3 are made at
// heights 0, 800 and 1600, and the one at index 2 is returned. Page 0 and numbers above 100000
// give null, which also keeps a wild number from filling the scene.
QGraphicsItem* EditingSession::PageItem(quint32 pageNo) {
  if (pageNo < 1 || pageNo > 100000)
    return nullptr;
  // Page n's item lies at (0, 800 (n - 1)).
  while (pageItems.size() < int(pageNo)) {
    auto* item = scene.addRect(0, 0, 612, 792);
    // The size is read before the item is appended, so the first page lies at 0. A page is 792
    // high, which leaves a gap of 8 to the next one.
    item->setPos(0, pageItems.size() * 800.0);
    pageItems.append(item);
  }
  return pageItems[int(pageNo) - 1];
}

// The controller is destroyed first, while the document, the stack and the scene it works with
// still exist.
EditingSession::~EditingSession() {
  stack.SetClean();
  controller.reset();
  SetScreenResolution(screenDpi);
}

// Page numbers start at 1 and last is included; 0 loads nothing.
void EditingSession::ShowPages(quint32 last) {
  for (quint32 page = 1; page <= last; ++page) {
    // Pages beyond the document still get their (empty) page items.
    PageItem(page);
    controller->LoadPageAnnotations(page);
  }
}

QString EditingSession::Save(const QString& name) {
  const QString path = TempPath(name);
  Brevanteclor::KOB::Errors errors;
  EXPECT_TRUE(document->SaveTo(path, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
  return path;
}

namespace {

// Runs a program without a shell, so paths with spaces need no quoting. It waits up to two minutes
// and returns standard output; the error output is not returned.
QByteArray RunTool(const QString& program, const QStringList& arguments, int* status = nullptr) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(120000);
  if (status)
    *status = process.exitCode();
  return process.readAllStandardOutput();
}

// Output that is not valid JSON becomes an empty object, which callers see as a file without
// pages.
QJsonObject QpdfJson(const QString& path) {
  return QJsonDocument::fromJson(RunTool("qpdf", {"--json", path})).object();
}

// Follows one reference: "7 0 R" is looked up as "obj:7 0 R" and its "value" is returned. Any
// other value comes back unchanged, so callers need not know whether an entry is direct. An
// unknown reference gives an undefined value, which reads as an empty object or array.
QJsonValue Resolve(const QJsonObject& objects, const QJsonValue& value) {
  if (value.isString() && value.toString().endsWith(" R"))
    return objects.value("obj:" + value.toString()).toObject().value("value");
  return value;
}

} // namespace

// qpdf exits with 3 when it has only warnings. That is accepted as long as its output also states
// that no syntax or stream errors were found.
bool QpdfCheck(const QString& path) {
  int status = -1;
  const QByteArray out = RunTool("qpdf", {"--check", path}, &status);
  return (status == 0 || status == 3) && out.contains("No syntax or stream encoding errors found");
}

QVector<QJsonObject> QpdfAnnots(const QString& path, int pageNo) {
  const QJsonObject json = QpdfJson(path);
  // In qpdf's JSON the first element of this array is a header and the second holds the objects.
  const QJsonObject objects = json.value("qpdf").toArray().at(1).toObject();
  const QJsonArray pages = json.value("pages").toArray();
  QVector<QJsonObject> annots;
  if (pageNo < 1 || pageNo > pages.size())
    return annots;
  const QJsonObject page = Resolve(objects, pages.at(pageNo - 1).toObject().value("object")).toObject();
  const QJsonArray list = Resolve(objects, page.value("/Annots")).toArray();
  for (const QJsonValue& entry : list) {
    QJsonObject annot = Resolve(objects, entry).toObject();
    // Keeps the object's reference beside its content, so that links to it can be matched. PDF
    // names start with a slash, so the key cannot clash with one of the annotation's own. A direct
    // annotation gets no such key.
    if (entry.isString())
      annot.insert("ref", entry.toString());
    annots.append(annot);
  }
  return annots;
}

// Collects the annotations of all pages first and checks links afterwards, since a link may point
// to one listed later. A note whose /Popup is "9 0 R" passes only if some page's /Annots lists "9
// 0 R".
bool NoDanglingLinks(const QString& path) {
  const QJsonObject json = QpdfJson(path);
  const int pages = json.value("pages").toArray().size();
  QSet<QString> listed;
  QVector<QJsonObject> all;
  for (int page = 1; page <= pages; ++page)
    for (const QJsonObject& annot : QpdfAnnots(path, page)) {
      listed.insert(annot.value("ref").toString());
      all.append(annot);
    }
  for (const QJsonObject& annot : all)
    for (const char* key : {"/IRT", "/Popup"})
      if (annot.contains(key) && !listed.contains(annot.value(key).toString()))
        return false;
  return true;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Makes a short-lived key and self-signed certificate, packs both into a PKCS#12 file, draws a
// small picture for the signature's appearance and lets cosprobe sign the copy. Each step needs
// the files of the one before, so the first failure ends the work with an empty string.
QString SignedCopy(const QString& source) {
  static int counter = 0;
  const QString stem = TempPath(QString("signed%1").arg(++counter));
  const QString key = stem + "-key.pem", cert = stem + "-cert.pem", p12 = stem + ".p12", pass = stem + "-pass.txt",
                look = stem + "-look.png", target = stem + ".pdf";
  int status = -1;
  RunTool("openssl",
          {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj",
           "/CN=Annotation Test"},
          &status);
  if (status != 0)
    return QString();
  RunTool("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout", "pass:pw123"}, &status);
  if (status != 0)
    return QString();
  QFile secret(pass);
  if (!secret.open(QIODevice::WriteOnly) || secret.write("pw123\n") != 6)
    return QString();
  // Closing writes out the buffered text, which must be on disk before cosprobe reads the file.
  secret.close();
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  if (!picture.save(look, "PNG"))
    return QString();
  RunTool(QString(TOVI_BIN_DIR) + "/cosprobe",
          {"form", source, target, "--full", "--sign", "1", "400,700,500,740", look, p12, pass}, &status);
  return status == 0 ? target : QString();
}

// A modal dialog run with exec() stops the calling test, but its own event loop keeps timers
// firing. So every 5 ms the timer looks for a visible modal window, records its text and answers
// it. The object has to exist before the action that opens the dialog.
ModalAnswerer::ModalAnswerer() {
  m_timer.setInterval(5);
  QObject::connect(&m_timer, &QTimer::timeout, [this]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      // A message box with both Yes and No counts as a question and gets the chosen answer. Any
      // other message box is recorded as an error and closed.
      if (box->button(QMessageBox::Yes) && box->button(QMessageBox::No)) {
        questions.append(box->text());
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        return;
      }
      errors.append(box->text());
      box->close();
      return;
    }
    if (auto* question = qobject_cast<Vyk::QuestionMessageDialog*>(modal)) {
      QPushButton* yesButton = nullptr;
      QPushButton* noButton = nullptr;
      for (QPushButton* b : question->findChildren<QPushButton*>()) {
        // The buttons are recognised by their exact text, including the ampersand that marks the
        // shortcut key. If one of them is not found or not visible, the dialog falls through to
        // the general case below and is recorded as an error.
        if (b->text() == "Y&es")
          yesButton = b;
        else if (b->text() == "&No")
          noButton = b;
      }
      if (yesButton && noButton && yesButton->isVisible() && noButton->isVisible()) {
        questions.append(AppTest::BoxText(question));
        // The largest minimum width among the dialog's labels, or 0 if it has none. Widths are
        // recorded for this kind of dialog and not for message boxes, so the list can be shorter
        // than the list of questions.
        int widest = 0;
        for (QLabel* label : question->findChildren<QLabel*>())
          widest = std::max(widest, label->minimumWidth());
        questionWidths.append(widest);
        (yes ? yesButton : noButton)->click();
        return;
      }
    }
    const QString text = AppTest::BoxText(modal);
    // A window without text is recorded by its title, so the entry still tells which one appeared.
    errors.append(text.isEmpty() ? modal->windowTitle() : text);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  m_timer.start();
}

ModalAnswerer::~ModalAnswerer() { m_timer.stop(); }

// The fixture embeds these bytes and computes the stream's /Length from them, so a change of the
// text needs no change there.
QByteArray AnnotationKindsEmbeddedFile() {
  return "[Desktop Entry]\nType=Application\nExec=touch /tmp/tovi-should-never-run\n";
}

// The kinds' fixture is written as plain PDF text (y upwards) and mended by
// qpdf, which writes its cross-reference table.
QString AnnotationKindsFixture() {
  const QByteArray kEmbedded = AnnotationKindsEmbeddedFile();
  // Both names are fixed, so each call writes the same two files again. Tests that edit the
  // fixture work on a FileCopy of the result.
  const QString raw = TempPath("kinds-raw.pdf");
  const QString fixed = TempPath("kinds.pdf");
  QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                   "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 20 0 R] /Count 3 >> endobj\n"
                   "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R 8 0 R "
                   "9 0 R 10 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R] >> endobj\n"
                   "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n"
                   "20 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n"
                   "5 0 obj << /Type /Annot /Subtype /Link /Rect [50 700 150 720] /Border [0 0 0] "
                   "/A << /S /URI /URI (https://example.org/x) >> >> endobj\n"
                   "6 0 obj << /Type /Annot /Subtype /Link /Rect [50 650 150 670] /Border [0 0 0] "
                   "/A << /S /GoTo /D [20 0 R /Fit] >> >> endobj\n"
                   "7 0 obj << /Type /Annot /Subtype /Link /Rect [50 600 150 620] /Border [0 0 0] "
                   "/Dest [20 0 R /XYZ 0 0 0] /Contents (See there) >> endobj\n"
                   "8 0 obj << /Type /Annot /Subtype /Link /Rect [50 550 150 570] /Border [0 0 0] "
                   "/A << /S /JavaScript /JS (app.alert\\(1\\)) >> >> endobj\n"
                   "9 0 obj << /Type /Annot /Subtype /Link /Rect [50 500 150 520] /Border [0 0 0] "
                   "/A << /S /Launch /F (evil.sh) >> >> endobj\n"
                   "10 0 obj << /Type /Annot /Subtype /FileAttachment /Rect [300 700 320 720] /Name /PushPin "
                   "/Contents (An attachment) /FS << /Type /Filespec /F (../../x.desktop) /UF (../../x.desktop) "
                   "/EF << /F 11 0 R >> >> >> endobj\n"
                   "11 0 obj << /Type /EmbeddedFile /Length " +
                   QByteArray::number(kEmbedded.size()) + " >> stream\n" + kEmbedded +
                   "\nendstream endobj\n"
                   "12 0 obj << /Type /Annot /Subtype /Line /Rect [295 295 505 505] /L [300 300 500 500] "
                   "/BS << /W 2 >> /C [1 0 0] >> endobj\n"
                   "13 0 obj << /Type /Annot /Subtype /PolyLine /Rect [95 95 305 205] "
                   "/Vertices [100 100 200 200 300 100] /C [0 0 1] >> endobj\n"
                   "14 0 obj << /Type /Annot /Subtype /Stamp /Rect [350 550 500 600] /Name /Approved >> endobj\n"
                   "15 0 obj << /Type /Annot /Subtype /Polygon /Rect [395 95 505 185] "
                   "/Vertices [400 100 500 100 450 180] /C [0 1 0] >> endobj\n"
                   "16 0 obj << /Type /Annot /Subtype /Line /Rect [90 390 110 410] /L [100 400 100 400] /LL 20 "
                   "/C [0 0 0] >> endobj\n"
                   "17 0 obj << /Type /Annot /Subtype /Highlight /Rect [300 400 400 420] "
                   "/QuadPoints [300 420 400 420 300 400 400 400] /C [1 1 0] >> endobj\n"
                   "18 0 obj << /Type /Annot /Subtype /Link /Rect [50 450 150 470] /Border [0 0 0] "
                   "/A << /S /URI /URI (file:///etc/passwd) >> >> endobj\n"
                   "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile file(raw);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  // The file is closed so that its whole content is on disk when qpdf opens it.
  file.close();
  int status = -1;
  RunTool("qpdf", {raw, fixed}, &status);
  // The raw text has no cross-reference table, so qpdf has to rebuild it and warns about that;
  // exit code 3 is therefore a success here.
  EXPECT_TRUE(status == 0 || status == 3) << status;
  return fixed;
}

} // namespace AppTest
