// A photograph of the Qt window taken while a procedure waits for keys in it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_window.h"

namespace kov::test {

// Runs `body`, which waits for keys in the window, while a timer watches it: when `ready`
// first holds the window is photographed and `key` (typed as `text`) is sent; when it never
// holds within about ten seconds, `never` is added as a failure and the key is sent all the
// same. Returns the photograph, null when `ready` never held.
inline QImage photograph_when(QtWindow& qw, const std::function<bool()>& ready, Qt::Key key, const QString& text,
                              const std::function<void()>& body, const char* never) {
  QImage shot;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!shot.isNull()) return;
    const bool now = ready();
    if (now) shot = qw.grab().convertToFormat(QImage::Format_RGB32);
    if (now || ++ticks > 2000) {
      if (!now) ADD_FAILURE() << never;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
      QCoreApplication::sendEvent(qw.widget(), &press);
    }
  });
  timer.start();
  body();
  return shot;
}

}  // namespace kov::test
