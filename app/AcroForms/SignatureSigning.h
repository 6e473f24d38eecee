#pragma once
// The road of a click on an unsigned signature field: asked first (only Yes
// goes on; the question says when pending changes are saved too), then the
// signing dialog, the signing in the field and the save that computes the
// signature. Every failure is shown in an error box and ends the road with
// the document unsaved. The certificate password is wiped when the road ends.
#include "app/AcroForms/SignatureAcroForm.h"

#include <functional>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class SignatureSigning {
public:
  enum Outcome { NotSigned, SignedAndSaved, SignedNotSaved };
  // save writes the signed document as the view saves it (a file that cannot
  // be written asks for another name) and shows its own failures; without it
  // the document saves in place. SignedNotSaved: the signature is in the
  // document, which still has to be saved.
  static Outcome Run(QWidget* parent, PdfDocument* document, bool documentModified, const SignatureAcroFormPtr& field,
                     const std::function<bool()>& save = {});
};

} // namespace Vyk
} // namespace Brevanteclor
