#include "app/Options/XmlValues.h"

#include "app/Common/ErrorTexts.h"
#include "common/Errors.h"

#include <cmath>
#include <vector>

namespace Brevanteclor {
namespace Vyk {
namespace XML {

namespace {
const wchar_t kValueEncoding[] = L"encoding";
const wchar_t kValueBase64[] = L"base64";

void CheckValueName(const QString& name, const char* function, int line) {
  if (name.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), function, line);
}

// The first child called name, read as text (decoded when it was encoded).
bool ReadValueText(const KOB::XML::Node& node, const QString& name, QString& text) {
  const std::wstring wide = name.toStdWString();
  if (!node.Has(wide))
    return false;
  const KOB::XML::Node child = node.Get(wide);
  text = QString::fromStdWString(child.GetValue());
  if (child.HasAttribute(kValueEncoding) && child.GetAttributeValue(kValueEncoding) == kValueBase64)
    text = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
  return true;
}

void WriteValueText(KOB::XML::Node& node, const QString& name, const QString& text) {
  KOB::XML::Node child = node.Add(name.toStdWString());
  if (IsSafeText(text)) {
    child.SetValue(text.toStdWString());
  } else {
    child.AddAttribute(kValueEncoding, kValueBase64);
    child.SetValue(QString::fromLatin1(text.toUtf8().toBase64()).toStdWString());
  }
}
} // namespace

bool IsSafeText(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    const ushort c = text.at(i).unicode();
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF)
      return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
        return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

bool GetVar(const KOB::XML::Node& node, const QString& name, QString& value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  return ReadValueText(node, name, value);
}

bool GetVar(const KOB::XML::Node& node, const QString& name, int& value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  QString text;
  if (!ReadValueText(node, name, text))
    return false;
  bool ok = false;
  value = text.toInt(&ok, 10);
  return ok;
}

bool GetVar(const KOB::XML::Node& node, const QString& name, bool& value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  QString text;
  if (!ReadValueText(node, name, text))
    return false;
  if (text.compare("true", Qt::CaseInsensitive) == 0 || text == "1") {
    value = true;
    return true;
  }
  if (text.compare("false", Qt::CaseInsensitive) == 0 || text == "0") {
    value = false;
    return true;
  }
  return false;
}

bool GetVar(const KOB::XML::Node& node, const QString& name, double& value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  QString text;
  if (!ReadValueText(node, name, text))
    return false;
  bool ok = false;
  value = text.toDouble(&ok);
  return ok;
}

void AddVar(KOB::XML::Node& node, const QString& name, const QString& value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  WriteValueText(node, name, value);
}

void AddVar(KOB::XML::Node& node, const QString& name, int value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  WriteValueText(node, name, QString("%1").arg(value));
}

void AddVar(KOB::XML::Node& node, const QString& name, bool value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  WriteValueText(node, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void AddVar(KOB::XML::Node& node, const QString& name, double value) {
  CheckValueName(name, __PRETTY_FUNCTION__, __LINE__);
  // Never a non-finite number in a file.
  WriteValueText(node, name, QString("%1").arg(std::isfinite(value) ? value : 0.0));
}

} // namespace XML
} // namespace Vyk
} // namespace Brevanteclor
