#pragma once
// Every file and folder choice of the application: the platform file dialogs,
// opening in the folder the user chose last when the caller names none (a
// null folder; an empty but non-null one is passed on as it is), and
// remembering the folder of every successful choice. Paths come back with
// native separators; a cancelled dialog gives a null string or an empty list
// and remembers nothing. GUI thread only.
#include <QString>
#include <QStringList>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class FileDialogHelper {
public:
  // fileName: a proposed name (placed in the folder) or a full path (kept).
  static QString GetSaveFileName(QWidget* parent, const QString& fileName, const QString& filter,
                                 QString* selectedFilter, const QString& folder = QString(),
                                 bool dontConfirmOverwrite = false);
  static QString GetOpenFileName(QWidget* parent, const QString& filter, QString* selectedFilter,
                                 const QString& folder = QString());
  // The folder of the first chosen file is remembered.
  static QStringList GetOpenFileNames(QWidget* parent, const QString& filter, QString* selectedFilter,
                                      const QString& folder = QString());
  static QString GetExistingDirectory(QWidget* parent, const QString& folder = QString());
};

} // namespace Vyk
} // namespace Brevanteclor
