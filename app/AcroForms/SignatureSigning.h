#pragma once
// The road of a click on an unsigned signature field: asked first (only Yes
// goes on; the question says when pending changes are saved too), then the
// signing dialog, the signing in the field and the save that computes the
// signature. Every failure is shown in an error box and ends the road with
// the document unsaved. The certificate password is wiped when the road ends.
#include "app/AcroForms/SignatureAcroForm.h"

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class SignatureSigning {
public:
  // True when the field was signed and the document saved.
  static bool Run(QWidget* parent, PdfDocument* document, bool documentModified, const SignatureAcroFormPtr& field);
};

} // namespace Vyk
} // namespace Brevanteclor
