// The least a Qt widgets window does to show a page: a main window at the
// size ours opens with, one widget that paints a picture drawn beforehand,
// Qt's raster drawing as ours. bench/window_first_page.py --bare runs it
// beside ours and the mupdf viewer: what any Qt widgets window costs before
// its own work.
//   bare_window PICTURE        (a line in $TOVI_TEST_PROBE once painted)
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace {

class PageWidget : public QWidget {
 public:
  explicit PageWidget(QImage page, QWidget* parent) : QWidget(parent), m_page(std::move(page)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x52, 0x52, 0x52));
    painter.drawImage((width() - m_page.width()) / 2, 10, m_page);
    if (m_reported || m_page.isNull())
      return;
    m_reported = true;
    // As the window's probe: written once the paint is done.
    QTimer::singleShot(0, [] {
      QFile probe(qEnvironmentVariable("TOVI_TEST_PROBE"));
      if (probe.fileName().isEmpty() || !probe.open(QIODevice::Append))
        return;
      probe.write("{\"onScreen\":[[1,0,0,0,0,true]]}\n");
    });
  }

 private:
  QImage m_page;
  bool m_reported = false;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setCentralWidget(new PageWidget(QImage(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()), &window));
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size = free.size() * 4 / 5;
  window.setGeometry(QRect(free.center() - QPoint(size.width() / 2, size.height() / 2), size));
  auto* quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), &window);
  QObject::connect(quit, &QShortcut::activated, &app, &QApplication::quit);
  window.show();
  return app.exec();
}
