#pragma once
// The editor a pop-up note shows: author, date, accept and cancel buttons and
// the text as plain text. It writes nothing into the document: whoever shows
// it reads the text back when the edit is accepted.
#include "app/Annotations/Annotation.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace Brevanteclor {
namespace Vyk {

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

signals:
  void Accepted();
  void Rejected();

private:
  QLabel* m_author = nullptr;
  QLabel* m_date;
  QPushButton* m_accept;
  QPushButton* m_cancel;
  QPlainTextEdit* m_text;
  AnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
