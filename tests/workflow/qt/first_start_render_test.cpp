// The first start as the Qt window paints it, offscreen: after the data folder is chosen,
// the launcher's menu stands on a clean screen, nothing of the chooser's table beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_state.h"
#include "platform/qt/qt_window.h"
#include "support/test_support.h"
#include "workflow/launcher.h"
#include "../../platform/qt/qt_app.h"
#include "../../platform/qt/qt_photograph.h"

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
  qw.window().queue_key("\r");  // the first-start chooser: DATA
  std::string data;
  const QImage shot = test::photograph_when(
      qw, [&] { return qw.window().row_text(3, 17, 2) == "★"; }, Qt::Key_3, QStringLiteral("3"),
      [&] { MAIN_SELECT(data); }, "the launcher's menu never came");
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
