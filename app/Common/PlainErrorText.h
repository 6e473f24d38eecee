#pragma once
// What an error box tells a person: a sentence in plain words for the codes
// of an error list, never the codes, functions and lines (those go to the
// log). The first record that has a sentence speaks for the list (records
// are kept oldest first, and the oldest is nearest the cause); a list
// without one gets a fallback sentence.
#include "common/Errors.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class PlainErrorText {
public:
  // The sentence of one code text ("Vyk::ERR_FILE_OPEN", "MUZ::ERR_PDF_SYNTAX",
  // "KOB::aborted"...); empty for a code without one.
  static QString OfCode(const std::string& code);
  // The sentence for the list (the fallback when no record has one).
  static QString Of(const KOB::Errors& errors);
  // The box's text for a failure of an action: its lead ("The file "a.pdf"
  // could not be opened.") and the list's sentence below it.
  static QString Of(const QString& lead, const KOB::Errors& errors);
  // Why a file cannot be opened as a PDF document, read from the file
  // itself: missing, unreadable, empty or not a PDF file; empty when none of
  // these holds.
  static QString WhyFileIsNotPdf(const QString& path);
  static QString Fallback();
};

} // namespace Vyk
} // namespace Brevanteclor
