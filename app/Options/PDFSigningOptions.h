#pragma once
// The user's last signing choices, Options.PDFSigning.Signature.xml in the
// user folder: the kind of signature, the certificate file and the picture.
// The certificate's password lives in memory for the run only: it is never
// written, and a password found in an old file is ignored and dropped at the
// next save.
#include <QString>

namespace Brevanteclor {
namespace KOB {
namespace XML {
class Doc;
}
} // namespace KOB
namespace Vyk {

class PDFSigningOptions {
public:
  enum SigningType { DigSigOnly = 0, Both = 1, None = 2 };

  static PDFSigningOptions& Instance();
  virtual ~PDFSigningOptions() = default;

  // Empty texts, no signing.
  void Reset();
  // From the default file (none there: Reset).
  void Load();
  void Load(const QString& path);
  void Save();
  void Save(const QString& path);
  // Signing can start without asking: a certificate with its password, and a
  // picture when the signature shows one.
  bool IsReady();

  QString GetImagePath() const { return m_imagePath; }
  void SetImagePath(const QString& path) { m_imagePath = path; }
  SigningType GetSigningType() const { return m_signingType; }
  // Clears what the kind does not use.
  void SetSigningType(SigningType type);
  QString GetCertFilePath() const { return m_certFilePath; }
  void SetCertFilePath(const QString& path) { m_certFilePath = path; }
  QString GetCertFilePassword() const { return m_certFilePassword; }
  void SetCertFilePassword(const QString& password) { m_certFilePassword = password; }
  bool IsLoaded() const { return m_loaded; }

  // "DigSigOnly" and "Both" (exactly); every other text is None.
  static SigningType SigningTypeFromString(const QString& text);
  static QString SigningTypeToString(SigningType type);
  static QString DefaultPath();

private:
  PDFSigningOptions() = default;
  void ClearPassword();
  void DropStoredPassword(const QString& path);

  bool m_loaded = false;
  QString m_imagePath;
  SigningType m_signingType = DigSigOnly;
  QString m_certFilePassword;
  QString m_certFilePath;
  // The file read was damaged: a copy is kept before it is written again.
  bool m_damaged = false;
  // The file read held a password: it is written again without it.
  bool m_dropPassword = false;
};

} // namespace Vyk
} // namespace Brevanteclor
