#pragma once
// What one form submission sends, made on the GUI thread from the library's
// action before the worker starts: the worker reads nothing else.
#include <QObject>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class SubmitActionWorkerData : public QObject {
  Q_OBJECT
public:
  // The submit action's own values (SubmitAction::HTMLSubmitMethod and
  // SubmitAction::Format), kept as numbers so that the worker needs no
  // action header.
  enum Method : int { POST = 0, GET = 1 };
  enum Format : int { FDF = 0, HTML = 1, XFDF = 2, PDF = 3 };

  explicit SubmitActionWorkerData(QWidget* view, QObject* parent = nullptr);

  // Where a progress box shows; not owned.
  QWidget* view = nullptr;
  std::wstring url;
  int method = POST;
  int format = FDF;
  // The FDF or XFDF file, or the URL-encoded pairs of a POST.
  std::string body;
  // The (name, value) pairs of a GET, in the form's order.
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
};

} // namespace Vyk
} // namespace Brevanteclor
