#pragma once
// Keeps white space out of a typed, pasted or dropped address. Every input is
// acceptable; whether the address may be used is AddLinkDialog's question.
#include <QValidator>

namespace Brevanteclor {
namespace Vyk {

class URIValidator : public QValidator {
  Q_OBJECT
public:
  explicit URIValidator(QObject* parent);
  State validate(QString& input, int& pos) const override;
};

} // namespace Vyk
} // namespace Brevanteclor
