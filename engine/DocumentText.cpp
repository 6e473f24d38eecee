// Copy as text: the plain-text entry points of the engine document.
#include "engine/Document.h"

#include "engine/ConversionPages.h"
#include "engine/PDF2Text.h"
#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

void Document::ConvertToTXT(std::wstring& out, ProgressMonitor* monitor, void*) {
  if (CSMode || !IsAnythingSelected())
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  GetSelections(selections);
  ConversionPages pages, none;
  DocSelectionsToConversionPages(this, selections, pages);
  PDF2Text(pages, none, GetOptions(), std::wstring(), out, monitor);
}

void Document::ConvertToTXT(const std::wstring& path, ProgressMonitor* monitor) {
  if (CSMode || !IsAnythingSelected())
    WRT_THROW(operationNotAvailable);
  DocSelections selections;
  GetSelections(selections);
  ConversionPages pages, none;
  DocSelectionsToConversionPages(this, selections, pages);
  std::wstring discarded;
  PDF2Text(pages, none, GetOptions(), path, discarded, monitor);
}

} // namespace WRT
} // namespace Brevanteclor
