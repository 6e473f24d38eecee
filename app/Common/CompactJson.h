#pragma once
// JSON text of Qt's JSON values, byte for byte what QJsonDocument::toJson
// gives in its compact form, without building a document: the test probe
// writes a snapshot of the whole window at each change, and Qt's writer
// costs several times the walk of the values.
#include <QByteArray>

class QJsonArray;
class QJsonObject;
class QJsonValue;
class QString;

namespace Brevanteclor {
namespace Vyk {

class CompactJson {
public:
  static void AppendValue(QByteArray& out, const QJsonValue& value);
  static void AppendObject(QByteArray& out, const QJsonObject& object);
  static void AppendArray(QByteArray& out, const QJsonArray& array);
  // A quoted string with the escapes of Qt's writer.
  static void AppendString(QByteArray& out, const QString& text);
  static QByteArray Object(const QJsonObject& object);
};

} // namespace Vyk
} // namespace Brevanteclor
