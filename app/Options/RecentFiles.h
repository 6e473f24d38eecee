#pragma once
// The list of recently opened files, kept in the main interface options.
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
  int Count() const { return m_files.size(); }
  QStringList GetFiles() const { return m_files; }
  void Add(const QString& path);

public slots:
  void Clear();

signals:
  void Changed();

private:
  RecentFiles() = default;
  QStringList m_files;
};

} // namespace Vyk
} // namespace Brevanteclor
