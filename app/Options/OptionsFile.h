#pragma once
// Reading and writing the option files whose root element is "Vyk". A damaged
// file gives the elements read before the damage (and is logged); its owner
// keeps a copy as NAME.bak before the file is written again. Writing replaces
// the file whole (a new file renamed over it), readable by the user only.
#include "common/XMLDoc.h"

#include <QString>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class OptionsFile {
public:
  // The root element every option file of this kind has.
  static const wchar_t* RootName() { return L"Vyk"; }

  // Null when the file is missing or not a file. Otherwise what parsed (an
  // empty document named after a missing root when nothing did); damaged
  // tells whether the file was read whole.
  static std::unique_ptr<KOB::XML::Doc> Read(const QString& path, bool* damaged);
  // A new document with the root and its language.
  static KOB::XML::Doc NewDocument();
  // Writes doc to path; keepBackup first copies the existing file to
  // NAME.bak. False (logged) on failure, the old file then as it was.
  // quiet: nothing is logged (for an owner whose failures end silently).
  static bool Write(const QString& path, const KOB::XML::Doc& doc, bool keepBackup, bool quiet = false);
  // The child called name of node, or of a missing node: false.
  static bool Descend(KOB::XML::Node& node, const wchar_t* name);
};

} // namespace Vyk
} // namespace Brevanteclor
