// A clear after a list chooser, as the Qt window paints it offscreen: the chooser leaves its
// highlight colour set, and the clear must still paint the whole window in the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../platform/qt/qt_app.h"
#include "../../platform/qt/qt_photograph.h"
#include "platform/program_state.h"
#include "platform/qt/qt_window.h"
#include "screen/data_folder_menu.h"
#include "screen/list_chooser.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

const QRgb kBackground = qRgb(0, 0, 128);  // colour 2

class QtClear : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    CoverArea = 1;
    set_window(&qw.window());
  }
  void TearDown() override {
    set_window(nullptr);
    reset_program_state();
  }
  QImage image() { return qw.grab().convertToFormat(QImage::Format_RGB32); }
  // Keeps the image under tests/screen of the build for a look at it.
  void keep(const QImage& img, const char* name) {
    img.save(QString::fromStdString(std::string(KOV_BINARY_DIR) + "/tests/screen/" + name));
  }
  // The first pixel of rows [from, to) of cells that is not the background; (-1, -1) when none.
  QPoint first_off_background(const QImage& img, int from_row, int to_row) {
    const int ch = qw.window().cell_height();
    for (int y = from_row * ch; y < to_row * ch && y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != kBackground) return {x, y};
    return {-1, -1};
  }

  QApplication& app = qt_app();  // before the window
  QtWindow qw;
};

TEST_F(QtClear, ClearAfterAChooserPaintsEveryPixelInTheBackground) {
  const std::vector<std::string> headers = {"", " 名前"}, pictures = {"", " &          & "};
  const CellTable cells = {{}, {"", "DATA"}, {"", "WORK"}};
  for (int row_colour : {6, 7}) {  // the folder chooser's and the model chooser's rows
    qw.window().cls();
    qw.window().queue_key("\r");
    int row = 1;
    INP_COLUMS(3, 4, 1, 10, 300, row_colour, headers, pictures, cells, row);
    ASSERT_EQ(row, 1);
    ASSERT_EQ(qw.window().text_color(), row_colour + 8);  // what the chooser leaves set
    qw.window().cls();
    QImage img = image();
    if (row_colour == 6) keep(img, "qt_clear_after_chooser.png");
    EXPECT_EQ(first_off_background(img, 0, qw.window().rows()), QPoint(-1, -1)) << "row colour " << row_colour;
  }
}

// The deletion question that follows the folder chooser: its blank rows show the background.
TEST_F(QtClear, DeletionQuestionAfterTheFolderChooserStandsOnTheBackground) {
  TempDir dir;
  std::filesystem::create_directory("OLD");
  write_bytes("OLD/a.SF", "x");
  qw.window().queue_key("\r");  // the chooser: OLD
  const QImage shot = photograph_when(
      qw, [&] { return qw.window().row_text(18).find("削除しますか") != std::string::npos; }, Qt::Key_N,
      QStringLiteral("N"), [] { delete_data_folder(); }, "the question never came");
  ASSERT_FALSE(shot.isNull());
  keep(shot, "qt_delete_question_after_chooser.png");
  EXPECT_TRUE(std::filesystem::exists("OLD/a.SF"));
  // Row 2 lists the files and rows 17 to 20 ask; every other row is blank.
  EXPECT_EQ(first_off_background(shot, 0, 2), QPoint(-1, -1));
  EXPECT_EQ(first_off_background(shot, 3, 17), QPoint(-1, -1));
  EXPECT_EQ(first_off_background(shot, 21, qw.window().rows()), QPoint(-1, -1));
  // Beside the listed name, too.
  const int ch = qw.window().cell_height(), cw = qw.window().cell_width();
  int off = 0;
  for (int x = 20 * cw; x < shot.width(); ++x) off += shot.pixel(x, 2 * ch + ch / 2) != kBackground;
  EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace kov::test
