// The first start as the Qt window paints it, offscreen: after the data folder is chosen,
// the launcher's menu stands on a clean screen, nothing of the chooser's table beside it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTimer>
#include <filesystem>

#include "platform/program_state.h"
#include "platform/qt/qt_window.h"
#include "support/test_support.h"
#include "workflow/launcher.h"
#include "../../platform/qt/qt_app.h"

namespace kov {
namespace {

TEST(QtFirstStart, LauncherAfterTheFolderChooserStandsOnACleanScreen) {
  test::qt_app();
  reset_program_state();
  CoverArea = 1;
  ProgramTitle = "ＫＯＶ－Fs Ⅱ";
  test::TempDir dir;
  std::filesystem::create_directory("DATA");
  QtWindow qw;
  set_window(&qw.window());

  // The menu is photographed while it waits with its star on entry 1, then left with 3.
  QImage shot;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!shot.isNull()) return;
    bool menu = qw.window().row_text(3, 17, 2) == "★";
    if (menu) shot = qw.grab().convertToFormat(QImage::Format_RGB32);
    if (menu || ++ticks > 2000) {
      if (!menu) ADD_FAILURE() << "the launcher's menu never came";
      QKeyEvent three(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
      QCoreApplication::sendEvent(qw.widget(), &three);
    }
  });
  timer.start();
  qw.window().queue_key("\r");  // the first-start chooser: DATA
  std::string data;
  MAIN_SELECT(data);
  set_window(nullptr);
  reset_program_state();
  ProgramTitle.clear();
  EXPECT_EQ(data, "DATA\\");
  ASSERT_FALSE(shot.isNull());
  shot.save(QString::fromStdString(std::string(KOV_BINARY_DIR) + "/tests/workflow/qt_first_start_launcher.png"));

  // Right of and below the cover panel (0, 0)-(664, 434) the window is all background.
  const QRgb background = qRgb(0, 0, 128);
  int off = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((x > 664 || y > 434) && shot.pixel(x, y) != background && off++ == 0) first_x = x, first_y = y;
  EXPECT_EQ(off, 0) << "first at " << first_x << "," << first_y;
}

}  // namespace
}  // namespace kov
