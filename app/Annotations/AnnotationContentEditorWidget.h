#pragma once
// The editor a pop-up note shows: author, date, accept and cancel buttons, the
// text as plain text and, below it, one reply widget per reply (their replies
// nested inside). It writes nothing into the document: whoever shows it reads
// the texts back when the edit is accepted, and requests to add or delete a
// reply leave it as signals.
#include "app/Annotations/Annotation.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QSplitter;
class QPushButton;
class QPlainTextEdit;

namespace Brevanteclor {
namespace Vyk {

class AnnotationReplayWidget;

class AnnotationContentEditorWidget : public QWidget {
  Q_OBJECT
public:
  AnnotationContentEditorWidget(int width, int height, const AnnotationPtr& annotation, QWidget* parent = nullptr);

  QString GetContentText() const;
  void SetContentText(const QString& text);
  const AnnotationPtr& GetAnnotation() const { return m_annotation; }
  QLabel* GetAuthorLabel() const { return m_author; }
  QPushButton* GetAcceptButton() const { return m_accept; }
  QPushButton* GetCancelButton() const { return m_cancel; }
  // The reply widgets directly under the text, in order.
  QVector<AnnotationReplayWidget*> GetReplyWidgets() const;
  // Every reply widget, nested ones after their parent.
  QVector<AnnotationReplayWidget*> GetAllReplayWidgets() const;
  // The reply widgets again from the document (after a reply was added or
  // deleted); typed but unaccepted reply texts are dropped.
  void ReloadReplies();

public slots:
  // Asks, on the reply's behalf, that a direct reply be deleted.
  void EmitDeleteReplay(AnnotationReplayWidget* reply) { emit RemoveReply(reply); }

signals:
  void Accepted();
  void Rejected();
  void RequestAddReplay(AnnotationPtr annotation);
  // A direct reply asks to be deleted.
  void RemoveReply(AnnotationReplayWidget* reply);
  // A reply nested under parentReply asks to be deleted.
  void RemoveReply(AnnotationReplayWidget* parentReply, AnnotationReplayWidget* reply);

private:
  QLabel* m_author = nullptr;
  QLabel* m_date;
  QPushButton* m_accept;
  QPushButton* m_cancel;
  QPlainTextEdit* m_text;
  QSplitter* m_replies;
  AnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
