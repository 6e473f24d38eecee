#include "app/Options/OptionsFile.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Options/XmlSettings.h"
#include "common/Errors.h"
#include "common/XMLNode.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Option files are a few kilobytes; anything much larger is not ours.
const qint64 kMaxOptionsFileBytes = 4 << 20;
const int kMaxOptionsDepth = 16;
const int kMaxOptionsElements = 20000;
} // namespace

std::unique_ptr<KOB::XML::Doc> OptionsFile::Read(const QString& path, bool* damaged) {
  if (damaged)
    *damaged = false;
  const QFileInfo info(path);
  if (!info.isFile())
    return nullptr;
  bool broken = info.size() > kMaxOptionsFileBytes;
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly))
    bytes = file.read(kMaxOptionsFileBytes);
  else
    broken = true;
  // The elements are copied as they stream in, so that a cut or damaged file
  // still gives what came before the damage.
  std::unique_ptr<KOB::XML::Doc> doc;
  std::vector<KOB::XML::Node> open;
  int elements = 0;
  QXmlStreamReader reader(bytes);
  try {
    while (!reader.atEnd() && !broken) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token == QXmlStreamReader::StartElement) {
        const std::wstring name = reader.name().toString().toStdWString();
        if (++elements > kMaxOptionsElements || int(open.size()) >= kMaxOptionsDepth) {
          broken = true;
          break;
        }
        if (!doc) {
          doc.reset(new KOB::XML::Doc(name, std::string()));
          open.push_back(doc->GetRootNode());
        } else if (open.empty()) {
          broken = true;
          break;
        } else {
          open.push_back(open.back().Add(name));
        }
        for (const QXmlStreamAttribute& a : reader.attributes())
          if (a.qualifiedName() != QLatin1String("xml:lang"))
            open.back().AddAttribute(a.qualifiedName().toString().toStdWString(), a.value().toString().toStdWString());
      } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
        if (!open.empty())
          open.back().SetValue(open.back().GetValue() + reader.text().toString().toStdWString());
      } else if (token == QXmlStreamReader::EndElement) {
        if (!open.empty())
          open.pop_back();
      } else if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
        // Nothing of ours declares a document type or entities.
        broken = true;
      }
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    broken = true;
  }
  if (reader.hasError())
    broken = true;
  if (!doc) {
    broken = true;
    doc.reset(new KOB::XML::Doc(L"NoRoot", std::string()));
  }
  if (broken)
    VYK_LOG << "The options file" << path << "is damaged; what was read before the damage is used";
  if (damaged)
    *damaged = broken;
  return doc;
}

KOB::XML::Doc OptionsFile::NewDocument() { return KOB::XML::Doc(RootName(), "en-CA"); }

bool OptionsFile::Write(const QString& path, const KOB::XML::Doc& doc, bool keepBackup, bool quiet) {
  if (path.isEmpty())
    return false;
  if (keepBackup && QFileInfo(path).isFile() && !XmlSettings::KeepBackup(path) && !quiet)
    VYK_LOG << "No copy of the damaged file" << path << "could be kept";
  try {
    doc.Save(path.toStdWString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
  } catch (const KOB::Errors& errors) {
    if (!quiet)
      VYK_LOG << ErrorsToQString(errors);
  } catch (const std::exception& e) {
    if (!quiet)
      VYK_LOG << e.what();
  }
  return false;
}

bool OptionsFile::Descend(KOB::XML::Node& node, const wchar_t* name) {
  if (!node.Has(name))
    return false;
  node = node.Get(name);
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
