#pragma once
// The images of a page's form fields: one inner vector per field.
#include <QImage>
#include <QMetaType>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {
typedef QVector<QVector<QImage>> ImageVector;
}
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::ImageVector)
