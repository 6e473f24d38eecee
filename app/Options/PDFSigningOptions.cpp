#include "app/Options/PDFSigningOptions.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Options/OptionsFile.h"
#include "app/Options/XmlValues.h"
#include "common/Errors.h"
#include "common/XMLDoc.h"
#include "common/XMLNode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

PDFSigningOptions& PDFSigningOptions::Instance() {
  static PDFSigningOptions options;
  return options;
}

QString PDFSigningOptions::DefaultPath() {
  try {
    return GetUserDirPath(true) + "Options.PDFSigning.Signature.xml";
  } catch (...) {
    // No user folder: no file to read or write.
    return QString();
  }
}

void PDFSigningOptions::ClearPassword() {
  // Overwritten before it is let go, so that it does not linger in freed memory.
  m_certFilePassword.fill(QChar(0));
  m_certFilePassword.clear();
}

void PDFSigningOptions::Reset() {
  m_imagePath.clear();
  ClearPassword();
  m_certFilePath.clear();
  m_signingType = None;
}

void PDFSigningOptions::SetSigningType(SigningType type) {
  m_signingType = type;
  if (type == DigSigOnly)
    m_imagePath.clear();
  if (type == None) {
    m_imagePath.clear();
    ClearPassword();
    m_certFilePath.clear();
  }
}

PDFSigningOptions::SigningType PDFSigningOptions::SigningTypeFromString(const QString& text) {
  if (text == "DigSigOnly")
    return DigSigOnly;
  if (text == "Both")
    return Both;
  return None;
}

QString PDFSigningOptions::SigningTypeToString(SigningType type) {
  switch (type) {
  case DigSigOnly: return "DigSigOnly";
  case Both: return "Both";
  default: return "None";
  }
}

void PDFSigningOptions::Load() {
  const QString path = DefaultPath();
  if (!path.isEmpty() && QFileInfo(path).isFile())
    Load(path);
  else
    Reset();
}

void PDFSigningOptions::Load(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).exists())
    return;
  Reset();
  // Older versions wrote the certificate's password in the clear: such a
  // file is written again at once without it, and no copy of it is kept.
  QFile raw(path);
  const bool holdsPassword = raw.open(QIODevice::ReadOnly) && raw.readAll().contains("CertFilePassword");
  raw.close();
  m_damaged = false;
  std::unique_ptr<KOB::XML::Doc> doc;
  try {
    doc.reset(new KOB::XML::Doc(QDir::toNativeSeparators(path).toStdWString()));
  } catch (...) {
    // Damaged: the fields stay reset; the file is copied aside before it is
    // written again, unless it holds a password.
    m_loaded = true;
    m_damaged = !holdsPassword;
    m_dropPassword = holdsPassword;
    DropStoredPassword(path);
    return;
  }
  try {
    KOB::XML::Node node = doc->GetRootNode();
    // A file of another kind: read again next time it is needed.
    if (node.GetName() != OptionsFile::RootName())
      return;
    m_dropPassword = holdsPassword;
    for (const wchar_t* name : {L"Options", L"PDFEditing", L"Signing", L"Signature"})
      if (!OptionsFile::Descend(node, name)) {
        m_loaded = true;
        DropStoredPassword(path);
        return;
      }
    QString image;
    XML::GetVar(node, "ImagePath", image);
    m_imagePath = image;
    VYK_DEBUG << "SIG IMAGE PATH 1: " << QDir::toNativeSeparators(image);
    QString type;
    XML::GetVar(node, "SigningType", type);
    SetSigningType(SigningTypeFromString(type));
    XML::GetVar(node, "CertFilePath", m_certFilePath);
    // CertFilePassword, written by older versions, is never taken from a file.
  } catch (...) {
    // A value that cannot be read ends the load silently.
  }
  m_loaded = true;
  DropStoredPassword(path);
}

void PDFSigningOptions::Save() { Save(DefaultPath()); }

void PDFSigningOptions::Save(const QString& path) {
  if (path.isEmpty())
    return;
  try {
    KOB::XML::Doc doc = OptionsFile::NewDocument();
    KOB::XML::Node node = doc.GetRootNode();
    for (const wchar_t* name : {L"Options", L"PDFEditing", L"Signing", L"Signature"})
      node = node.Add(name);
    XML::AddVar(node, "ImagePath", m_imagePath);
    XML::AddVar(node, "SigningType", SigningTypeToString(m_signingType));
    XML::AddVar(node, "CertFilePath", m_certFilePath);
    if (OptionsFile::Write(QDir::toNativeSeparators(path), doc, m_damaged, true))
      m_damaged = false;
  } catch (...) {
    // A failed save is silent.
  }
}

void PDFSigningOptions::DropStoredPassword(const QString& path) {
  if (!m_dropPassword)
    return;
  m_dropPassword = false;
  Save(path);
}

bool PDFSigningOptions::IsReady() {
  if (!m_loaded)
    Load(DefaultPath());
  const bool kindReady = m_signingType == DigSigOnly || (m_signingType == Both && !m_imagePath.isEmpty());
  return kindReady && !m_certFilePassword.isEmpty() && !m_certFilePath.isEmpty();
}

} // namespace Vyk
} // namespace Brevanteclor
