/*
 * Strips white space in place: simplified() turns tabs and newlines into plain spaces, which
 * remove() then deletes.
 */
#include "app/Dialogs/URIValidator.h"

namespace Brevanteclor {
namespace Vyk {

URIValidator::URIValidator(QObject* parent) : QValidator(parent) {}

QValidator::State URIValidator::validate(QString& input, int&) const {
  input = input.simplified();
  input.remove(QChar(u' '));
  return Acceptable;
}

} // namespace Vyk
} // namespace Brevanteclor
