#pragma once
// A link label for a file: shows the file name, shortened in the middle to the
// label's width, with the whole path as link and tool tip.
#include "app/Widgets/LinkLabel.h"

namespace Brevanteclor {
namespace Vyk {

class FilePathLinkLabel : public LinkLabel {
  Q_OBJECT
public:
  FilePathLinkLabel(const QString& path, QWidget* parent);
  void SetFilePath(const QString& path);

protected:
  void showEvent(QShowEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
