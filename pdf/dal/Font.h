#pragma once
// A font dictionary of an open document, as the application and the text
// model hold it. Building one changes nothing in the document.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Font {
public:
  typedef std::shared_ptr<Font> Ptr;

  // "MUZ::ERR_WRONG_PARAM" for an empty core or font, or a direct font
  // dictionary (only an indirect one can be shared by name and resource).
  Font(Core::Ptr core, ADP::Dictionary_FontPtr font);

  const Core::Ptr& GetCore() const { return m_core; }
  const ADP::Dictionary_FontPtr& GetFontADP() const { return m_font; }
  // The /BaseFont name.
  std::string GetName() const;
  // The use count of a system font added to the document, -1 for any other.
  int64_t GetRefCount() const;

private:
  Core::Ptr m_core;
  ADP::Dictionary_FontPtr m_font;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
