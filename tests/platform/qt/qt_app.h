// The QApplication of the Qt tests, on the offscreen platform.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace kov::test {

inline QApplication& qt_app() {
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace kov::test
