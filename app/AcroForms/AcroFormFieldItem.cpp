#include "app/AcroForms/AcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldItem(AcroFormPtr field, QObject* parent)
    : QObject(parent), m_acroForm(std::move(field)) {}

AcroFormFieldItem::~AcroFormFieldItem() = default;

} // namespace Vyk
} // namespace Brevanteclor
