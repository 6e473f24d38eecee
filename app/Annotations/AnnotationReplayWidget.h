#pragma once
// One reply in a pop-up note's editor: its author and date on one line, its
// text in an editable box (plain text, whatever markup it holds) and, below,
// the replies to it as nested widgets of this class. It writes nothing into
// the document: the pop-up collects the typed texts when the edit is accepted,
// and requests to add or delete a reply climb as signals through every
// enclosing reply to the controller.
#include "app/Annotations/Annotation.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSplitter;
class QTextEdit;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class AnnotationReplayWidget : public QWidget {
  Q_OBJECT
public:
  AnnotationReplayWidget(const MarkupAnnotationPtr& reply, QWidget* parent);

  MarkupAnnotationPtr GetAnnotation() const { return annotation; }
  QString GetText() const;
  // The reply widgets directly inside this one, in order.
  QList<AnnotationReplayWidget*> GetReplayWidgets() const;

signals:
  // A reply nested under parentReply asks to be deleted.
  void RemoveReply(AnnotationReplayWidget* parentReply, AnnotationReplayWidget* reply);
  // This reply asks to be deleted.
  void ReadyToBeDeleted(AnnotationReplayWidget* reply);
  void RequestAddReplay(AnnotationPtr annotation);
  // A nested reply was added: an enclosing view lays itself out again.
  void UpdateRequest();

public slots:
  void SetContentText(const QString& text);
  void EmitAddNewReplay();
  void EmitDeleteReplay() { emit ReadyToBeDeleted(this); }
  void ReEmitDeleteReplaySignal(AnnotationReplayWidget* reply) { emit RemoveReply(this, reply); }
  void AddReplayWidget(const MarkupAnnotationPtr& reply);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void ConnectNested(AnnotationReplayWidget* nested);

  MarkupAnnotationPtr annotation;
  QSplitter* splitter;
  QVBoxLayout* mainLayout;
  QHBoxLayout* headerLayout;
  QTextEdit* textEdit;
  QLabel* titleLabel;
  QLabel* dateLabel;
};

} // namespace Vyk
} // namespace Brevanteclor
