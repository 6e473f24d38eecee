#pragma once
// Scripted answers to the modal dialogs of a test.
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace AppTest {

// Answers the modal dialogs that appear, one step per new dialog, in order.
// Each step runs queued, outside the poll, so that it may open the next one.
class ModalScript {
public:
  typedef std::function<void(QWidget*)> Step;
  // expected: for each step, the class name the dialog's ends with (other
  // modal widgets are left alone); empty: any.
  explicit ModalScript(QList<Step> steps, QStringList expected = QStringList())
      : m_steps(std::move(steps)), m_expected(std::move(expected)) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this]() { Poll(); });
    m_timer.start();
  }
  int Done() const { return m_done; }
  QStringList seen;

private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (m_pending || !modal || !modal->isVisible() || modal == m_last || m_steps.isEmpty())
      return;
    if (!m_expected.isEmpty() && !QString(modal->metaObject()->className()).endsWith(m_expected.first()))
      return;
    if (!m_expected.isEmpty())
      m_expected.removeFirst();
    m_last = modal;
    // A dialog shown again after it finished (a prompt asked once more) is a
    // new step.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      QObject::connect(dialog, &QDialog::finished, &m_timer, [this, dialog]() {
        if (m_last == dialog)
          m_last = nullptr;
      });
    seen << modal->metaObject()->className();
    Step step = m_steps.takeFirst();
    QPointer<QWidget> target(modal);
    m_pending = true;
    QTimer::singleShot(0, &m_timer, [this, step, target]() {
      m_pending = false;
      if (target)
        step(target);
      ++m_done;
    });
  }
  QList<Step> m_steps;
  QStringList m_expected;
  QPointer<QWidget> m_last;
  QTimer m_timer;
  int m_done = 0;
  bool m_pending = false;
};

// Watchers that other tests left waiting for a modal dialog that never came
// would take this test's dialogs: let them take throwaway ones first.
inline void DrainModalWatchers() {
  for (int round = 0; round < 4; ++round) {
    QDialog bait;
    QTimer::singleShot(120, &bait, &QDialog::reject);
    bait.exec();
  }
}

inline void Press(QWidget* box, const QString& text) {
  for (QPushButton* button : box->findChildren<QPushButton*>())
    if (button->text().remove('&') == text) {
      button->click();
      return;
    }
  ADD_FAILURE() << "no button " << text.toStdString() << " in " << box->metaObject()->className() << ": "
                << AppTest::BoxText(box).toStdString();
}

} // namespace AppTest
