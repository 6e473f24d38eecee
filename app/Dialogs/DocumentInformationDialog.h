#pragma once
// "Document Information": title, author, subject and keywords, read-only here.
#include "app/Dialogs/Dialog.h"

#include <QMap>

namespace Brevanteclor {
namespace Vyk {

class LineEdit;
class StandardButton;
class TextEdit;

class DocumentInformationDialog : public Dialog {
  Q_OBJECT
public:
  explicit DocumentInformationDialog(QWidget* parent);
  // Fills the fields and runs the dialog until it is closed.
  void ShowInformation(bool editable, const QMap<QString, QString>& info);
  int exec() override;
  // The map last shown.
  QMap<QString, QString> GetInformation() const { return m_information; }

  LineEdit* GetTitleEdit() const { return m_title; }
  LineEdit* GetAuthorEdit() const { return m_author; }
  LineEdit* GetSubjectEdit() const { return m_subject; }
  TextEdit* GetKeywordsEdit() const { return m_keywords; }
  StandardButton* GetButton() const { return m_button; }

private:
  LineEdit* m_title;
  LineEdit* m_author;
  LineEdit* m_subject;
  TextEdit* m_keywords;
  StandardButton* m_button;
  QMap<QString, QString> m_information;
};

} // namespace Vyk
} // namespace Brevanteclor
