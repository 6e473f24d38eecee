#pragma once
// Documents opened for annotation editing in the tests: a copy of a corpus
// file, its editing wrapper, an undo stack, a scene with one page item per
// page, and the controller; plus readers of what a save wrote (qpdf).
#include "app/Annotations/AnnotationController.h"
#include "app/Wrappers/PdfDocumentEditStub.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QJsonObject>
#include <QString>
#include <QUndoStack>
#include <QVector>
#include <memory>

namespace AppTest {

// Starts the PDF library once for the test binary.
void StartPdfLibrary();
// A private copy of a corpus file (path under the corpus' sample-files).
QString CorpusCopy(const QString& relative);
// A private copy of any file.
QString FileCopy(const QString& source);
QString TempPath(const QString& name);

struct EditingSession {
  explicit EditingSession(const QString& path, size_t undoSteps = 50);
  ~EditingSession();
  // Gives pages 1..last their page items (one point one pixel).
  void ShowPages(quint32 last);
  QString Save(const QString& name);

  std::unique_ptr<Brevanteclor::Vyk::PdfDocumentEdit> document;
  QUndoStack stack;
  QGraphicsScene scene;
  QVector<QGraphicsRectItem*> pageItems;
  std::unique_ptr<Brevanteclor::Vyk::AnnotationController> controller;
};

// qpdf --check finds no error.
bool QpdfCheck(const QString& path);
// The annotation dictionaries of a page as qpdf --json shows them, with the
// reference of each indirect one under "ref".
QVector<QJsonObject> QpdfAnnots(const QString& path, int pageNo);
// Every /IRT and /Popup of the file's annotations names an annotation that
// some page lists.
bool NoDanglingLinks(const QString& path);
QByteArray ReadBytes(const QString& path);

} // namespace AppTest
