#pragma once
// "Document Information": title, author, subject and keywords, read-only here.
#include "app/Dialogs/Dialog.h"

#include <QMap>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Brevanteclor {
namespace Vyk {

class DocumentInformationDialog : public Dialog {
  Q_OBJECT
public:
  explicit DocumentInformationDialog(QWidget* parent);
  int Exec(bool editable, const QMap<QString, QString>& info);
  // Fills the fields and runs the dialog until it is closed.
  void ShowInformation(bool editable, const QMap<QString, QString>& info) { Exec(editable, info); }
  // The map last shown.
  QMap<QString, QString> GetInformation() const { return m_information; }
  // Fills the fields without running the dialog.
  void Fill(bool editable, const QMap<QString, QString>& info);

  QLineEdit* GetTitleEdit() const { return m_title; }
  QLineEdit* GetAuthorEdit() const { return m_author; }
  QLineEdit* GetSubjectEdit() const { return m_subject; }
  QPlainTextEdit* GetKeywordsEdit() const { return m_keywords; }
  QPushButton* GetButton() const { return m_button; }

private:
  QLineEdit* m_title;
  QLineEdit* m_author;
  QLineEdit* m_subject;
  QPlainTextEdit* m_keywords;
  QPushButton* m_button;
  QMap<QString, QString> m_information;
};

} // namespace Vyk
} // namespace Brevanteclor
