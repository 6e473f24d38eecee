#pragma once
// A font the application offers the user: one already in a document, one of
// the 14 standard fonts, or one installed on the system. All answer to their
// name; only a document font has a library font behind it (test the kind
// first).
#include "pdf/dal/Font.h"

#include <QString>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class PdfFont {
public:
  enum Kind : quint32 { DocumentFont = 1, StandardFont = 2, SystemFont = 3 };
  typedef std::shared_ptr<const PdfFont> ConstPtr;

  explicit PdfFont(Kind kind) : m_kind(kind) {}
  Kind GetKind() const { return m_kind; }
  virtual QString GetName() const = 0;
  // The document's library font; empty for the kinds that have none.
  virtual MUZ::DAL::Font::ConstPtr GetFont() const = 0;
  // Declared after the two operations, which keep the first places of the
  // table of virtual functions.
  virtual ~PdfFont() {}

private:
  Kind m_kind;
};

} // namespace Vyk
} // namespace Brevanteclor
