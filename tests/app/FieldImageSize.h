#pragma once
// The pixel size of the images a field last prepared or drew: kept by the
// field for its kinds' drawing only, read here through its members.
#include "app/AcroForms/AcroFormField.h"

#include <QSize>

namespace Brevanteclor {

struct FieldImageSize : Vyk::AcroFormField {
  static QSize Of(const Vyk::AcroFormField& field) {
    return QSize(field.*(&FieldImageSize::m_imageWidth), field.*(&FieldImageSize::m_imageHeight));
  }
};

} // namespace Brevanteclor
