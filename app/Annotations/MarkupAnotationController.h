#pragma once
// The markup items' own controller: today it only belongs to its parent;
// every markup request goes through the annotation controller.
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class MarkupAnotationController : public QObject {
  Q_OBJECT
public:
  MarkupAnotationController(QObject* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
