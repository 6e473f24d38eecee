#pragma once
// The list of recently opened files, newest first, kept in the main interface
// options: at most ten are added (a longer stored list keeps its length, one
// in, one out), with native separators, compared exactly.
#include <QObject>
#include <QStringList>

namespace Brevanteclor {
namespace Vyk {

class RecentFiles : public QObject {
  Q_OBJECT
public:
  static RecentFiles* Instance();
  static void DeleteInstance();

  // Takes the entries from the main interface options (load those first).
  void Load();
  const QStringList& GetFiles() const { return m_files; }
  int Count() const { return m_files.size(); }
  void Add(const QString& path);
  // Hands the list to the main interface options, which write it at the end
  // of the run.
  void Save();

public slots:
  void Clear();

signals:
  void FileAdded(QString path);
  void Cleared();

private:
  RecentFiles() = default;
  QStringList m_files;
};

} // namespace Vyk
} // namespace Brevanteclor
