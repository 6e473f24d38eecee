#pragma once
// The document a decode filter reads indirect parameter values through.
// Filters called without one (inline images, form-data files, tests) still
// work until a parameter is indirect.

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;

namespace Filter {

class DocPtr {
public:
  explicit DocPtr(const Document* document) : m_document(document) {}

  // The document; "MUZ::ERR_PDF_SYNTAX" when there is none, because an indirect
  // value then cannot be resolved.
  const Document* operator->() const;

private:
  const Document* m_document;
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
