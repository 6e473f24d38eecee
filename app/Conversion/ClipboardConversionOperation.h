#pragma once
// A copy to the clipboard: which forms of the selection to make, and after
// the run the bytes of each (UTF-8 plain text, RTF, tab-separated rows).
#include "app/Conversion/ConversionOperation.h"

#include <QByteArray>

namespace Brevanteclor {
namespace Vyk {

class ClipboardConversionOperation : public ConversionOperation {
public:
  ClipboardConversionOperation(bool text_, bool richText_, bool table_)
      : ConversionOperation(0), text(text_), richText(richText_), table(table_) {}

  bool text;
  bool richText;
  bool table;
  QByteArray textData;
  QByteArray rtfData;
  QByteArray tableData;
};

} // namespace Vyk
} // namespace Brevanteclor
