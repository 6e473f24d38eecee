#pragma once
// Files to open: pairs of a local path and a source name (empty for dropped
// files).
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

using FilePathsAndSourceNames = QVector<QPair<QString, QString>>;

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::FilePathsAndSourceNames)
