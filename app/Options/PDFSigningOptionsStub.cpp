#include "app/Options/PDFSigningOptionsStub.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Options/XmlSettings.h"

#include <QFileInfo>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char* const kWords[] = {"DigSigOnly", "Both", "None"};
}

QString PDFSigningOptions::FilePath() { return GetUserDirPath(true) + "Options.PDFSigning.Signature.xml"; }

void PDFSigningOptions::SetSigningType(SigningType type) {
  m_type = type;
  if (type == None)
    m_certificatePath.clear();
}

void PDFSigningOptions::Load() {
  m_certificatePath.clear();
  m_type = None;
  if (!QFileInfo(FilePath()).isFile())
    return;
  XmlSettings settings(FilePath());
  if (settings.status() != QSettings::NoError)
    return;
  const QString word = settings.value("SigningType").toString();
  for (int type = DigSigOnly; type <= None; ++type)
    if (word == kWords[type])
      m_type = static_cast<SigningType>(type);
  if (m_type != None)
    m_certificatePath = settings.value("CertificateFilePath").toString();
}

void PDFSigningOptions::Save() const {
  XmlSettings settings(FilePath());
  settings.setValue("SigningType", kWords[m_type]);
  settings.setValue("CertificateFilePath", m_certificatePath);
  settings.sync();
}

} // namespace Vyk
} // namespace Brevanteclor
