#pragma once
// Stand-in for the shell's signing options until they come: the default
// certificate file and signing type, written to
// "Options.PDFSigning.Signature.xml" in the user folder. No password is ever
// held or written.
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class PDFSigningOptions {
public:
  enum SigningType : int { DigSigOnly = 0, Both = 1, None = 2 };

  static QString FilePath();
  void Load();
  void Save() const;
  QString GetCertificateFilePath() const { return m_certificatePath; }
  void SetCertificateFilePath(const QString& path) { m_certificatePath = path; }
  SigningType GetSigningType() const { return m_type; }
  // None forgets the stored path.
  void SetSigningType(SigningType type);

private:
  QString m_certificatePath;
  SigningType m_type = None;
};

} // namespace Vyk
} // namespace Brevanteclor
