// A stand-in for a file manager in window tests: a small window named "Drag
// Source" that, when pressed, drags the files named on its command line (as
// text/uri-list, the way file managers offer them) until the button is let
// go, then prints the action the target took ("copy", "move", "none"). It
// stays until ended: the target reads the dragged data from it after the
// drop. While dragging it prints "over ACTION" each time the window under the
// pointer changes its answer, so a test lets go only once the target has
// answered (the X drag protocol is a conversation: a release before the
// target's answer cancels the drop).
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace DragSourceTool {

class Source : public QWidget {
public:
  explicit Source(const QList<QUrl>& urls) : m_urls(urls) {
    setWindowTitle("Drag Source");
    resize(160, 120);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton)
      return;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setUrls(m_urls);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
      std::printf("over %s\n", Name(action));
      std::fflush(stdout);
    });
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    std::printf("%s\n", Name(action));
    std::fflush(stdout);
  }

private:
  static const char* Name(Qt::DropAction action) {
    return action == Qt::CopyAction ? "copy" : action == Qt::MoveAction ? "move" : "none";
  }
  QList<QUrl> m_urls;
};

} // namespace DragSourceTool

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> urls;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // Plain paths are local files; anything with a scheme is passed as it is.
    urls << (arg.contains("://") ? QUrl(arg) : QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath()));
  }
  DragSourceTool::Source source(urls);
  source.move(0, 0);
  source.show();
  return app.exec();
}
