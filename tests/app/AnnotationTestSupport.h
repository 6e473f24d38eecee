#pragma once
// Documents opened for annotation editing in the tests: a copy of a corpus
// file opened as the application opens it, the views' undo stack, a scene
// with one page item per page, and the controller; plus readers of what a
// save wrote (qpdf), a signer and an answerer of the modal boxes.
#include "app/Annotations/AnnotationController.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTimer>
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
  explicit EditingSession(const QString& path);
  ~EditingSession();
  // Gives pages 1..last their page items (one point one pixel) and loads
  // their annotations' items; other pages get their page items when the
  // controller asks for them.
  void ShowPages(quint32 last);
  QString Save(const QString& name);
  // Page pageNo's item, made (with those before it) when first asked for.
  QGraphicsItem* PageItem(quint32 pageNo);

  std::unique_ptr<Brevanteclor::Vyk::PdfDocument> document;
  Brevanteclor::Vyk::UndoStack stack{100, nullptr};
  QGraphicsScene scene;
  QVector<QGraphicsRectItem*> pageItems;
  std::unique_ptr<Brevanteclor::Vyk::AnnotationController> controller;
  // The screen's resolution outside the session: inside it a screen of 72
  // dots an inch makes one page point one page-item pixel.
  double screenDpi;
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

// A copy of source signed the way `cosprobe form --sign` signs, with a fresh
// key; empty when a tool failed.
QString SignedCopy(const QString& source);

// Answers every modal box shown while it lives: a question (a box with Yes
// and No) is recorded and answered by yes, any other box (an error) is
// recorded and closed.
class ModalAnswerer {
public:
  ModalAnswerer();
  ~ModalAnswerer();
  bool yes = true;
  QStringList questions;
  // The narrowest the text of each question box may be laid out, in pixels.
  QList<int> questionWidths;
  QStringList errors;

private:
  QTimer m_timer;
};

// Three pages of 612 x 792; page 1 holds links of every sort (web address,
// go-to, destination, script, launch, file:), an attachment named with
// folders, lines (one with coincident ends), a polyline, a polygon, a stamp
// and a highlight, in that object order.
QString AnnotationKindsFixture();
// The bytes of that attachment.
QByteArray AnnotationKindsEmbeddedFile();

} // namespace AppTest
