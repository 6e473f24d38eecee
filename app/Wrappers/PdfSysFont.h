#pragma once
// A font installed on the system, as the library lists it: its PostScript
// name and the path of its file. It is in a document only once added there
// (PdfDocument::AddSystemFont).
#include "app/Wrappers/PdfFont.h"

#include <string>

namespace Brevanteclor {
namespace Vyk {

class PdfSysFont : public PdfFont {
public:
  typedef std::shared_ptr<const PdfSysFont> ConstPtr;

  PdfSysFont(std::string name, std::wstring wideName)
      : PdfFont(SystemFont), m_name(std::move(name)), m_wideName(std::move(wideName)) {}
  const std::string& GetUtf8Name() const { return m_name; }
  // What the library adds the font by (its file).
  const std::wstring& GetWideName() const { return m_wideName; }
  QString GetName() const override { return QString::fromStdString(m_name); }
  MUZ::DAL::Font::ConstPtr GetFont() const override { return nullptr; }

private:
  std::string m_name;
  std::wstring m_wideName;
};

} // namespace Vyk
} // namespace Brevanteclor
