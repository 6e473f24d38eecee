// The fonts of a PdfDocument: listing the document's and the system's, and
// adding a system or standard font.
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfSysFont.h"
#include "pdf/dal/Document.h"

#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kFontsSource[] = "Vyk/Wrappers/pdfdocument";

// Logs (the source unit, the operation's own line and signature), hands a
// copy to errors, raises again.
template <class F> void ReportedFontFailure(KOB::Errors* errors, const char* function, int line, F work) {
  try {
    work();
  } catch (const KOB::Errors& e) {
    LogStream(MessagesLogger::BeginEntry(kFontsSource, line, function)) << ErrorsToQString(e);
    if (errors)
      *errors = e;
    throw;
  } catch (...) {
    LogStream(MessagesLogger::BeginEntry(kFontsSource, line, function)) << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line);
    throw;
  }
}

// Fonts of one name are all kept: the entry joins those under its name.
// Qt 5.15 marks QMap's multi-insertion deprecated, but callers hand in maps
// of this type, which the font combo boxes take as they are.
template <class Font>
void InsertKeepingOthers(QMap<QString, std::shared_ptr<const Font>>& fonts, const QString& name,
                         const std::shared_ptr<const Font>& font) {
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  fonts.insertMulti(name, font);
  QT_WARNING_POP
}

bool IsFontAmong(const MUZ::DAL::Font::Ptr& font, const std::vector<MUZ::DAL::Font::Ptr>& fonts) {
  for (const MUZ::DAL::Font::Ptr& other : fonts)
    if (other && font->GetFontADP() && other->GetFontADP() == font->GetFontADP())
      return true;
  return false;
}
} // namespace

void PdfDocument::GetDocumentFonts(QMap<QString, std::shared_ptr<const PdfDocFont>>& fonts,
                                   KOB::Errors* errors) const {
  ReportedFontFailure(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    std::vector<MUZ::DAL::Font::Ptr> found;
    {
      NativeAccess access(const_cast<PdfDocument*>(this));
      m_pdf->GetDocumentFonts(found);
    }
    for (const MUZ::DAL::Font::Ptr& font : found) {
      auto wrapped = std::make_shared<const PdfDocFont>(font);
      InsertKeepingOthers(fonts, wrapped->GetName(), wrapped);
    }
  });
}

void PdfDocument::GetSystemFonts(QMap<QString, std::shared_ptr<const PdfSysFont>>& fonts,
                                 KOB::Errors* errors) const {
  ReportedFontFailure(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    std::vector<std::pair<std::string, std::wstring>> found;
    {
      NativeAccess access(const_cast<PdfDocument*>(this));
      m_pdf->GetSystemFonts(found);
    }
    for (const auto& pair : found)
      InsertKeepingOthers(fonts, QString::fromStdString(pair.first),
                          std::make_shared<const PdfSysFont>(pair.first, pair.second));
  });
}

void PdfDocument::AddSystemFont(const std::string& name, const std::wstring& wideName, QString& fontName,
                                std::shared_ptr<const PdfDocFont>& font, bool& isNew, KOB::Errors* errors) {
  Q_UNUSED(name);
  fontName.clear();
  isNew = true;
  ReportedFontFailure(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    MUZ::DAL::Font::Ptr added;
    {
      NativeAccess access(this);
      std::vector<MUZ::DAL::Font::Ptr> before;
      m_pdf->GetDocumentFonts(before);
      // Referred to by name, not embedded: the saved file stays small and a
      // reader takes the font from its own system.
      added = m_pdf->AddSystemFont(wideName, false);
      isNew = !IsFontAmong(added, before);
      fontName = QString::fromStdString(added->GetName());
    }
    font = std::make_shared<const PdfDocFont>(added);
  });
}

void PdfDocument::AddStandardFont(MUZ::DAL::StandardFont standardFont, QString& fontName,
                                  std::shared_ptr<const PdfDocFont>& font, bool& isNew, KOB::Errors* errors) {
  fontName.clear();
  isNew = true;
  ReportedFontFailure(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    MUZ::DAL::Font::Ptr added;
    {
      NativeAccess access(this);
      std::vector<MUZ::DAL::Font::Ptr> before;
      m_pdf->GetDocumentFonts(before);
      added = m_pdf->AddStandardFont(standardFont);
      isNew = !IsFontAmong(added, before);
      fontName = QString::fromStdString(added->GetName());
    }
    font = std::make_shared<const PdfDocFont>(added);
  });
}

} // namespace Vyk
} // namespace Brevanteclor
