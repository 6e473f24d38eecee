#include "tests/app/AnnotationTestSupport.h"

#include "app/Common/ErrorTexts.h"
#include "common/Errors.h"
#include "common/Library.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/io/File.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace AppTest {

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// The private scratch folder, and the program's data folder beside bin/ when built.
std::vector<std::wstring> Folders() {
  std::vector<std::wstring> folders{TempPath("").toStdWString()};
  const QString data = QString(TOVI_BIN_DIR) + "/../res";
  if (QDir(data).exists())
    folders.push_back(QDir(data).absolutePath().toStdWString());
  return folders;
}

} // namespace

void StartPdfLibrary() {
  static bool started = false;
  if (started)
    return;
  started = true;
  const Brevanteclor::KOB::Errors kob = Brevanteclor::KOB::Initialize();
  EXPECT_TRUE(kob.empty()) << Brevanteclor::Vyk::ErrorsToQString(kob).toStdString();
  if (!DAL::IsInitialized()) {
    const Brevanteclor::KOB::Errors dal =
        DAL::Initialize(Folders(), TempPath("").toStdWString(), nullptr, DAL::ColorSpace(1), DAL::ColorSpace(3),
                        DAL::ColorSpace(6), true);
    EXPECT_TRUE(dal.empty()) << Brevanteclor::Vyk::ErrorsToQString(dal).toStdString();
  }
}

QString TempPath(const QString& name) {
  static QTemporaryDir* dir = new QTemporaryDir(QDir::tempPath() + "/vyk-annot-XXXXXX");
  return dir->path() + "/" + name;
}

QString CorpusCopy(const QString& relative) { return FileCopy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + relative); }

QString FileCopy(const QString& source) {
  static int counter = 0;
  const QString target = TempPath(QString("in%1.pdf").arg(++counter));
  EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

EditingSession::EditingSession(const QString& path, size_t undoSteps) {
  StartPdfLibrary();
  DAL::Core::Settings settings;
  settings.maxUndoSteps = undoSteps;
  auto stream = std::make_shared<Brevanteclor::MUZ::IO::File>(path.toStdWString(), false, false);
  document.reset(new Vyk::PdfDocumentEdit(std::make_shared<DAL::Document>(stream, nullptr, settings, nullptr)));
  controller.reset(new Vyk::AnnotationController(document.get(), &stack));
}

EditingSession::~EditingSession() {
  stack.clear();
  controller.reset();
}

void EditingSession::ShowPages(quint32 last) {
  for (quint32 page = 1; page <= last; ++page) {
    auto* item = scene.addRect(0, 0, 612, 792);
    item->setPos(0, (page - 1) * 800.0);
    pageItems.append(item);
    controller->SetPageItem(page, item, 1.0);
  }
}

QString EditingSession::Save(const QString& name) {
  const QString path = TempPath(name);
  document->SaveTo(path);
  return path;
}

namespace {

QByteArray RunTool(const QString& program, const QStringList& arguments, int* status = nullptr) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(120000);
  if (status)
    *status = process.exitCode();
  return process.readAllStandardOutput();
}

QJsonObject QpdfJson(const QString& path) { return QJsonDocument::fromJson(RunTool("qpdf", {"--json", path})).object(); }

QJsonValue Resolve(const QJsonObject& objects, const QJsonValue& value) {
  if (value.isString() && value.toString().endsWith(" R"))
    return objects.value("obj:" + value.toString()).toObject().value("value");
  return value;
}

} // namespace

bool QpdfCheck(const QString& path) {
  int status = -1;
  const QByteArray out = RunTool("qpdf", {"--check", path}, &status);
  return (status == 0 || status == 3) && out.contains("No syntax or stream encoding errors found");
}

QVector<QJsonObject> QpdfAnnots(const QString& path, int pageNo) {
  const QJsonObject json = QpdfJson(path);
  const QJsonObject objects = json.value("qpdf").toArray().at(1).toObject();
  const QJsonArray pages = json.value("pages").toArray();
  QVector<QJsonObject> annots;
  if (pageNo < 1 || pageNo > pages.size())
    return annots;
  const QJsonObject page = Resolve(objects, pages.at(pageNo - 1).toObject().value("object")).toObject();
  const QJsonArray list = Resolve(objects, page.value("/Annots")).toArray();
  for (const QJsonValue& entry : list) {
    QJsonObject annot = Resolve(objects, entry).toObject();
    if (entry.isString())
      annot.insert("ref", entry.toString());
    annots.append(annot);
  }
  return annots;
}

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

} // namespace AppTest
