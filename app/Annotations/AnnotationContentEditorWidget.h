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
class QScrollArea;
class QSplitter;
class QTextEdit;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class AnnotationReplayWidget;
class MarkupAnnotation;
class PixmapButton;

class AnnotationContentEditorWidget : public QWidget {
  Q_OBJECT
public:
  AnnotationContentEditorWidget(int width, int height, AnnotationPtr annotation, QWidget* parent);

  QString GetContentText() const;
  void SetContentText(const QString& text);
  AnnotationPtr GetAnnotation() const { return m_annotation; }
  // The reply widgets directly under the text, in order.
  QVector<AnnotationReplayWidget*> GetReplyWidgets() const;

public slots:
  // Replies are added through the controller; the editor shows the replies
  // as they stood when it was made.
  void AddReplayWidget(MarkupAnnotation* reply) { Q_UNUSED(reply); }
  // Asks that the edited annotation be answered.
  void RequestAddReplay() { emit RequestAddReplay(m_annotation); }
  // Asks, on the reply's behalf, that a direct reply be deleted.
  void EmitDeleteReplay(AnnotationReplayWidget* reply) { emit RemoveReply(reply); }

signals:
  void Accepted();
  void Rejected();
  void RequestAddReplay(AnnotationPtr annotation);
  // A reply nested under parentReply asks to be deleted.
  void RemoveReply(AnnotationReplayWidget* parentReply, AnnotationReplayWidget* reply);
  // A direct reply asks to be deleted.
  void RemoveReply(AnnotationReplayWidget* reply);

private:
  void LeaveKeyboard();

  QLabel* m_author = nullptr;
  QLabel* m_date;
  PixmapButton* m_accept;
  PixmapButton* m_cancel;
  QVBoxLayout* m_contentLayout;
  QScrollArea* m_scrollArea;
  QTextEdit* m_text;
  QSplitter* m_outerSplitter;
  QSplitter* m_replies;
  AnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
